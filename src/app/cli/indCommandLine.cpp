#include "app/cli/indCommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "app/ReportFileError.h"
#include "app/TreeSheetNames.h"
#include "app/cli/ToolCommandLines.h"
#include "app/cli/indCloneCommandLine.h"
#include "app/cli/indExchangeCommands.h"
#include "app/indFileHandling.h"
#include "app/print/indPrintJob.h"
#include "app/shown/indCellTyping.h"
#include "app/shown/indShownValue.h"
#include "app/shown/indTextCanvas.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "image/cmcZcfFile.h"
#include "link/CloneResult.h"
#include "overlay/FillPlaces.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetStyle.h"

namespace {

const char kUsageLine[] = "usage: qx48dn-cli [--data DIR] COMMAND ARGS...\n";

// Below the command lines; the place is the range of the clone result codes.
const char kNotes[] =
    "CELLREF is [CT_Category.]CL_Cell[[row]], for example CT_Conv.CL_PersConv_FreqRx[3]; the row\n"
    "is one of the cell's list (0 for a cell without rows). Rows count from 0: [3] is channel 4\n"
    "(the pages, diff and the CSV tables count from 1). Without a category, a cell of one list\n"
    "takes that list's category.\n"
    "ACTION is space, backspace, enter, delete, insert, copy, paste, carryup, carrydown,\n"
    "clear, txinh or char:X. Questions are answered OK, or Cancel with --cancel.\n"
    "The exit status is 0, a clone file result code (1 to 9), 1 for warnings, a clone\n"
    "result code (%s) for a transfer, 64 for a usage error, 73 when OUT cannot be\n"
    "written, or 78 for an inconsistent overlay or data folder; diff exits 1 when the\n"
    "images differ and 2 when a file cannot be read; set, act and import exit 65 for a\n"
    "value or an action a cell refuses (nothing is written), import 66 when IN.csv\n"
    "cannot be read.\n";

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether OUT is given and is another file than FILE.
bool DistinctOut(const std::string& out, const std::string& file) {
  return !out.empty() && !SameFile(out, file);
}

struct ActionName {
  int32_t action;
  int32_t pick;
};
const std::map<std::string, ActionName> kActions = {
    {"space", {CA_Space, 0}},         {"backspace", {CA_Backspace, 0}},
    {"enter", {CA_Edit, 0}},          {"delete", {CA_Delete, 0}},
    {"insert", {CA_Insert, 0}},       {"copy", {CA_Copy, 0}},
    {"paste", {CA_Paste, 0}},         {"carryup", {CA_CarryUp, 0}},
    {"carrydown", {CA_CarryDown, 0}}, {"clear", {0, CL_PMenu_Clear}},
    {"txinh", {0, CL_PMenu_TxInh}},
};

}  // namespace

indCommandLine::indCommandLine(std::string executable_path)
    : executable_path_(std::move(executable_path)) {
  Platform::SetExecutablePath(executable_path_);
  Platform::SetMessages(&messages_);
  Platform::SetConfigurationExitCode(kConfigurationError);
  cmcGTex::SetGlobal(&text_table_);
}

indCommandLine::~indCommandLine() {
  cmcGTex::SetGlobal(nullptr);
  Platform::SetConfigurationExitCode(3);
  Platform::SetMessages(nullptr);
}

std::string indCommandLine::DefaultDataDir(const std::string& executable_path) {
  const auto slash = executable_path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : executable_path.substr(0, slash);
  if (FileExists(dir + "/QX48DN.OVL")) return dir;
  return dir + "/../share/qx48dn";
}

