/*
 * Runs the main window from start to close and acts as the view the controller draws on. The
 * constructor sets only title, font and bounds; BuildUi then loads the first image, registers the
 * window as the controller's view and builds menu, tool bar, panes, tree and status bar. A tree
 * selection opens its page through ShowSelectedSheet, and a repeating tick brings back a closed
 * page, polls warnings and opens a file that had to wait. Closing asks first, then writes the
 * bounds to the settings and releases the contents.
 */
#include "app/qt/indMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/TreePages.h"
#include "app/edit/qt/indEditWindowing.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/qt/indMakerPanel.h"
#include "app/qt/indSheetPane.h"
#include "app/qt/indWindowBounds.h"
#include "app/qt/indWindowImages.h"
#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "platform/Pacer.h"
#include "platform/Platform.h"
#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "settings/indEnviron.h"
#include "ui/qt/cuiMenu.h"
#include "ui/qt/cuiSheet.h"
#include "ui/qt/cuiToolBar.h"
#include "ui/qt/cuiTree.h"

namespace {

// The one clone file among the dropped files, or none.
std::optional<std::string> DroppedCloneFile(const QMimeData* data) {
  // Exactly one URL is accepted: two dropped files give none, even when just one of them is a
  // clone file.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QFileInfo file(url.toLocalFile());
  // A folder named "x.zcf" fails isFile(). The suffix is what follows the last dot, so
  // "site.old.ZCF" passes.
  if (!file.isFile() || file.suffix().compare("zcf", Qt::CaseInsensitive) != 0) return std::nullopt;
  return file.absoluteFilePath().toStdString();
}

// A node that names a page, not a folder.
bool IsPage(const cmcCellObj* cell) {
  // The null test lets callers pass a tree lookup's result straight in, also when no node is
  // selected.
  return cell && cell->CellId == CallSheet && !cell->Param.empty();
}

// The pane gets its layout here because BuildTree adds the tree's view through
// tree_pane_->layout().
QFrame* MakePane(QWidget* parent) {
  auto* pane = new QFrame(parent);
  pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pane->setLineWidth(2);
  pane->setMinimumWidth(indMainWindow::kMinimumPane);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return pane;
}

}  // namespace

// The members for menu, tree, sheets and status panels stay null until BuildUi makes them, so
// methods that can be called earlier test them first.
indMainWindow::indMainWindow(indMain& main, indEnviron& environ, cmcGTex& table)
    : main_(main),
      environ_(environ),
      table_(table),
      tree_images_(indWindowImages::TreeImages()),
      tool_bar_images_(indWindowImages::ToolBarImages()) {
  setWindowTitle(QtText(table_.GetText("GI_Sys_AppTitle", 0)));
  setWindowIcon(indWindowImages::ApplicationIcon());
  cmcCellObj basic;
  basic.Parse(table_.GetText("GI_Form_Main_BasicCell", 0), nullptr, nullptr);
  if (basic.Font) setFont(QtFontOf(*basic.Font));
  // Placed before the minimum size is set, which then enlarges a window that came out too small: a
  // placed width of 300 becomes 400.
  PlaceFromSettings();
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setAcceptDrops(true);
}

indMainWindow::~indMainWindow() { ReleaseContents(); }

void indMainWindow::PlaceFromSettings() {
  // A stored width or height of 0 or less makes no window: that size is the
  // default one.
  const QSize fallback = environ_.DefaultWindowSize();
  const int32_t width = environ_.WindowWidth > 0 ? environ_.WindowWidth : fallback.width();
  const int32_t height = environ_.WindowHeight > 0 ? environ_.WindowHeight : fallback.height();
  // The rectangle holds edges, not a size: left 100 with width 800 gives right 900.
  const datRect stored{environ_.WindowLeft, environ_.WindowTop, environ_.WindowLeft + width,
                       environ_.WindowTop + height};
  // move() takes the position of the frame and resize() the size without it. StoreBounds writes
  // the values in the same terms.
  const datRect placed = KeepOnWorkArea(stored, QtWorkArea(this));
  move(placed.left, placed.top);
  resize(placed.Width(), placed.Height());
}

