/*
 * Builds the fleet window and carries a run from the user's choices to its end. Start leads to
 * StartWrite, which checks the grid's table, or to StartUpdate, which makes a merge from the
 * ticked pages; both then open the log, make the run and hand it the work. The run reports back
 * through the private observer methods, and Ended unlocks what ShowRunning locked. Checked,
 * FillKeptPages and StartUpdate take the base anew through Base, while MakeRun uses base_ as they
 * left it, so the run works on the very base that was checked or merged.
 */
#include "app/fleet/qt/indFleetWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fleet/indFleetMerge.h"
#include "app/fleet/indFleetRun.h"
#include "app/fleet/indFleetTable.h"
#include "app/fleet/qt/FleetText.h"
#include "app/fleet/qt/indFleetGrid.h"
#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TextClipboard.h"
#include "platform/qt/QtText.h"
#include "settings/indEnviron.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 640;

FileDialogs::Request Request(const char* key, const QString& title, const std::string& dir) {
  cmcGTex& texts = cmcGTex::Global();
  return {texts.GetText(key, 0), texts.GetText(key, 1), "", dir, StdText(title)};
}

// The folder of the path, with its trailing delimiter.
std::string FolderOf(const std::string& path) {
  // absolutePath gives the folder without a delimiter at its end, so one is added; a relative path
  // is resolved against the current directory first.
  return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString() + "/";
}

QString RowState(const indFleetObserver::Row& row) {
  using State = indFleetObserver::State;
  // Widened to int64_t, the integer type the places are given elsewhere too. Only the three
  // transfer states show it; a failed row shows its reason instead.
  const int64_t percent = row.percent;
  switch (row.state) {
    case State::Waiting:
      return FleetText(FleetLine::RowWaiting);
    case State::Reading:
      return FleetText(FleetLine::RowReading, {percent});
    case State::Writing:
      return FleetText(FleetLine::RowWriting, {percent});
    case State::Verifying:
      return FleetText(FleetLine::RowVerifying, {percent});
    case State::Written:
      return FleetText(FleetLine::RowWritten);
    case State::Failed:
      return FleetText(FleetLine::RowFailed, {row.reason});
  }
  return QString();
}

}  // namespace

indFleetWindow::indFleetWindow(indMain& main, indEnviron& environ, QWidget* parent)
    : QWidget(parent, Qt::Window),
      main_(main),
      environ_(environ),
      base_(main, environ.FrequencyPlan),
      backups_(indCloneBackups::DefaultFolder()) {
  setObjectName("FleetWindow");
  setWindowTitle(FleetText(FleetLine::Title));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(ModeBox());
  top->addWidget(BaseBox(), 1);
  layout->addLayout(top);
  layout->addWidget(TableBox(), 3);
  layout->addWidget(RunBox());
  auto* log_box = new QGroupBox(FleetText(FleetLine::LogBox), this);
  auto* log_layout = new QVBoxLayout(log_box);
  log_view_ = new QPlainTextEdit(log_box);
  log_view_->setObjectName("FleetLog");
  log_view_->setReadOnly(true);
  log_layout->addWidget(log_view_);
  layout->addWidget(log_box, 1);
  // The boxes must exist by now: RunBox makes log_path_, and the three calls below use widgets
  // from all four. CurrentDir is joined as it stands, so it has to end with its delimiter.
  log_path_->setText(QString::fromStdString(main_.CurrentDir + "fleet-log.csv"));
  FillKeptPages();
  ModeChanged();
  ShowRunning(false);
  resize(kWidth, kHeight);
}

// A window destroyed during a run releases the main window's image itself rather than wait for
// Ended. The run is declared after the base, the backups and the log it was made on, so it is
// destroyed before them.
indFleetWindow::~indFleetWindow() {
  if (IsRunning()) main_.ImageLocked = false;
}

