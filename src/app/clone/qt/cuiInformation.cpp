/*
 * Builds and shows a modeless window around one sheet, sized so that the sheet needs no scrolling.
 * The constructor does all the work and returns while the window is open, so the caller goes on at
 * once. The window owns itself: closing it deletes it, and the hold_ member then releases the
 * owner.
 */
#include "app/clone/qt/cuiInformation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "overlay/cmcGTex.h"
#include "platform/qt/QtDialogFlags.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "ui/qt/cuiSheet.h"

namespace {
constexpr int kPanelBorder = 8;
constexpr int kButtonMargin = 5;
constexpr int kFullSize = 100;  // the sheet at its own font size
}  // namespace

cuiInformation::cuiInformation(QWidget& owner, const std::string& caption, cmcGTex& table,
                               cuiCellHandler handler, const std::string& sheet_name,
                               const QtImageList* images)
    : QDialog(&owner, kQtDialogFlags), hold_(owner) {
  setObjectName("Information");
  // Requires that the object was made with new. Escape ends the same way as the button, because
  // QDialog turns it into reject(), which honours this attribute too.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QtText(caption));
  auto* layout = new QVBoxLayout(this);
  // No margin at the top and sides, so the raised panel reaches the window's edges; the button's
  // row sets its own margin at the right.
  layout->setContentsMargins(0, 0, 0, kButtonMargin);
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  auto* inside = new QHBoxLayout(panel);
  inside->setContentsMargins(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);
  auto* sheet = new cuiSheet(panel, table, std::move(handler), sheet_name, images);
  sheet->setObjectName("InformationSheet");
  sheet->Show(kFullSize);
  // Bars would take room from the sheet, and the fixed size set below makes them needless.
  sheet->SetScrollBarsShown(false);
  inside->addWidget(sheet);
  layout->addWidget(panel);
  auto* button = new QPushButton(QtText(table.GetText("GI_AppInd_Button_OkCancel", 0)), this);
  button->setObjectName("InformationClose");
  // As default and, further down, focused button it answers Enter as soon as the window is up.
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, &QDialog::close);
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(button);
  row->setContentsMargins(0, 0, kButtonMargin, 0);
  layout->addLayout(row);
  setEnabled(true);  // disabled with its owner
  show();
  // The whole sheet, without scrolling, measured as it is shown.
  sheet->setFixedSize(sheet->PreferredWidth(), sheet->PreferredHeight());
  // The order counts: the sheet's fixed size decides the window's size, and the window's size
  // decides where its centre goes.
  adjustSize();
  QtCentreOver(*this, owner);
  button->setFocus();
}

void cuiInformationWindows::ShowInformation(const std::string& caption,
                                            const std::string& sheet_name) {
  // The handler is copied for each window, so the stored one stays usable for the next request.
  // The table and the images are passed on without a copy here and have to outlive the window.
  new cuiInformation(owner_, caption, table_, handler_, sheet_name,
                     images_);  // deletes itself on close
}
