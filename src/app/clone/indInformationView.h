#pragma once
#include <string>

// Shows one overlay sheet in a small window of its own, sized to the whole
// sheet, with a single button that closes it (the clone information).
class indInformationView {
 public:
  virtual ~indInformationView() = default;
  virtual void ShowInformation(const std::string& caption, const std::string& sheet_name) = 0;
};
