#include "platform/ConsoleMessageBox.h"

#include <cstdio>

MessageBox::Answer ConsoleMessageBox::Show(QWidget*, const std::string& text, const std::string&,
                                           Icon, Buttons buttons) {
  if (!quiet_ && (questions_shown_ || buttons == Buttons::Ok)) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
  }
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
      return confirm_ ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return confirm_ ? Answer::Yes : Answer::No;
  }
  return Answer::Ok;
}
