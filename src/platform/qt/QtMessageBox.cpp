/*
 * Builds a message box from the program's icon and button kinds, runs it and translates the button
 * that closed it back into an answer. Show has Make set the box up, blocks in exec and then asks
 * AnswerOf. Make and AnswerOf both look the button set up in ButtonsOf, so they must be given the
 * same kind.
 */
#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QWidget>

#include "platform/qt/QtDialogFlags.h"
#include "platform/qt/QtText.h"

namespace {
QMessageBox::Icon QtIconOf(MessageBox::Icon icon) {
  switch (icon) {
    case MessageBox::Icon::None:
      return QMessageBox::NoIcon;
    case MessageBox::Icon::Information:
      return QMessageBox::Information;
    case MessageBox::Icon::Warning:
      return QMessageBox::Warning;
    case MessageBox::Icon::Error:
      return QMessageBox::Critical;
    case MessageBox::Icon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// The button that Enter presses at first, and the one that Escape or closing the box stands for.
struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton first;
  QMessageBox::StandardButton escape;
};

ButtonSet ButtonsOf(MessageBox::Buttons buttons) {
  switch (buttons) {
    case MessageBox::Buttons::Ok:
      return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    case MessageBox::Buttons::OkCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MessageBox::Buttons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MessageBox::Buttons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
              QMessageBox::Cancel};
  }
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}
}  // namespace

std::unique_ptr<QMessageBox> QtMessageBox::Make(QWidget* owner, const std::string& text,
                                                const std::string& caption, Icon icon,
                                                Buttons buttons) const {
  // An owner that is a child widget is replaced by its top-level window; if app_window_ is null as
  // well, the box has no parent.
  QWidget* parent = owner ? owner->window() : app_window_;
  auto box = std::make_unique<QMessageBox>(parent);
  // Without this Qt guesses the format, and a message that looks like HTML would be rendered as
  // such.
  box->setTextFormat(Qt::PlainText);
  box->setIcon(QtIconOf(icon));
  box->setWindowTitle(QtText(caption));
  box->setText(QtText(text));
  const ButtonSet set = ButtonsOf(buttons);
  box->setStandardButtons(set.buttons);
  box->setDefaultButton(set.first);
  box->setEscapeButton(set.escape);
  box->setWindowModality(Qt::ApplicationModal);
  // This replaces all the window flags and hides a widget already shown, so it has to come before
  // exec.
  box->setWindowFlags(kQtDialogFlags | Qt::MSWindowsFixedSizeDialogHint);
  return box;
}

MessageBox::Answer QtMessageBox::AnswerOf(const QMessageBox& box, Buttons buttons) {
  QAbstractButton* clicked = box.clickedButton();
  // With no clicked button the escape button decides: YesNo gives No, YesNoCancel gives Cancel.
  QMessageBox::StandardButton pressed =
      clicked ? box.standardButton(clicked) : ButtonsOf(buttons).escape;
  switch (pressed) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

MessageBox::Answer QtMessageBox::Show(QWidget* owner, const std::string& text,
                                      const std::string& caption, Icon icon, Buttons buttons) {
  std::unique_ptr<QMessageBox> box = Make(owner, text, caption, icon, buttons);
  box->exec();
  return AnswerOf(*box, buttons);
}