std::vector<dstToolCommand> indCommandLine::Commands() {
  const auto run = [this](int (indCommandLine::*command)(const Options&)) {
    return [this, command](const Options& options) { return (this->*command)(options); };
  };
  std::vector<dstToolCommand> commands = {
      {"check", "FILE", "check that FILE is a clone file this program can edit",
       run(&indCommandLine::Check)},
      {"new", "cps|mpt -o OUT", "write a new image of the model to OUT", run(&indCommandLine::New)},
      {"get", "FILE CELLREF...", "print the text of each cell", run(&indCommandLine::Get)},
      {"set", "FILE -o OUT [--cancel] CELLREF=TEXT...", "type TEXT into each cell, save to OUT",
       run(&indCommandLine::Set)},
      {"act", "FILE -o OUT [--cancel] CELLREF ACTION...", "press keys on a cell, save to OUT",
       run(&indCommandLine::Act)},
      {"sheet", "FILE NAME", "print the page NAME as drawn, a line per row",
       run(&indCommandLine::Sheet)},
      {"warnings", "FILE", "list the pages whose settings conflict",
       run(&indCommandLine::Warnings)},
      {"print", "FILE -o OUT.pdf [--sheet NAME]",
       "print every page of the tree (or one) into a PDF", run(&indCommandLine::Print)},
  };
  const indExchangeCommands::Tool exchange{
      [this](const Options& options) { Start(options); },
      [this](const std::string& problem) { return Usage(problem); },
      [this](const std::string& path) { return SaveImage(path); }, DistinctOut};
  for (const std::vector<dstToolCommand>& family :
       {indExchangeCommands::Commands(main_, exchange), indCloneCommandLine::Commands(*this)})
    commands.insert(commands.end(), family.begin(), family.end());
  return commands;
}

std::string indCommandLine::UsageText() {
  return kUsageLine + ToolCommandLines(Commands()) + FillPlaces(kNotes, {FailureExitStatuses()});
}

int indCommandLine::Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "qx48dn-cli: %s\n", problem.c_str());
  std::fputs(UsageText().c_str(), stderr);
  return kUsageError;
}

bool indCommandLine::ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--cancel") {
      options.cancel = true;
    } else if (a == "-o" || a == "--data" || a == "--sheet") {
      if (i + 1 >= args.size()) return false;
      (a == "-o" ? options.out : a == "--data" ? options.data_dir : options.sheet) = args[++i];
    } else if (options.command.empty()) {
      options.command = a;
    } else {
      options.operands.push_back(a);
    }
  }
  return true;
}

void indCommandLine::Start(const Options& options) {
  main_.DataDir = options.data_dir.empty() ? DefaultDataDir(executable_path_) : options.data_dir;
  text_table_.SetFileName(main_.DataDir + "/QX48DN.OVL");
  messages_.SetConfirm(!options.cancel);
  CheckDataFolder();
}

void indCommandLine::CheckDataFolder() {
  text_table_.RequireComplete();
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  for (const bool cps : {true, false}) main_.ReadInitialFile(cps, image);
}

// As the window starts: the model's template.
void indCommandLine::StartImage() { main_.StartWithTemplate(); }

int32_t indCommandLine::OpenImage(const std::string& path) { return main_.StartWithFile(path); }

int32_t indCommandLine::SaveImage(const std::string& path) {
  return indFileHandling(main_, nullptr, nullptr).SaveFile(path);
}

bool indCommandLine::CheckOut(const Options& options, const std::string& file) const {
  return DistinctOut(options.out, file);
}

int indCommandLine::Run(const std::vector<std::string>& args) {
  Options options;
  if (!ParseOptions(args, options)) return Usage("an option lacks its value");
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.command.empty()) return Usage("no command");
  const std::vector<dstToolCommand> commands = Commands();
  const auto command =
      std::find_if(commands.begin(), commands.end(),
                   [&options](const dstToolCommand& c) { return c.name == options.command; });
  if (command == commands.end()) return Usage("unknown command '" + options.command + "'");
  return command->run(options);
}

int indCommandLine::Check(const Options& options) {
  if (options.operands.size() != 1) return Usage("check takes one FILE");
  Start(options);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  return indFileHandling(main_, nullptr, nullptr).ReadImage(options.operands[0], image);
}