void indMainWindow::BuildUi() {
  main_.Radio.ModelIsCps = environ_.ModelType != 0 ? 1 : 0;
  main_.Radio.PrefixOffset = 1;
  main_.LoadInitialFile();
  // The working image starts as a copy of the reference image, and MarkSaved follows so that this
  // first load does not count as a change.
  main_.Radio.CurrentImage.Assign(main_.Radio.ReferenceImage);
  main_.MarkSaved();
  // From here the controller can call this window while parts of it are still null; ShowStatus,
  // CloseSheet and MarkWarnings allow for that.
  main_.SetView(this);

  menuBar()->setNativeMenuBar(false);
  menu_ = std::make_unique<cuiMenu>(static_cast<QWidget*>(this), menuBar(), table_,
                                    main_.ActiveCell(), "GI_Menu_Main");
  menu_->Build();
  edits_ = std::make_unique<indEditWindowing>(*this, main_, table_);
  edits_->MenuBuilt(*menu_);
  tool_bar_ = std::make_unique<cuiToolBar>(this, table_, main_.ActiveCell(), "GI_ToolBar_Main",
                                           tool_bar_images_);
  tool_bar_->Build();
  tool_bar_->SetVisible(environ_.ToolBarVisible != 0);
  RefreshToolBar();
  // The panes come before the tree, since BuildTree puts its view into tree_pane_. TreeWidth in
  // turn measures the finished tree.
  BuildPanes();
  BuildTree();
  const int tree_width = TreeWidth();
  // In a window 900 wide, a tree of 250 leaves 650 for the sheet. The lower limit keeps the second
  // size positive when the stored tree width exceeds the window.
  splitter_->setSizes({tree_width, std::max(width() - tree_width, kMinimumPane)});
  BuildStatusBar();
  // Started after BuildPanes because OnTick uses sheets_ without testing it.
  tick_id_ = Platform::Pacing().StartTimer(kTickMs, [this] { OnTick(); });
  show();
}

// The stored width; without one, the width that shows the captions of the
// tree's top level whole, at most a third of the window.
int indMainWindow::TreeWidth() const {
  // A stored width is not held to a third of the window, only to the minimum.
  if (environ_.SplitterPosition > 0) return std::max(environ_.SplitterPosition, kMinimumPane);
  const int fitting = tree_->ShownCaptionsWidth() + 2 * tree_pane_->frameWidth();
  // With a window 900 wide and a fitting width of 354, the limit of 300 wins; a fitting width of
  // 220 is taken as it is.
  return std::max(std::min(fitting, width() / 3), kMinimumPane);
}

void indMainWindow::BuildPanes() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setHandleWidth(kSplitterWidth);
  splitter_->setChildrenCollapsible(false);
  splitter_->setOpaqueResize(true);
  tree_pane_ = MakePane(splitter_);
  sheet_pane_ = MakePane(splitter_);
  // The tree's pane has to be the first widget: BuildUi sets and StoreBounds reads the tree's
  // width at index 0.
  splitter_->addWidget(tree_pane_);
  splitter_->addWidget(sheet_pane_);
  // Stretch 0 against 1 gives the extra width of a growing window to the sheet, so the tree keeps
  // its own.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  setCentralWidget(splitter_);
  sheets_ = std::make_unique<indSheetPane>(*sheet_pane_, *this, table_, main_.ActiveCell(),
                                           tree_images_, environ_.FontSizePercentage);
  sheets_->OnInputNotTaken([this](const std::string& typed, const std::string& shown) {
    // Without a second text, the message names the typed text alone.
    if (shown.empty()) return main_.ShowStatus(indMain::Status::NotTaken, {typed});
    main_.ShowStatus(indMain::Status::NotTakenBecause, {typed, shown});
  });
}

void indMainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  for (QLabel*& panel : status_panels_) {
    panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::NoFrame);
  }
  status_panels_[0]->setMinimumWidth(kMinimumStatusPanel);
  bar->addWidget(status_panels_[0], 1);
  bar->addPermanentWidget(status_panels_[1]);
  // Installed once both panels exist, because eventFilter sets the width of panel 1 without
  // testing it.
  bar->installEventFilter(this);
  bar->show();
}

void indMainWindow::ShowStatus(const std::string& text) {
  // A text that arrives before BuildStatusBar has made the panel is dropped.
  if (status_panels_[0]) status_panels_[0]->setText(QtText(text));
}

// Panel 1 is as wide as the status bar is high; panel 0 takes the rest.
bool indMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // With the maker mark in place, its own width replaces the bar's height. The event still goes on
  // to the base class.
  if (watched == statusBar() && event->type() == QEvent::Resize)
    status_panels_[1]->setFixedWidth(maker_panel_ ? maker_panel_->Width() : statusBar()->height());
  return QMainWindow::eventFilter(watched, event);
}

