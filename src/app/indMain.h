#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dstInitialImages.h"
#include "app/edit/indUndoHistory.h"
#include "app/edit/indUserSteps.h"
#include "app/indMainCellHost.h"
#include "app/indMakerMode.h"
#include "app/indPageIndex.h"
#include "image/cmcEeprom.h"
#include "link/cmcTick.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "overlay/FillPlaces.h"

class FileDialogs;
class indCommandHost;
class indDrawnTexts;
class indEnviron;
class indFileHandling;
class indMainView;

// The main controller: owns the edited radio (the memory images and the model
// variant), the current file and the modified state, and offers the operations
// that the command cells call. What it shows goes through its view, which the
// main window implements; without a view (the command-line tool, tests)
// nothing is shown. The window's commands go to its command host.
class indMain {
 public:
  indMain();
  indMain(const indMain&) = delete;
  indMain& operator=(const indMain&) = delete;

  static indMain& Global();
  static void SetGlobal(indMain* main);

  void SetView(indMainView* view) { view_ = view; }
  indMainView* View() const { return view_; }
  void SetCommandHost(indCommandHost* host) { command_host_ = host; }
  indCommandHost* CommandHost() const { return command_host_; }

  // The cell handler on this controller's radio, answering to it.
  indActiveCell ActiveCell() { return indActiveCell(Radio, cell_host_); }

  // The folder of the overlay and the initial files.
  std::string DataDir;
  // The initial files' images when they have been read already (the tool
  // reads them once, in its check of the data folder); without them every
  // load of an initial image reads its file.
  std::shared_ptr<const dstInitialImages> InitialImages;
  // The data folder of another controller, with the initial images it holds.
  void UseDataFolderOf(const indMain& other);
  // The settings object and the window's file dialogs that start-up created;
  // null where there are none (the command-line tool, tests).
  indEnviron* Environ = nullptr;
  FileDialogs* Dialogs = nullptr;
  // The file commands on this controller, its dialogs and its recent list.
  indFileHandling Files();

  // FileName, or CurrentDir followed by "Untitled" for an image without file.
  std::string DisplayFileName() const;
  void SetCurrentFile(const std::string& path);
  bool IsUntitled() const { return FileName.empty(); }
  // The file name part of DisplayFileName, " - ", the application's title.
  std::string TitleText() const;
  void UpdateTitle();
  // The lines of "GI_AppMess_Status", what the status bar says has happened.
  enum class Status {
    ReadFromPort,
    ReadFromDevice,
    WrittenAndVerified,
    Written,
    Saved,
    Opened,
    ConflictingPages,
    OneConflictingPage,
    NoConflictingPage,
    NotTakenBecause,
    NotTaken,
  };
  // Shows the status line with its places filled (texts in overlay characters).
  void ShowStatus(Status line, const std::vector<PlaceValue>& values = {});

  // Switches the model variant; with ask, only after the user agreed, and then
  // the image becomes a new one of that model. Loads the model's initial file.
  void ChangeModel(bool cps, bool ask);
  // Takes the model variant from the image (byte 3513), then normalises it.
  void AdoptImageModel();
  // NormalizeImage on the radio, then the warning timer starts.
  void NormalizeCurrentImage();
  // Before the image is saved or written to a radio: normalised, then with
  // what drawing the pages corrects stored (StoreShownValues), which keeps
  // the texts it drew in drawn when given.
  void NormalizeLeavingImage(indDrawnTexts* drawn = nullptr);
  // Loads the model's initial file into the radio's ReferenceImage and
  // normalises the current image against it; a missing or unreadable file is
  // fatal.
  void LoadInitialFile();
  // Reads the initial file of the model (CPS or MPT) into image, with the
  // checks of LoadInitialFile; a missing or unreadable file is fatal. With
  // InitialImages, the image is the one read before.
  void ReadInitialFile(bool cps, cmcEeprom& image) const;
  std::string InitialFilePath(bool cps) const;

  // Runs every check of the overlay's warning list; the pages of the checks
  // that warn are handed to the view (and to sheets, when given). True when
  // nothing warns.
  bool CheckWarnings(std::vector<std::string>* sheets = nullptr);
  // The radio's frequency plan from its text (see cmcFrequencyPlan); a text
  // that is not a plan leaves the radio without one and returns its fault.
  std::string SetFrequencyPlan(const std::string& text);
  // Runs the warning check 250 ms after the last call.
  void StartWarningTimer();
  // Runs the warning check when its timer has run out.
  void PollWarningTimer();
  // Marks the image modified when it differs from the saved one; returns Modified.
  bool CheckModified();
  void MarkModified();
  void MarkSaved();

  void CommitSheet();
  void CloseSheet();
  void SetBusyCursor(bool busy);

  // Starts as the window starts, with the Cps model's initial image.
  void StartWithTemplate();
  // StartWithTemplate, then opens the clone file as File Open does (without
  // dialogs or recent list); the result code of the open, reported.
  int32_t StartWithFile(const std::string& path);

  // The pages of the tree as tables, for the model and the mode.
  const indPageIndex& PageIndex();

  // The history of the user's steps starts again from the current image (New,
  // Open, a model change).
  void StartFreshHistory();
  // Takes back the last step, or makes the last step taken back again: the
  // image of the other state, the modified state compared with the saved
  // image, the warnings checked at once, and the page of the step opened at
  // its cell. False when there is no such step.
  bool Undo();
  bool Redo();
  // The image read from the radio has become the current image: one step,
  // which undo takes back to the image from before the read.
  void RecordCloneRead();

  // The radio being edited: its images, its model, its prefix offset and the
  // identification block last received.
  indEditedRadio Radio;

  std::string CurrentDir;  // with its trailing delimiter
  std::string FileName;
  bool Modified = false;
  bool MakerMode = false;
  // Set while a fleet runs on the port: the image is shown and not changed,
  // and no file is opened or saved (see indCellHost::ImageLocked).
  bool ImageLocked = false;
  // Switches MakerMode on; keeps the About box's key history for the run.
  indMakerMode Maker{*this};
  int32_t ModelCode = 0x2457;
  int32_t ModelWord = 0;

  indUndoHistory History;
  indUserSteps Steps{*this, History};

 private:
  // Shows the state the history moved to, at the place of the step.
  void ShowHistoryState(const cmcEeprom& image, const indUndoHistory::Place& place);

  void ReportConflictingPages(size_t pages);

  std::optional<cmcTick> warning_timer_;
  // Pages with conflicting settings at the last check: the status bar says
  // when their number changes.
  size_t conflicting_pages_ = 0;
  std::optional<indPageIndex> page_index_;
  indMainView* view_ = nullptr;
  indCommandHost* command_host_ = nullptr;
  indMainCellHost cell_host_{*this};
};
