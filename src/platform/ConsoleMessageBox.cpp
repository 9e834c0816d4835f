/*
 * Turns a message box into a line on standard error and an immediate answer taken from confirm_,
 * so no call waits for input.
 */
#include "platform/ConsoleMessageBox.h"

#include <QString>
#include <cstdio>

MessageBox::Answer ConsoleMessageBox::Show(QWidget*, const std::string& text, const std::string&,
                                           Icon, Buttons buttons) {
  // Quiet silences questions as well as notices. Otherwise an Ok box is printed whatever
  // questions_shown_ says.
  if (!quiet_ && (questions_shown_ || buttons == Buttons::Ok)) {
    // A box's text is the overlay's characters (Latin-1); the terminal's are UTF-8.
    std::fputs(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toUtf8().constData(),
        stderr);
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
