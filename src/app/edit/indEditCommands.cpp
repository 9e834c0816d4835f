/*
 * Decides for each menu command whether it can run now, what caption it bears and what it does.
 * The page commands follow the sheet the view shows, Undo and Redo follow the history, and the
 * radio and settings commands ask the command host. Run does not repeat these checks, so it is to
 * be called only for a command that CanRun has just allowed. Table work goes through a temporary
 * indPageExchange on the main controller, and both comparisons end in the view.
 */
#include "app/edit/indEditCommands.h"

#include "app/exchange/indPageExchange.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/indMainView.h"
#include "memmap/indCommandHost.h"
#include "overlay/FillPlaces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/TextClipboard.h"

namespace {
FileDialogs::Request Request(const char* key, const std::string& name, const std::string& dir) {
  cmcGTex& texts = cmcGTex::Global();
  return {texts.GetText(key, 0), texts.GetText(key, 1), name, dir, ""};
}

// The caption of Undo or Redo: the step's name, or the plain command.
std::string HistoryCaption(const char* key, const indUndoHistory::Step* step) {
  cmcGTex& texts = cmcGTex::Global();
  return step ? FillPlaces(texts.GetText(key, 0), {step->name}) : texts.GetText(key, 1);
}
}  // namespace

std::string indEditCommands::ShownPage() {
  // Without a view the name is empty, which the callers take as no page shown.
  return main_.View() ? main_.View()->ShownPage() : std::string();
}

std::string indEditCommands::ShownTablePage() {
  std::string sheet = ShownPage();
  if (sheet.empty()) return sheet;  // no page shown: no need for the index of every page
  // Only a page with headings matches, so on any other page the result is empty and the copy,
  // export and import commands stay off.
  for (const indPageIndex::Page& page : main_.PageIndex().Pages())
    if (page.node.sheet == sheet && page.Table().HasHeadings()) return sheet;
  return std::string();
}

bool indEditCommands::CanRun(Command command) {
  switch (command) {
    case Command::Undo:
      return main_.History.UndoStep() != nullptr;
    case Command::Redo:
      return main_.History.RedoStep() != nullptr;
    case Command::CopyPageAsTable:
    case Command::ExportPage:
    case Command::ImportPage:
      return !ShownTablePage().empty();
    // A paste needs a target cell as well as text. ShownPage comes first because a name that is
    // not empty also proves that there is a view for the next call.
    case Command::PasteTable:
      return !ShownPage().empty() && main_.View()->CurrentCell().has_value() &&
             !Platform::Clipboard().Text().empty();
    case Command::CompareWithFile:
      return main_.Dialogs != nullptr;
    case Command::CompareWithRadio:
      return main_.CommandHost() && main_.CommandHost()->CanCompareWithRadio();
    case Command::Settings:
      return main_.CommandHost() && main_.CommandHost()->CanShowSettings();
    case Command::ProgramFleet:
      return main_.CommandHost() && main_.CommandHost()->CanProgramFleet();
  }
  return false;
}

std::string indEditCommands::CaptionOf(Command command) {
  // Only these two captions change with the state; the other commands get an empty one.
  if (command == Command::Undo) return HistoryCaption("GI_AppInd_Undo", main_.History.UndoStep());
  if (command == Command::Redo) return HistoryCaption("GI_AppInd_Redo", main_.History.RedoStep());
  return std::string();
}