QWidget* indFleetWindow::ModeBox() {
  auto* box = new QGroupBox(FleetText(FleetLine::RadiosBox), this);
  auto* layout = new QVBoxLayout(box);
  auto* write = new QRadioButton(FleetText(FleetLine::WriteMode), box);
  update_mode_ = new QRadioButton(FleetText(FleetLine::UpdateMode), box);
  write->setChecked(true);
  layout->addWidget(write);
  layout->addWidget(update_mode_);
  verify_ = new QCheckBox(FleetText(FleetLine::Verify), box);
  // The setting gives only the first state of the box; MakeRun reads the box itself, and the
  // setting is not changed from here.
  verify_->setChecked(environ_.VerifyWrite != 0);
  layout->addWidget(verify_);
  // The two modes exclude each other as buttons of one parent, so the toggling of one tells of
  // both.
  connect(update_mode_, &QRadioButton::toggled, this, [this] { ModeChanged(); });
  run_choices_.insert(run_choices_.end(), {write, update_mode_, verify_});
  return box;
}

QWidget* indFleetWindow::BaseBox() {
  auto* box = new QGroupBox(FleetText(FleetLine::BaseBox), this);
  auto* layout = new QVBoxLayout(box);
  current_image_ = new QRadioButton(FleetText(FleetLine::CurrentImage), box);
  // Checked before its signal is connected below: FillKeptPages needs the page list, which
  // TableBox makes only later.
  current_image_->setChecked(true);
  layout->addWidget(current_image_);
  auto* file_line = new QHBoxLayout;
  base_file_choice_ = new QRadioButton(FleetText(FleetLine::CloneFile), box);
  QRadioButton* file = base_file_choice_;
  base_path_ = new QLineEdit(box);
  base_path_->setReadOnly(true);
  auto* choose = new QPushButton(FleetText(FleetLine::Choose), box);
  file_line->addWidget(file);
  file_line->addWidget(base_path_, 1);
  file_line->addWidget(choose);
  layout->addLayout(file_line);
  connect(choose, &QPushButton::clicked, this, [this] { ChooseBase(); });
  // The clicked signal comes from the user alone, so the setChecked in UseBaseFile opens no
  // dialog. Once a file has been chosen, a click just returns to it.
  connect(file, &QRadioButton::clicked, this, [this] {
    if (!base_file_) ChooseBase();
  });
  connect(current_image_, &QRadioButton::toggled, this, [this] { FillKeptPages(); });
  run_choices_.insert(run_choices_.end(), {current_image_, file, choose});
  return box;
}

QWidget* indFleetWindow::TableBox() {
  table_box_ = new QGroupBox(FleetText(FleetLine::TableBox), this);
  auto* layout = new QVBoxLayout(table_box_);
  auto* buttons = new QHBoxLayout;
  auto* open = new QPushButton(FleetText(FleetLine::OpenTable), table_box_);
  auto* paste = new QPushButton(FleetText(FleetLine::Paste), table_box_);
  check_ = new QPushButton(FleetText(FleetLine::Check), table_box_);
  check_->setObjectName("FleetCheck");
  buttons->addWidget(open);
  buttons->addWidget(paste);
  buttons->addWidget(check_);
  buttons->addStretch();
  layout->addLayout(buttons);
  grid_ = new indFleetGrid(table_box_);
  layout->addWidget(grid_);
  connect(open, &QPushButton::clicked, this, [this] { ChooseTable(); });
  connect(paste, &QPushButton::clicked, this,
          [this] { grid_->PasteText(Platform::Clipboard().Text()); });
  connect(check_, &QPushButton::clicked, this, [this] { Check(); });
  run_choices_.insert(run_choices_.end(), {open, paste, check_});
  kept_box_ = new QGroupBox(FleetText(FleetLine::KeptPages), this);
  auto* kept_layout = new QVBoxLayout(kept_box_);
  kept_ = new QListWidget(kept_box_);
  kept_->setObjectName("FleetKeptPages");
  kept_layout->addWidget(kept_);
  // One widget holds both boxes, so that the table and the page list take the same place in the
  // window as ModeChanged shows one and hides the other.
  auto* both = new QWidget(this);
  auto* both_layout = new QVBoxLayout(both);
  both_layout->setContentsMargins(0, 0, 0, 0);
  both_layout->addWidget(table_box_);
  both_layout->addWidget(kept_box_);
  return both;
}