void indMainWindow::BuildTree() {
  // The old tree goes first, so that its view is out of the pane before the new one is built. The
  // controller can call this again at any later time.
  tree_.reset();
  tree_ = std::make_unique<cuiTree>(tree_pane_, table_, "GI_Tree_Main", tree_images_);
  QTreeWidget* view = tree_->View();
  view->hide();
  tree_pane_->layout()->addWidget(view);
  tree_->Build();
  RemoveOtherPages();
  view->show();
  if (QTreeWidgetItem* root = view->topLevelItem(0)) {
    // Row 0 of the text names the CPS model and row 1 the other; the name is added in brackets to
    // the root's caption.
    const std::string model = table_.GetText("GI_AppInd_Model", main_.Radio.ModelIsCps ? 0 : 1);
    root->setText(0, root->text(0) + QtText(" (" + model + ")"));
    view->setCurrentItem(root);
  }
  tree_->OnExpandCollapse([this] { main_.CheckWarnings(); });
  tree_->SetChangeDelay(std::atoi(table_.GetText("GI_Sys_TreeChangeDelay", 0).c_str()));
  // Connected after the root has been made current, so that selecting it during the build does not
  // run ShowSelectedSheet.
  tree_->OnSelectionChange([this] { return ShowSelectedSheet(); });
  main_.CheckWarnings();
  // The page shown came from the former tree. Once it is closed, OnTick opens the selected node's
  // page, if that node is a page.
  CloseSheet();
}

// Maker pages outside maker mode, and the pages of the other model.
void indMainWindow::RemoveOtherPages() {
  const bool maker = main_.MakerMode;
  const bool cps = main_.Radio.ModelIsCps != 0;
  tree_->RemoveNodes(
      [maker, cps](const cmcCellObj& cell) { return TreeNodeLeftOut(cell, cps, maker); });
}

// The file's name carries Qt's placeholder for unsaved changes, which the
// desktop shows as it marks them ("radio.zcf* - ..."); a "[*]" of the name
// itself is doubled to stay text.
void indMainWindow::ShowTitle(const std::string& title) {
  // The file name is UTF-8 like every path; the application's title is an
  // overlay text.
  const std::string app_title = " - " + table_.GetText("GI_Sys_AppTitle", 0);
  // The length is compared first because the subtraction is unsigned and would wrap for a title
  // shorter than the suffix.
  const bool ends_with_app =
      title.size() >= app_title.size() &&
      title.compare(title.size() - app_title.size(), app_title.size(), app_title) == 0;
  if (!ends_with_app) {
    setWindowTitle(QtText(title) + "[*]");
  } else {
    QString name = QString::fromStdString(title.substr(0, title.size() - app_title.size()));
    // Doubled before the real placeholder is appended, which would otherwise be doubled too and
    // shown as text.
    name.replace("[*]", "[*][*]");
    setWindowTitle(name + "[*]" + QtText(app_title));
  }
  // Set after the title, since Qt expects the placeholder to be there when a window is marked as
  // modified.
  setWindowModified(main_.Modified);
}

// Holds are not counted: disabling twice keeps the one hold, and a single enabling ends it.
void indMainWindow::SetWindowEnabled(bool enabled) {
  if (enabled)
    hold_.reset();
  else if (!hold_)
    hold_.emplace(*this);
}

void indMainWindow::ShowMakerPanel() {
  if (!maker_panel_ && status_panels_[1]) maker_panel_ = new indMakerPanel(*status_panels_[1]);
}

// Empty as well before BuildUi has made edits_ and after ReleaseContents has dropped it.
std::string indMainWindow::ShownPage() const { return edits_ ? edits_->ShownPage() : ""; }

std::optional<cuiCellPos> indMainWindow::CurrentCell() const {
  return edits_ ? edits_->CurrentCell() : std::nullopt;
}

void indMainWindow::ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell,
                               int32_t row) {
  if (edits_) edits_->ShowPageAt(sheet, category, cell, row);
}

void indMainWindow::ShowComparison(const dstImageComparison& comparison, const std::string& other) {
  if (edits_) edits_->ShowComparison(comparison, other);
}

void indMainWindow::CommitSheet() { sheets_->Commit(); }

void indMainWindow::FocusTree() {
  if (tree_) sheets_->FocusTree(*tree_->View());
}

void indMainWindow::CloseSheet() {
  if (sheets_) sheets_->Close(tree_ ? tree_->View() : nullptr);
}

void indMainWindow::MarkWarnings(const std::vector<std::string>& sheets) {
  if (tree_) tree_->MarkAllWarnings(sheets);
}

void indMainWindow::SetBusyCursor(bool busy) { QtBusyCursor::Set(busy); }

// The page shown is not torn down under its editors and popups: they answer
// its cells, and the user's edit is to reach it.
bool indMainWindow::ShowSelectedSheet() {
  if (!isVisible()) return true;
  // Only a page that is open can block the change. With none open there is nothing to tear down,
  // so the selected page opens even in a held window.
  if (sheets_->HasSheet() && (IsHeld() || QApplication::activePopupWidget())) return false;
  if (!tree_) {
    if (const auto newest = sheets_->NewestName()) sheets_->Open(*newest, nullptr);
    return true;
  }
  const cmcCellObj* cell = tree_->GetSelectedCell();
  if (!IsPage(cell)) return true;
  // Choosing the page already shown leaves it as it stands instead of opening it anew.
  if (sheets_->HasSheet() && sheets_->Sheet()->Name() == cell->Param) return true;
  sheets_->Open(cell->Param, tree_->View());
  return true;
}

