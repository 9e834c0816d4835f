#pragma once
#include <QMessageBox>
#include <memory>

#include "platform/MessageBox.h"

class QWidget;

// The application's modal message boxes on Qt. A box belongs to the window of
// its owner (on the window side every owner handle is a QWidget) or, for a
// null owner, to the application window given here. Texts are the program's
// byte strings, shown as plain text. The first button is the default one;
// closing the box answers Cancel where there is one, else No, else OK.
//
// Where nobody can answer (the offscreen platform), start-up installs a
// ConsoleMessageBox instead.
class QtMessageBox : public MessageBox {
 public:
  explicit QtMessageBox(QWidget* app_window = nullptr) : app_window_(app_window) {}
  void SetAppWindow(QWidget* window) { app_window_ = window; }

  Answer Show(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
              Buttons buttons) override;

  // The box Show runs, not yet shown.
  std::unique_ptr<QMessageBox> Make(QWidget* owner, const std::string& text,
                                    const std::string& caption, Icon icon, Buttons buttons) const;
  // The answer a finished box gives for the button that closed it.
  static Answer AnswerOf(const QMessageBox& box, Buttons buttons);

 private:
  QWidget* app_window_;
};
