#pragma once
#include <string>
#include <vector>

#include "app/indMainView.h"

// A main-controller view that records what it was asked to do.
class RecordingMainView : public indMainView {
 public:
  void ShowTitle(const std::string& title) override { titles.push_back(title); }
  void CommitSheet() override { ++commits; }
  void CloseSheet() override { ++closes; }
  void BuildTree() override { ++trees; }
  void MarkWarnings(const std::vector<std::string>& sheets) override { marks.push_back(sheets); }
  void SetBusyCursor(bool busy) override { busy_calls.push_back(busy); }
  void ShowMakerPanel() override { ++maker_panels; }
  void SetWindowEnabled(bool enabled) override { enabled_calls.push_back(enabled); }

  std::vector<std::string> titles;
  int commits = 0;
  int closes = 0;
  int trees = 0;
  std::vector<std::vector<std::string>> marks;
  std::vector<bool> busy_calls;
  int maker_panels = 0;
  std::vector<bool> enabled_calls;
};