QWidget* indFleetWindow::RunBox() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* log_line = new QHBoxLayout;
  log_line->addWidget(new QLabel(FleetText(FleetLine::LogFile), box));
  // Unlike the base path, this field can be typed into; OpenLog takes whatever it holds at the
  // start.
  log_path_ = new QLineEdit(box);
  log_path_->setObjectName("FleetLogPath");
  auto* choose = new QPushButton(FleetText(FleetLine::Choose), box);
  log_line->addWidget(log_path_, 1);
  log_line->addWidget(choose);
  start_ = new QPushButton(FleetText(FleetLine::Start), box);
  start_->setObjectName("FleetStart");
  stop_ = new QPushButton(FleetText(FleetLine::Stop), box);
  stop_->setObjectName("FleetStop");
  log_line->addSpacing(12);
  log_line->addWidget(start_);
  log_line->addWidget(stop_);
  layout->addLayout(log_line);
  summary_ = new QLabel(box);
  summary_->setObjectName("FleetSummary");
  summary_->setWordWrap(true);
  connected_ = new QLabel(box);
  connected_->setObjectName("FleetConnected");
  layout->addWidget(summary_);
  layout->addWidget(connected_);
  connect(choose, &QPushButton::clicked, this, [this] { ChooseLog(); });
  connect(start_, &QPushButton::clicked, this, [this] { Start(); });
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
  run_choices_.insert(run_choices_.end(), {log_path_, choose, start_});
  return box;
}

// The file dialogs belong to the main window: the fleet window takes the
// focus back when one has closed.
std::optional<std::string> indFleetWindow::AskFile(const FileDialogs::Request& request, bool save) {
  // Without dialogs the answer is the same as for a cancelled one.
  if (!main_.Dialogs) return std::nullopt;
  auto path = save ? main_.Dialogs->SaveFile(request) : main_.Dialogs->OpenFile(request);
  raise();
  activateWindow();
  return path;
}

void indFleetWindow::ChooseBase() {
  const auto path = AskFile(
      Request("GI_Sys_Dialog_FOpen", FleetText(FleetLine::ChooseBase), main_.CurrentDir), false);
  if (path) UseBaseFile(*path);
  // With the dialog cancelled or the file refused, and none chosen before, the choice falls back
  // to the current image. A file chosen earlier stays in use.
  if (!base_file_) current_image_->setChecked(true);
}

bool indFleetWindow::UseBaseFile(const std::string& path) {
  if (base_.OpenFile(path) != 0) return false;
  // Set before the button is checked: that turns the current image off, whose signal runs
  // FillKeptPages, and Base then opens this path.
  base_file_ = path;
  base_path_->setText(QString::fromStdString(path));
  base_file_choice_->setChecked(true);
  // Needed when the file choice was already on, as with a second file: nothing is toggled then,
  // and the list would keep the pages of the first.
  FillKeptPages();
  return true;
}

void indFleetWindow::ChooseTable() {
  const auto path = AskFile(
      Request("GI_Sys_Dialog_Table", FleetText(FleetLine::OpenTable), main_.CurrentDir), false);
  if (path) OpenTable(*path);
}

void indFleetWindow::OpenTable(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A folder or a file that does not open leaves the grid and the log path as they were.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
    return Say(FleetText(FleetLine::TableUnreadable, {path, file.errorString().toStdString()}));
  grid_->SetCsv(file.readAll().toStdString());
  const QFileInfo table(QString::fromStdString(path));
  // Only the last suffix goes: for "north.v2.csv" the log is "north.v2-log.csv" in the same
  // folder.
  log_path_->setText(table.absolutePath() + "/" + table.completeBaseName() + "-log.csv");
  summary_->clear();
}

void indFleetWindow::ChooseLog() {
  FileDialogs::Request request = Request("GI_Sys_Dialog_Table", FleetText(FleetLine::ChooseLog),
                                         FolderOf(StdText(log_path_->text())));
  request.file_name = QFileInfo(log_path_->text()).fileName().toStdString();
  const auto path = AskFile(request, true);
  if (path) log_path_->setText(QString::fromStdString(*path));
}

indFleetBase& indFleetWindow::Base() {
  if (current_image_->isChecked()) {
    // Committed first, so that the image taken next has what the open sheet still held. With the
    // file choice on but no file chosen yet, neither branch runs and base_ stays as it was.
    main_.CommitSheet();
    base_.TakeCurrentImage(main_);
  } else if (base_file_) {
    base_.OpenFile(*base_file_);
  }
  return base_;
}

