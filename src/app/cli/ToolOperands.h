#pragma once
#include <optional>
#include <string>
#include <vector>

// Whether operands held flag (--maker); it is taken out of them.
bool TakeFlag(std::vector<std::string>& operands, const std::string& flag);

// The value of the option (--model cps), taken out of operands with it;
// empty when absent, none when it lacks its value.
std::optional<std::string> TakeOption(std::vector<std::string>& operands, const std::string& name);
