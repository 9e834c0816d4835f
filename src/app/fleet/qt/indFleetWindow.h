#pragma once
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clone/indCloneBackups.h"
#include "app/fleet/indFleetBase.h"
#include "app/fleet/indFleetCheck.h"
#include "app/fleet/indFleetLog.h"
#include "app/fleet/indFleetObserver.h"
#include "platform/FileDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class indEnviron;
class indFleetGrid;
class indFleetRun;
class indMain;

// The window that programs a fleet: radios written one after another from a
// base configuration and a radio table (or, updating, the base put onto
// radios in service, their kept pages left as they are), on the port and at
// the speed of the settings, each logged. It is modeless: while it runs, the
// main window is for reading only (indMain::ImageLocked). The check, the run,
// the row choice and the log are those of the command-line tool.
class indFleetWindow : public QWidget, private indFleetObserver {
 public:
  indFleetWindow(indMain& main, indEnviron& environ, QWidget* parent);
  indFleetWindow(const indFleetWindow&) = delete;
  indFleetWindow& operator=(const indFleetWindow&) = delete;
  ~indFleetWindow() override;

  // Opens the table file into the grid; the log file becomes its neighbour.
  void OpenTable(const std::string& path);
  // The base is the clone file (true) when it opens, else the current image.
  bool UseBaseFile(const std::string& path);
  // Checks the grid's table on the base and marks its rows; true when it is sound.
  bool Check();
  // Starts the run of the mode chosen; false when the table or the log
  // keeps it from starting (said in the window).
  bool Start();
  // Ends the run after the current transfer.
  void Stop();
  bool IsRunning() const;

  indFleetGrid& Grid() const { return *grid_; }
  QLabel& Summary() const { return *summary_; }
  QLabel& Connected() const { return *connected_; }
  QPlainTextEdit& LogView() const { return *log_view_; }
  QLineEdit& LogPath() const { return *log_path_; }
  QListWidget& KeptPages() const { return *kept_; }
  QRadioButton& UpdateMode() const { return *update_mode_; }
  QCheckBox& Verify() const { return *verify_; }
  QPushButton& StartButton() const { return *start_; }
  QPushButton& StopButton() const { return *stop_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* ModeBox();
  QWidget* BaseBox();
  QWidget* TableBox();
  QWidget* RunBox();
  std::optional<std::string> AskFile(const FileDialogs::Request& request, bool save);
  void ChooseBase();
  void ChooseTable();
  void ChooseLog();
  void FillKeptPages();
  void ModeChanged();
  void ShowRunning(bool running);
  // The base as chosen, taken again from the main window's current image.
  indFleetBase& Base();
  std::vector<std::string> KeptSheets() const;
  // The radios of the grid's table when the check finds nothing, its rows
  // marked when it does.
  std::optional<std::vector<dstFleetRadio>> Checked();
  bool OpenLog();
  // The run on the base and the log, with the settings' port and the verify chosen.
  void MakeRun();
  bool StartWrite();
  bool StartUpdate();
  void Say(const QString& text);
  int GridRow(int32_t line) const;

  void Waiting() override;
  void RadioConnected(const std::string& serial) override;
  void AlreadyWritten(const std::string& serial) override;
  void RowChanged(const Row& row) override;
  void RecordAppended(const indFleetLog::Record& record) override;
  void Ended(bool all_written, const std::string& error) override;

  indMain& main_;
  indEnviron& environ_;
  indFleetBase base_;
  std::optional<std::string> base_file_;
  indCloneBackups backups_;
  std::unique_ptr<indFleetLog> log_;
  std::unique_ptr<indFleetRun> run_;
  std::vector<int> row_of_line_;  // of the table checked last: the grid row of each line
  bool close_when_ended_ = false;

  QRadioButton* update_mode_ = nullptr;
  QRadioButton* current_image_ = nullptr;
  QRadioButton* base_file_choice_ = nullptr;
  QLineEdit* base_path_ = nullptr;
  QWidget* table_box_ = nullptr;
  indFleetGrid* grid_ = nullptr;
  QWidget* kept_box_ = nullptr;
  QListWidget* kept_ = nullptr;
  QLineEdit* log_path_ = nullptr;
  QCheckBox* verify_ = nullptr;
  QPushButton* check_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* connected_ = nullptr;
  QPlainTextEdit* log_view_ = nullptr;
  std::vector<QWidget*> run_choices_;  // the controls of what a run does, off while it runs
};
