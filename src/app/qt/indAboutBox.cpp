/*
 * Shows the About box and hands control back to the main window when it goes. Open builds the box,
 * disables the window and shows the box; closing by button, key or window frame leads to Closed,
 * which enables the window again. The controls are placed by hand in proportion to the icon.
 */
#include "app/qt/indAboutBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/indMain.h"
#include "app/indMainView.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtDialogFlags.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

namespace {
constexpr int kIconSize = 32;
}  // namespace

indAboutBox* indAboutBox::Open(indMain& main, QWidget* main_window, const QIcon& icon) {
  auto* box = new indAboutBox(main, main_window, icon);
  if (indMainView* view = main.View()) view->SetWindowEnabled(false);
  box->setEnabled(true);  // disabled with the main window it belongs to
  if (main_window) QtCentreOver(*box, *main_window);
  box->show();
  return box;
}

// A dialog of the main window, which stays below it and is disabled while the
// box is open.
indAboutBox::indAboutBox(indMain& main, QWidget* main_window, const QIcon& icon)
    : QDialog(main_window, kQtDialogFlags | Qt::MSWindowsFixedSizeDialogHint), main_(main) {
  setAttribute(Qt::WA_DeleteOnClose);
  cmcGTex& texts = cmcGTex::Global();
  setWindowTitle(QtText(texts.GetText("GI_App_About_Caption", 0)));

  // QIcon may give a smaller pixmap than asked for, so the layout uses the size it got. At 32 by
  // 32 the picture sits at 16, 16, the text starts at x = 16 + 48 = 64 and the button is 80 wide.
  const QPixmap pixmap = icon.pixmap(kIconSize, kIconSize);
  const int w = pixmap.width();
  const int h = pixmap.height();
  picture_ = new QLabel(this);
  picture_->setPixmap(pixmap);
  picture_->setGeometry(w / 2, h / 2, w, h);

  text_ = new QLabel(this);
  text_->setTextFormat(Qt::PlainText);
  text_->setText(
      QtText(texts.GetText("GI_Sys_AppTitleRev", 0) + "\n" + texts.GetText("GI_Sys_Maker", 0)));
  text_->adjustSize();
  text_->move(static_cast<int>(picture_->x() + 1.5 * w), 0);

  close_ = new QPushButton(QtText(texts.GetText("GI_App_About_Button", 0)), this);
  close_->setDefault(true);
  close_->resize(static_cast<int>(2.5 * w), close_->sizeHint().height());
  close_->move(text_->x() + text_->width() + 2 * w, h / 4);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(close_->x() + close_->width() + h / 4, text_->y() + text_->height() + h / 2);
}

void indAboutBox::keyPressEvent(QKeyEvent* event) {
  // One event may carry several characters; lower-casing them makes the typing case-blind, and
  // control characters are left out.
  for (const QChar c : event->text().toLower())
    if (c.isPrint()) main_.Maker.KeyTyped(QString(c).toStdString(), this);
  QDialog::keyPressEvent(event);
}

void indAboutBox::closeEvent(QCloseEvent* event) {
  Closed();
  QDialog::closeEvent(event);
}

void indAboutBox::done(int result) {
  Closed();
  QDialog::done(result);
}

// However the box closes, the main window takes over again.
void indAboutBox::Closed() {
  // QDialog::closeEvent rejects a visible dialog and so reaches done as well; the flag keeps the
  // second call from enabling the main window again.
  if (closed_) return;
  closed_ = true;
  if (indMainView* view = main_.View()) view->SetWindowEnabled(true);
}
