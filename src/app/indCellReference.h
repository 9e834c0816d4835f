#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A cell named as the overlay names it, without the percent sign:
// [CT_Category.]CL_Cell[[row]].
struct indCellReference {
  uint32_t category = 17;
  int32_t cell = 337;
  int32_t row = 0;

  // The reference, or none (with the reason in error) when the text is not one.
  static std::optional<indCellReference> Parse(const std::string& text, std::string& error);
};
