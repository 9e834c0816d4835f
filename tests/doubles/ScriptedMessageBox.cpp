/*
 * Records each box and writes its text before choosing the answer; a queued answer is returned as
 * it is, without a check against the buttons the box offers.
 */
#include "doubles/ScriptedMessageBox.h"

#include <cstdio>

MessageBox::Answer ScriptedMessageBox::Show(QWidget*, const std::string& text,
                                            const std::string& caption, Icon icon,
                                            Buttons buttons) {
  boxes_.push_back({text, caption, icon, buttons});
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!answers_.empty()) {
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}
