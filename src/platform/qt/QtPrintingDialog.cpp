#include "platform/qt/QtPrintingDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

QtPrintingDialog::~QtPrintingDialog() { Close(); }

// The main window is disabled while the dialog runs, so the dialog is a
// window of its own rather than one of the main window's children.
void QtPrintingDialog::Open(QWidget* owner, const Texts& texts, std::function<void()> cancel) {
  Close();
  const QWidget* over = owner ? owner : window_;
  dialog_ = std::make_unique<QDialog>(nullptr,
                                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog_->setWindowTitle(QtText(texts.caption));
  auto* label = new QLabel(QtText(texts.label), dialog_.get());
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  button_ = new QPushButton(QtText(texts.button), dialog_.get());
  button_->setDefault(true);
  button_->setAutoDefault(true);
  const QSize l = label->size();
  button_->resize(static_cast<int>(1.2 * l.width()), button_->sizeHint().height());
  const int width = 2 * l.width();
  const int height = 3 * (l.height() + button_->height());
  dialog_->setFixedSize(width, height);
  label->move((width - l.width()) / 2, 2 * l.height());
  button_->move((width - button_->width()) / 2, height - static_cast<int>(1.5 * button_->height()));
  // The button is the cancel button too: Escape and closing press it.
  QObject::connect(button_, &QPushButton::clicked, [cancel] { cancel(); });
  QObject::connect(dialog_.get(), &QDialog::rejected, [cancel] { cancel(); });
  if (over) QtCentreOver(*dialog_, *over);
  dialog_->show();
  QApplication::processEvents();
  QThread::msleep(10);
}

void QtPrintingDialog::Close() {
  button_ = nullptr;
  dialog_.reset();
}
