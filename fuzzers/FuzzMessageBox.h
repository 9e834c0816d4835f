#pragma once
#include <functional>
#include <string>

#include "platform/MessageBox.h"

// Message boxes for a fuzz target: nothing is shown or printed; each box is
// counted, its text kept, and a question answered by the target's answerer
// (the first button without one).
class FuzzMessageBox : public MessageBox {
 public:
  using Answerer = std::function<Answer(Buttons buttons)>;

  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
  void Clear() {
    count_ = 0;
    last_text_.clear();
  }
  int Count() const { return count_; }
  const std::string& LastText() const { return last_text_; }

  Answer Show(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
              Buttons buttons) override;

 private:
  Answerer answerer_;
  int count_ = 0;
  std::string last_text_;
};
