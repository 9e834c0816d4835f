/*
 * Counts the box and keeps its text before answering, so an answerer that reads them sees this
 * box.
 */
#include "FuzzMessageBox.h"

MessageBox::Answer FuzzMessageBox::Show(QWidget*, const std::string& text, const std::string&, Icon,
                                        Buttons buttons) {
  ++count_;
  last_text_ = text;
  if (answerer_) return answerer_(buttons);
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}