bool indMainWindow::SelectPage(const std::string& name) {
  if (!tree_) return false;
  // The iterator visits a parent before its children, from the top, so an empty name finds the
  // first page in tree order.
  for (QTreeWidgetItemIterator it(tree_->View()); *it; ++it) {
    const cmcCellObj* cell = tree_->CellOf(*it);
    if (IsPage(cell) && (name.empty() || cell->Param == name)) {
      tree_->View()->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void indMainWindow::OnTick() {
  // The result is not needed: while no sheet is open, the next tick tries again.
  if (!sheets_->HasSheet()) ShowSelectedSheet();
  main_.PollWarningTimer();
  if (edits_) edits_->OnTick();
  // Retries a file that the single shot of OpenWhenFree found blocked.
  OpenPending();
}

bool indMainWindow::CanPrintSheet() const { return sheets_ && sheets_->CanPrint(); }

void indMainWindow::ToggleToolBar() {
  environ_.ToolBarVisible = environ_.ToolBarVisible != 0 ? 0 : 1;
  tool_bar_->SetVisible(environ_.ToolBarVisible != 0);
}

void indMainWindow::RefreshToolBar() {
  if (tool_bar_) tool_bar_->UpdateStates();
}

void indMainWindow::OpenWhenFree(const std::string& path) {
  // One file can wait at a time; a later path replaces it.
  pending_file_ = path;
  // Deferred to the event loop, so that the drop or request handler returns before a save question
  // can appear. With this as context, the call lapses if the window is destroyed.
  QTimer::singleShot(0, this, [this] { OpenPending(); });
}

// The file waits while a dialog or a long operation holds the window, while
// the image is locked, and while a popup is open: opening it would take the
// page from under the popup.
void indMainWindow::OpenPending() {
  if (!pending_file_ || IsHeld() || main_.ImageLocked || QApplication::activePopupWidget()) return;
  const std::string path = *pending_file_;
  // Cleared before the file is opened: ticks go on during the save question and must not find the
  // same path again, and a path handed in meanwhile must not be wiped afterwards.
  pending_file_.reset();
  main_.Files().OpenFile(path);
}

void indMainWindow::Raise() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void indMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  main_.UpdateTitle();
}

void indMainWindow::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  StoreBounds();
  ReleaseContents();
  event->accept();
}

// Both tests are needed, because a modal dialog blocks the window's input without making
// isEnabled() false.
bool indMainWindow::IsHeld() const { return !isEnabled() || QApplication::activeModalWidget(); }

// Refused while a long operation or a dialog holds the window, while the
// image is locked, and when the user cancels the save question.
bool indMainWindow::MayClose() {
  // Tested first, so that the save question does not come up over another dialog.
  if (IsHeld() || main_.ImageLocked) return false;
  return main_.Files().ConfirmSave(false) != MessageBox::Answer::Cancel;
}

// The restored bounds, also of a maximised or minimised window.
void indMainWindow::StoreBounds() {
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  if (normal.isValid()) {
    // Turns the inner position into the frame's, which move() expects at the next start. With the
    // frame at 100,100 and the inside at 108,130 the offset is 8,30; without it the window would
    // shift by that much on each restart.
    const QPoint frame_offset = geometry().topLeft() - pos();
    environ_.WindowLeft = normal.x() - frame_offset.x();
    environ_.WindowTop = normal.y() - frame_offset.y();
    environ_.WindowWidth = normal.width();
    environ_.WindowHeight = normal.height();
  }
  // An empty size list keeps the position stored before.
  if (splitter_) environ_.SplitterPosition = splitter_->sizes().value(0, environ_.SplitterPosition);
  environ_.ModelType = main_.Radio.ModelIsCps;
}

// Runs on closing and again from the destructor, so its steps have to bear repeating. The tick
// stops first because OnTick uses the sheets and edits_.
void indMainWindow::ReleaseContents() {
  if (tick_id_ != 0) Platform::Pacing().StopTimer(tick_id_);
  tick_id_ = 0;
  if (sheets_) sheets_->Destroy();
  tree_.reset();
  edits_.reset();
  // Another view that has been set since is left in place.
  if (main_.View() == this) main_.SetView(nullptr);
}

void indMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers the drop only if the drag was accepted on entering.
  if (DroppedCloneFile(event->mimeData())) event->acceptProposedAction();
}

void indMainWindow::dropEvent(QDropEvent* event) {
  // Checked anew, since the file may have gone since the drag entered.
  const auto path = DroppedCloneFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  OpenWhenFree(*path);
}
