#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

// Answers message boxes from a queue and records every box shown.
// With an empty queue it answers the first button (OK or Yes). Each text is
// also written to standard error, where death tests read it.
class ScriptedMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    Icon icon;
    Buttons buttons;
  };

  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  const std::vector<Shown>& Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }

  Answer Show(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
              Buttons buttons) override;

 private:
  std::deque<Answer> answers_;
  std::vector<Shown> boxes_;
};