void indFleetWindow::FillKeptPages() {
  // Base would replace the contents of base_ while the run is working on them.
  if (IsRunning()) return;
  indMain& base = Base().Main();
  // The ticks are read before the list is cleared, and carry over to the new base by sheet name.
  // The identity page is ticked only on the first fill: once the list has pages, unticking them
  // all is kept as a choice.
  const std::vector<std::string> kept =
      kept_->count()
          ? KeptSheets()
          : std::vector<std::string>{indFleetMerge::OwnIdentitySheet(base.Radio.ModelIsCps != 0)};
  kept_->clear();
  for (const indPageIndex::Page& page : base.PageIndex().Pages()) {
    auto* item = new QListWidgetItem(QtText(page.node.caption), kept_);
    // KeptSheets reads the sheet name from here; the caption is only for display.
    item->setData(Qt::UserRole, QString::fromStdString(page.node.sheet));
    const bool chosen = std::find(kept.begin(), kept.end(), page.node.sheet) != kept.end();
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<std::string> indFleetWindow::KeptSheets() const {
  std::vector<std::string> sheets;
  for (int i = 0; i < kept_->count(); ++i)
    if (kept_->item(i)->checkState() == Qt::Checked)
      sheets.push_back(kept_->item(i)->data(Qt::UserRole).toString().toStdString());
  return sheets;
}

void indFleetWindow::ModeChanged() {
  const bool updating = update_mode_->isChecked();
  table_box_->setVisible(!updating);
  kept_box_->setVisible(updating);
}

bool indFleetWindow::Check() { return Checked().has_value(); }

std::optional<std::vector<dstFleetRadio>> indFleetWindow::Checked() {
  grid_->ClearMarks();
  // Fills row_of_line_, which GridRow needs for the marks below and later for the states of the
  // run. The table must not be changed between this and the end of a run.
  const std::string text = grid_->Csv(row_of_line_);
  indFleetBase& base = Base();
  const indFleetCheck::Result result =
      indFleetCheck(base.Main()).CheckText(text, base.References());
  for (const indFleetCheck::Problem& problem : result.problems) {
    const QString message = QString::fromStdString(problem.where.reason);
    grid_->Mark(GridRow(problem.where.line), problem.where.column, message, problem.warning);
  }
  // A warning counts like a refusal here: one problem of either kind is enough to give no radios.
  // A single one has a text of its own, without a number.
  if (result.problems.size() == 1) {
    Say(FleetText(FleetLine::TableProblem));
    return std::nullopt;
  }
  if (!result.problems.empty()) {
    Say(FleetText(FleetLine::TableProblems, {static_cast<int64_t>(result.problems.size())}));
    return std::nullopt;
  }
  // A table with headings alone has no problem to mark but nothing to write either.
  if (result.radios.empty()) {
    Say(FleetText(FleetLine::NoRows));
    return std::nullopt;
  }
  Say(FleetText(FleetLine::TableSound, {static_cast<int64_t>(result.radios.size())}));
  return result.radios;
}

int indFleetWindow::GridRow(int32_t line) const {
  if (line < 1 || static_cast<size_t>(line) > row_of_line_.size()) return -1;
  return row_of_line_[static_cast<size_t>(line) - 1];
}

bool indFleetWindow::Start() {
  if (IsRunning()) return false;
  // The finished run was made on the log that OpenLog is about to replace, so it goes first.
  run_.reset();
  return update_mode_->isChecked() ? StartUpdate() : StartWrite();
}

bool indFleetWindow::OpenLog() {
  log_ = std::make_unique<indFleetLog>();
  std::string error;
  const std::string path = log_path_->text().toStdString();
  if (log_->Open(path, error)) return true;
  Say(FleetText(FleetLine::LogRefused, {path, error}));
  return false;
}

bool indFleetWindow::StartWrite() {
  std::optional<std::vector<dstFleetRadio>> radios = Checked();
  // The order matters: the log is opened only once the table has passed the check.
  if (!radios || !OpenLog()) return false;
  // The log must be open for this: a radio whose name it has as written shows so from the start,
  // the others as waiting.
  for (const dstFleetRadio& radio : *radios)
    grid_->SetState(GridRow(radio.line), log_->NameWritten(radio.name)
                                             ? FleetText(FleetLine::RowWritten)
                                             : FleetText(FleetLine::RowWaiting));
  // Before the run starts, as this locks the window. Should the run end at once, the unlocking in
  // Ended still comes last.
  MakeRun();
  run_->StartWrite(std::move(*radios));
  return true;
}

bool indFleetWindow::StartUpdate() {
  std::string error;
  std::optional<indFleetMerge> merge = indFleetMerge::Make(Base().Main(), KeptSheets(), error);
  if (!merge) {
    Say(QString::fromStdString(error));
    return false;
  }
  if (!OpenLog()) return false;
  MakeRun();
  // The function owns the merge, so it lasts as long as the run keeps the function, after this
  // method has returned.
  run_->StartUpdate([merge = std::move(*merge)](const cmcEeprom& read, std::string& why) {
    return merge.Merge(read, why);
  });
  return true;
}

void indFleetWindow::MakeRun() {
  // The observer is a private base, so the conversion works only inside the class; make_unique
  // could not do it from the window itself.
  indFleetObserver& observer = *this;
  run_ = std::make_unique<indFleetRun>(base_.Main(), *log_, backups_, observer);
  run_->SetEnviron(&environ_);
  run_->SetVerify(verify_->isChecked());
  ShowRunning(true);
}

void indFleetWindow::Stop() {
  // Only passes the wish on: the controls stay locked until the run calls Ended.
  if (IsRunning()) run_->Stop();
}

// A finished run is kept until the next Start, so having one does not mean that it is running.
bool indFleetWindow::IsRunning() const { return run_ && run_->IsRunning(); }

void indFleetWindow::ShowRunning(bool running) {
  main_.ImageLocked = running;
  // The grid, the page list and the stop button are not among these choices and are set one by
  // one; the grid stays enabled, so that it can be scrolled during a run.
  for (QWidget* control : run_choices_) control->setEnabled(!running);
  grid_->SetEditable(!running);
  kept_->setEnabled(!running);
  stop_->setEnabled(running);
  if (!running) connected_->clear();
}

void indFleetWindow::Say(const QString& text) { summary_->setText(text); }

void indFleetWindow::closeEvent(QCloseEvent* event) {
  if (!IsRunning()) return event->accept();
  // The window stays open whatever the answer. After Ok, Ended closes it once the run has stopped,
  // so a transfer under way is not cut off.
  event->ignore();
  const MessageBox::Answer answer = Platform::Messages().Show(
      this, StdText(FleetText(FleetLine::CloseWhileRunning)), StdText(windowTitle()),
      MessageBox::Icon::Question, MessageBox::Buttons::OkCancel);
  if (answer != MessageBox::Answer::Ok) return;
  close_when_ended_ = true;
  Stop();
}

void indFleetWindow::Waiting() { connected_->setText(FleetText(FleetLine::WaitingForRadio)); }

void indFleetWindow::RadioConnected(const std::string& serial) {
  connected_->setText(FleetText(FleetLine::Connected, {serial}));
}

void indFleetWindow::AlreadyWritten(const std::string& serial) {
  connected_->setText(FleetText(FleetLine::AlreadyWritten, {serial}));
}

void indFleetWindow::RowChanged(const Row& row) {
  // A row with a line belongs to the table and shows its state in the grid. Without one, as for a
  // radio outside the table, the state goes beside the serial below.
  if (row.line > 0) return grid_->SetState(GridRow(row.line), RowState(row));
  connected_->setText(FleetText(FleetLine::Connected, {row.serial}) + "  " + RowState(row));
}

void indFleetWindow::RecordAppended(const indFleetLog::Record& record) {
  // A record without a name shows the serial alone, without a space before it.
  const std::string who = record.name.empty() ? record.serial : record.name + " " + record.serial;
  log_view_->appendPlainText(FleetText(FleetLine::LogLine, {record.time, who, record.text}));
}

void indFleetWindow::Ended(bool all_written, const std::string& error) {
  ShowRunning(false);
  // Success is asked first, so an error text counts only for a run that did not write all; an
  // empty one means it was simply stopped.
  Say(all_written     ? FleetText(FleetLine::AllWritten)
      : error.empty() ? FleetText(FleetLine::Stopped)
                      : FleetText(FleetLine::StoppedBecause, {error}));
  if (close_when_ended_) {
    close_when_ended_ = false;
    // Left to the event loop, so that the run's call to this method has returned before the window
    // closes. The flag is cleared first, or the end of a later run would close the window too.
    QTimer::singleShot(0, this, [this] { close(); });
  }
}
