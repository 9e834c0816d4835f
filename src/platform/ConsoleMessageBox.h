#pragma once
#include "platform/MessageBox.h"

// Message boxes for the command-line tool: the text goes to standard error and
// every question gets the same fixed answer.
class ConsoleMessageBox : public MessageBox {
 public:
  explicit ConsoleMessageBox(bool confirm = true) : confirm_(confirm) {}
  void SetConfirm(bool confirm) { confirm_ = confirm; }
  // Informational boxes are shown only when verbose.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // Questions are answered without being shown, for commands whose command
  // line is the answer.
  void SetQuestionsShown(bool shown) { questions_shown_ = shown; }

  Answer Show(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
              Buttons buttons) override;

 private:
  bool confirm_;
  bool quiet_ = false;
  bool questions_shown_ = true;
};
