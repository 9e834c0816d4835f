/*
 * Takes options out of an operand list so that what stays can be counted as plain operands.
 */
#include "app/cli/ToolOperands.h"

#include <algorithm>

bool TakeFlag(std::vector<std::string>& operands, const std::string& flag) {
  const auto at = std::find(operands.begin(), operands.end(), flag);
  if (at == operands.end()) return false;
  // Only the first occurrence goes; a repeated flag stays among the operands.
  operands.erase(at);
  return true;
}

std::optional<std::string> TakeOption(std::vector<std::string>& operands, const std::string& name) {
  const auto at = std::find(operands.begin(), operands.end(), name);
  if (at == operands.end()) return std::string();
  if (at + 1 == operands.end()) return std::nullopt;
  std::string value = *(at + 1);
  operands.erase(at, at + 2);
  return value;
}