int indCommandLine::New(const Options& options) {
  if (options.operands.size() != 1 || options.out.empty())
    return Usage("new takes cps or mpt and -o OUT");
  const std::string& model = options.operands[0];
  if (model != "cps" && model != "mpt") return Usage("the model is cps or mpt");
  Start(options);
  main_.Radio.ModelIsCps = model == "cps" ? 1 : 0;
  main_.Radio.PrefixOffset = 1;
  main_.LoadInitialFile();
  main_.Radio.CurrentImage.Assign(main_.Radio.ReferenceImage);
  main_.MarkSaved();
  return SaveImage(options.out);
}

std::string indCommandLine::DrawnText(const indCellReference& ref) {
  cmcCellObj cell = cmcCellObj::For(ref.category, ref.cell, ref.row);
  indTextCanvas canvas;
  cmcCellCapsule capsule;
  capsule.Cell = &cell;
  capsule.Canvas = &canvas;
  main_.ActiveCell().HandleCell(capsule, false);
  return EscapeLineFeeds(canvas.TakeText(capsule.DisplayText)) + (capsule.Warning ? " !" : "");
}

int indCommandLine::Get(const Options& options) {
  if (options.operands.size() < 2) return Usage("get takes FILE and at least one CELLREF");
  std::vector<indCellReference> refs;
  for (size_t i = 1; i < options.operands.size(); ++i) {
    std::string error;
    auto ref = indCellReference::Parse(options.operands[i], error);
    if (!ref) return Usage(error);
    refs.push_back(*ref);
  }
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  for (const indCellReference& ref : refs) std::printf("%s\n", DrawnText(ref).c_str());
  return 0;
}

// The value or the action that the cell did not take, on standard error.
int indCommandLine::Refuse(const indCellReference& ref, const std::string& given,
                           const indCellTyping::Refusal& refusal) {
  std::string line = indCellReference::Name(ref.category, ref.cell, ref.row) + " does not take " +
                     given + "; it shows \"" + EscapeLineFeeds(refusal.shown) + "\"";
  if (!refusal.why.empty()) line += ": " + refusal.why;
  std::fprintf(stderr, "%s\n", indShownValue::Escaped(line).c_str());
  return indExchangeCommands::kDataError;
}

int indCommandLine::Set(const Options& options) {
  if (options.operands.empty()) return Usage("set takes FILE, -o OUT and CELLREF=TEXT assignments");
  if (!CheckOut(options, options.operands[0]))
    return Usage("set needs -o OUT, and OUT is not FILE");
  std::vector<std::pair<indCellReference, std::string>> assignments;
  for (size_t i = 1; i < options.operands.size(); ++i) {
    const std::string& a = options.operands[i];
    const auto eq = a.find('=');
    if (eq == std::string::npos) return Usage("'" + a + "' is not CELLREF=TEXT");
    std::string error;
    auto ref = indCellReference::Parse(a.substr(0, eq), error);
    if (!ref) return Usage(error);
    assignments.emplace_back(*ref, a.substr(eq + 1));
  }
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  indCellTyping typing(main_.ActiveCell());
  for (const auto& [ref, text] : assignments) {
    cmcCellObj landed;
    if (const auto refused =
            typing.Type(cmcCellObj::For(ref.category, ref.cell, ref.row), text, landed))
      return Refuse(ref, "\"" + indShownValue::Excerpt(text) + "\"", *refused);
  }
  return SaveImage(options.out);
}