void indEditCommands::Run(Command command) {
  switch (command) {
    case Command::Undo:
      // The sheet is committed before the history moves; a commit made afterwards would act on the
      // image already gone back.
      main_.CommitSheet();
      main_.Undo();
      break;
    case Command::Redo:
      main_.CommitSheet();
      main_.Redo();
      break;
    case Command::CopyPageAsTable:
      // When the page gives no text, the clipboard keeps what it holds.
      if (auto text = indPageExchange(main_).PageText(ShownTablePage()))
        Platform::Clipboard().SetText(*text);
      break;
    case Command::PasteTable:
      PasteTable();
      break;
    case Command::CompareWithFile:
      CompareWithFile();
      break;
    case Command::ExportPage:
      ExportPage();
      break;
    case Command::ImportPage:
      ImportPage();
      break;
    case Command::CompareWithRadio:
      // This and the next two commands need a command host, which CanRun has checked.
      main_.CommandHost()->CompareWithRadio();
      break;
    case Command::Settings:
      main_.CommandHost()->ShowSettings();
      break;
    case Command::ProgramFleet:
      main_.CommandHost()->ProgramFleet();
      break;
  }
}

void indEditCommands::PasteTable() {
  // The cell is asked for again at the moment of pasting; without one nothing is pasted.
  const std::optional<cuiCellPos> at = main_.View()->CurrentCell();
  if (at) indPageExchange(main_).PasteText(ShownPage(), Platform::Clipboard().Text(), *at);
}

void indEditCommands::CompareWithFile() {
  main_.CommitSheet();
  FileDialogs::Request request = Request("GI_Sys_Dialog_FOpen", "", main_.CurrentDir);
  // Only the title differs from what the ordinary open dialog's texts give.
  request.title = cmcGTex::Global().GetText("GI_AppInd_Compare_FileDialog", 0);
  const auto path = main_.Dialogs->OpenFile(request);
  if (!path) return;
  // The busy cursor covers just the reading and comparing, and is off again before the result is
  // shown, whether or not there is one.
  main_.SetBusyCursor(true);
  const auto comparison = indPageExchange(main_).CompareWithFile(*path);
  main_.SetBusyCursor(false);
  // The file's name goes into the window's overlay texts.
  const std::string name = Utf8ToLatin1(indFileHandling::FileNamePart(*path));
  if (comparison && main_.View()) main_.View()->ShowComparison(*comparison, name);
}

// The radio's image goes into a controller of its own that lives for this call, so it can be
// compared like any other while main_ keeps its image.
void indEditCommands::CompareWithRadioImage(const cmcEeprom& image) {
  indMain radio;
  radio.UseDataFolderOf(main_);
  radio.Radio.PrefixOffset = 1;
  // The initial file is loaded before the radio's image is assigned, so that it cannot replace it;
  // the model is adopted last, from the image that stays.
  radio.LoadInitialFile();
  radio.Radio.CurrentImage.Assign(image);
  radio.AdoptImageModel();
  const dstImageComparison comparison = indPageExchange(main_).CompareWith(radio.Radio);
  if (main_.View())
    main_.View()->ShowComparison(comparison,
                                 cmcGTex::Global().GetText("GI_AppInd_Compare_Radio", 0));
}

void indEditCommands::ExportPage() {
  const std::string sheet = ShownTablePage();
  // For this command CanRun looks only at the page, so missing dialogs are caught here.
  if (sheet.empty() || !main_.Dialogs) return;
  // The dialog offers the page's caption as the file name, turned from Latin-1 into UTF-8: a
  // caption "Channels" gives "Channels.csv". When several pages share the sheet, the last one's
  // caption is taken.
  std::string name = sheet;
  for (const indPageIndex::Page& page : main_.PageIndex().Pages())
    if (page.node.sheet == sheet) name = page.node.caption;
  const auto path = main_.Dialogs->SaveFile(
      Request("GI_Sys_Dialog_Table", Latin1ToUtf8(name) + ".csv", main_.CurrentDir));
  if (path) indPageExchange(main_).ExportPage(sheet, *path);
}

void indEditCommands::ImportPage() {
  // The sheet is fixed before the dialog opens, so the import goes to the page the command was
  // given on.
  const std::string sheet = ShownTablePage();
  if (sheet.empty() || !main_.Dialogs) return;
  const auto path = main_.Dialogs->OpenFile(Request("GI_Sys_Dialog_Table", "", main_.CurrentDir));
  if (path) indPageExchange(main_).ImportPage(sheet, *path);
}
