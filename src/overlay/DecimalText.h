#pragma once
#include <cstdint>
#include <string_view>

// A decimal integer with an optional sign, read up to the first other
// character; 0 without digits. Values beyond 32 bits stay at the nearest limit.
int32_t DecimalOf(std::string_view text);