int indCommandLine::Act(const Options& options) {
  if (options.operands.size() < 2) return Usage("act takes FILE, -o OUT, a CELLREF and actions");
  if (!CheckOut(options, options.operands[0]))
    return Usage("act needs -o OUT, and OUT is not FILE");
  std::string error;
  auto ref = indCellReference::Parse(options.operands[1], error);
  if (!ref) return Usage(error);
  std::vector<std::pair<std::string, ActionName>> actions;
  for (size_t i = 2; i < options.operands.size(); ++i) {
    const std::string& a = options.operands[i];
    if (a.size() == 6 && a.compare(0, 5, "char:") == 0 && a[5] > ' ' && a[5] < 127) {
      actions.emplace_back(a, ActionName{static_cast<unsigned char>(a[5]), 0});
      continue;
    }
    auto named = kActions.find(a);
    if (named == kActions.end()) return Usage("unknown action '" + a + "'");
    actions.emplace_back(a, named->second);
  }
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  indCellTyping typing(main_.ActiveCell());
  cmcCellObj cell = cmcCellObj::For(ref->category, ref->cell, ref->row);
  for (const auto& [name, a] : actions) {
    const indCellReference pressed{cell.Category, cell.CellId, cell.Row};
    if (const auto refused = typing.Act(cell, a.action, a.pick))
      return Refuse(pressed, name, *refused);
  }
  return SaveImage(options.out);
}

int indCommandLine::Warnings(const Options& options) {
  if (options.operands.size() != 1) return Usage("warnings takes one FILE");
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  // Checked as a save or a clone write would send it.
  main_.NormalizeLeavingImage();
  std::vector<std::string> sheets;
  const bool none = main_.CheckWarnings(&sheets);
  for (const std::string& sheet : sheets) std::printf("%s\n", sheet.c_str());
  return none ? 0 : 1;
}

int indCommandLine::Sheet(const Options& options) {
  if (options.operands.size() != 2) return Usage("sheet takes FILE and a sheet NAME");
  Start(options);
  const std::string& name = options.operands[1];
  if (!text_table_.HasSection(name + "_Cells")) {
    std::fprintf(stderr, "qx48dn-cli: the overlay has no sheet '%s'\n", name.c_str());
    return kConfigurationError;
  }
  if (int32_t result = OpenImage(options.operands[0])) return result;
  PrintSheet(name);
  return 0;
}

void indCommandLine::PrintSheet(const std::string& name) {
  cuiSheetCore sheet(text_table_, main_.ActiveCell(), name, nullptr, 0, 0);
  indTextCanvas canvas;
  sheet.Show(canvas, 100);
  const auto text_of = [&canvas](const cuiCellPainter::Drawn& drawn) {
    return canvas.TakeText(drawn.text);
  };
  std::fputs(SheetText(sheet, canvas, text_of).c_str(), stdout);
}

int indCommandLine::Print(const Options& options) {
  if (options.operands.size() != 1 || !CheckOut(options, options.operands[0]) || !pdf_printer_)
    return Usage("print takes FILE and -o OUT.pdf, and OUT is not FILE");
  Start(options);
  const std::string& sheet = options.sheet;
  if (!sheet.empty() && !text_table_.HasSection(sheet + "_Cells"))
    return Usage("the overlay has no sheet '" + sheet + "'");
  if (int32_t result = OpenImage(options.operands[0])) return result;
  cuiSheetStyle style;
  if (!sheet.empty()) style.Apply(text_table_.GetText(sheet + "_Style", 0));
  if (style.NoPrint) return Usage("the page '" + sheet + "' is not printed");
  std::string document;
  std::unique_ptr<cmcPrinter> printer = pdf_printer_(options.out, document);
  if (!printer) return kCannotCreate;
  indPrintJob job(text_table_, main_.ActiveCell(), *printer, {},
                  indFileHandling::FileNamePart(main_.DisplayFileName()));
  if (sheet.empty()) {
    job.StartAll(TreeSheetNames(text_table_, "GI_Tree_Main", main_.Radio.ModelIsCps != 0, false));
    while (job.Running()) job.Step();
  } else {
    job.PrintCurrent(sheet);
  }
  printer.reset();
  if (job.PagesPrinted() == 0) return kCannotCreate;
  // OUT is replaced as a clone file is: whole, or not at all.
  const FileReplacement replaced = ReplaceFile(options.out, document);
  if (replaced != FileReplacement::Done) {
    const int reason = errno;
    ReportFileError(cmcZcfFile::SaveResult(replaced), options.out, reason,
                    "GI_Sys_Printer_CannotStart");
    return kCannotCreate;
  }
  return 0;
}
