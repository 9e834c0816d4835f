/*
 * Runs the command-line tool: it splits the arguments into options, finds the command's row in a
 * table and returns what that row's function returns as the exit status. A command that works on
 * an image checks its operands, calls Start for the overlay and the templates, then OpenImage, and
 * after that resolves pages and cells, because these depend on the image's model. Commands that
 * edit change the image in main_ and write OUT as their last step, so a refused value leaves OUT
 * alone. The commands share the text table, the messages and main_.
 */
#include "app/cli/indCommandLine.h"

#include <sys/stat.h>

#include <QSize>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

#include "app/ReportFileError.h"
#include "app/TreeSheetNames.h"
#include "app/cli/ToolCommandLines.h"
#include "app/cli/ToolOperands.h"
#include "app/cli/indCloneCommandLine.h"
#include "app/cli/indExchangeCommands.h"
#include "app/cli/indFleetCommandLine.h"
#include "app/indFileHandling.h"
#include "app/print/indPrintJob.h"
#include "app/shown/indCellTyping.h"
#include "app/shown/indPageReference.h"
#include "app/shown/indShownValue.h"
#include "app/shown/indTextCanvas.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "image/cmcZcfFile.h"
#include "link/CloneResult.h"
#include "overlay/FillPlaces.h"
#include "overlay/Utf8Text.h"
#include "platform/Platform.h"
#include "platform/ProgramVersion.h"
#include "platform/ReplaceFile.h"
#include "settings/indEnviron.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetStyle.h"

namespace {

const char kUsageLine[] = "usage: qx48dn-cli [--data DIR] COMMAND ARGS...\n";

// Below the command lines; the place is the range of the clone result codes.
const char kNotes[] =
    "CELLREF is PAGE/ROW/COLUMN as the page shows them, for example 'Channels/4/RX frequency'\n"
    "or 'Own identity/Own ident' (cells FILE PAGE lists them): the page's title or name, the\n"
    "row's label, the column's heading without its line breaks and unit lines; a part the\n"
    "page does not have is left out. Letter case and blanks at the ends of a part do not\n"
    "matter; a backslash takes the next character as it is (\\/, \\#, \\=, \\\\); #N after the\n"
    "last part names the N-th cell of the page with the same parts. PAGE and NAME take a\n"
    "page's title or name. A CELLREF may also be [CT_Category.]CL_Cell[[row]], for example\n"
    "CT_Conv.CL_PersConv_FreqRx[3]; the row is one of the cell's list (0 for a cell without\n"
    "rows). Rows count from 0: [3] is channel 4. Without a category, a cell of one list takes\n"
    "that list's category. --maker adds the maker pages to pages and cells.\n"
    "ACTION is space, backspace, enter, delete, insert, copy, paste, carryup, carrydown,\n"
    "clear, txinh or char:X. Questions are answered OK, or Cancel with --cancel.\n"
    "The exit status is 0, a clone file result code (1 to 9), 1 for warnings, a clone\n"
    "result code (%s) for a transfer, 64 for a usage error, 73 when OUT cannot be\n"
    "written, or 78 for an inconsistent overlay or data folder (print also when its\n"
    "printing module cannot be loaded); diff exits 1 when the images differ and 2 when a\n"
    "file cannot be read; set, act and import exit 65 for a value or an action a cell\n"
    "refuses (nothing is written), import 66 when IN.csv cannot be read. fleet exits 1\n"
    "when rows only make pages conflict, 65 for a refused value, rows with the same own\n"
    "ident, serial or name, or a fault of the table, and 66 when TABLE cannot be read;\n"
    "fleet write exits 0 once every row is written, and fleet write and update, stopped,\n"
    "the clone result code of the run's last attempt when it failed, else 75 (write) or\n"
    "0 (update), 2 when the port is there but cannot be used, and 73 when LOG.csv is not\n"
    "a fleet log or cannot be written.\n";

// Any kind of entry counts, a folder too; a path that cannot be looked up, for whatever reason,
// counts as absent.
bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& path) {
  // "/usr/bin/tool" gives "/usr/bin" and a bare "tool" gives ".". A file in the root gives an
  // empty text, which still works because the callers append a slash and a name.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // An OUT that does not exist yet cannot be looked up and so counts as a different file.
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  // Device and inode identify the file itself, so the same file is recognized through a link or a
  // differently written path, which comparing the names would miss.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether OUT is given and is another file than FILE.
bool DistinctOut(const std::string& out, const std::string& file) {
  return !out.empty() && !SameFile(out, file);
}

// What a named action hands to indCellTyping::Act. In the table below clear and txinh carry a pick
// and an action of 0; the other names carry an action and a pick of 0.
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
  // These calls set state of the whole process, partly pointers to members of this object. Two
  // tools alive at once would therefore take it from each other, and the destructor has to undo
  // it.
  Platform::SetExecutablePath(executable_path_);
  Platform::SetMessages(&messages_);
  Platform::SetConfigurationExitCode(kConfigurationError);
  cmcGTex::SetGlobal(&text_table_);
  // The tool undoes nothing: naming each step would build the index of every page.
  main_.Steps.SetRecording(false);
}

indCommandLine::~indCommandLine() {
  // The members are destroyed after this body has run, so the global pointers to them are cleared
  // here while they still exist.
  cmcGTex::SetGlobal(nullptr);
  Platform::SetConfigurationExitCode(3);
  Platform::SetMessages(nullptr);
}

std::string indCommandLine::DefaultDataDir(const std::string& executable_path) {
  std::string dir = FolderOf(executable_path);
  // An overlay beside the program wins, as in a build folder. Otherwise /usr/bin leads to
  // /usr/bin/../share/qx48dn, which is returned without looking whether anything is there.
  if (FileExists(dir + "/QX48DN.OVL")) return dir;
  return dir + "/../share/qx48dn";
}

std::string indCommandLine::PrintingModulePath(const std::string& executable_path) {
  const std::string dir = FolderOf(executable_path);
  std::string beside = dir + "/" + PdfPrinterModule::kFileName;
  // A module beside the program comes first; the other choice is a folder fixed when the program
  // was built, relative to the program's own, and is not checked here.
  if (FileExists(beside)) return beside;
  return dir + "/" QX48DN_MODULE_DIR_FROM_BIN "/" + PdfPrinterModule::kFileName;
}

PdfPrinterModule::Factory indCommandLine::PdfPrinter(std::string& error) {
  const std::string path = PrintingModulePath(executable_path_);
  // The module is opened at the first use and kept in a member: the printer's code lives in it, so
  // it has to stay loaded as long as a printer exists.
  if (!printing_module_) printing_module_ = LoadedModule::Open(path, error);
  if (!printing_module_) return nullptr;
  const auto entry = reinterpret_cast<PdfPrinterModule::Entry>(
      printing_module_->Symbol(PdfPrinterModule::kEntryName, error));
  // The exported symbol is a function that returns the factory. Without the symbol the result is
  // null, which Print treats like a module that did not load.
  return entry ? entry() : nullptr;
}

std::vector<dstToolCommand> indCommandLine::Commands() {
  // Binds a member function to this object for a table row; the rows can be run only while the
  // object lives.
  const auto run = [this](int (indCommandLine::*command)(const Options&)) {
    return [this, command](const Options& options) { return (this->*command)(options); };
  };
  std::vector<dstToolCommand> commands = {
      {"check", "FILE", "check that FILE is a clone file this program can edit",
       run(&indCommandLine::Check)},
      {"new", "cps|mpt -o OUT", "write a new image of the model to OUT", run(&indCommandLine::New)},
      {"pages", "FILE [--maker]", "list the pages of FILE's tree: name, a tab, title",
       run(&indCommandLine::Pages)},
      {"cells", "FILE PAGE [--maker]", "list the cells of the page: CELLREF, a tab, its text",
       run(&indCommandLine::Cells)},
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
  // The exchange commands get the few operations they need from the tool as functions. They
  // capture this, so they too depend on the object's life.
  const indExchangeCommands::Tool exchange{
      [this](const Options& options) { Start(options); },
      [this](const std::string& problem) { return Usage(problem); },
      [this](const std::string& path) { return SaveImage(path); }, DistinctOut};
  // The families are appended in this order, which is the order of the usage text. It also decides
  // between rows of one name, since Run takes the first.
  for (const std::vector<dstToolCommand>& family :
       {indExchangeCommands::Commands(main_, exchange), indCloneCommandLine::Commands(*this),
        indFleetCommandLine::Commands(*this)})
    commands.insert(commands.end(), family.begin(), family.end());
  return commands;
}

std::string indCommandLine::UsageText() { return UsageText(Commands()); }

std::string indCommandLine::UsageText(const std::vector<dstToolCommand>& commands) {
  return kUsageLine + ToolCommandLines(commands) + FillPlaces(kNotes, {FailureExitStatuses()});
}

int indCommandLine::Usage(const std::string& problem) {
  // With an empty problem the usage text appears without a message above it.
  if (!problem.empty()) std::fprintf(stderr, "qx48dn-cli: %s\n", problem.c_str());
  std::fputs(UsageText().c_str(), stderr);
  return kUsageError;
}

bool indCommandLine::ParseOptions(const std::vector<std::string>& args, Options& options) {
  // Options are recognized before and after the command alike. If one is given twice, the later
  // value replaces the earlier.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--cancel") {
      options.cancel = true;
    } else if (a == "-o" || a == "--data" || a == "--sheet") {
      // The next argument becomes the value whatever it looks like; false is returned only when
      // there is none.
      if (i + 1 >= args.size()) return false;
      (a == "-o" ? options.out : a == "--data" ? options.data_dir : options.sheet) = args[++i];
    } else if (options.command.empty()) {
      // The first argument not recognized above is the command, so an option such as --port placed
      // before the command would be taken for its name.
      options.command = a;
    } else {
      // Options of single commands, such as --maker or --port, are not known here; they stay among
      // the operands for the command to sort out.
      options.operands.push_back(a);
    }
  }
  return true;
}

void indCommandLine::Start(const Options& options) {
  // The order matters: the data folder and the overlay's name must be set before CheckDataFolder
  // reads from them.
  main_.DataDir = options.data_dir.empty() ? DefaultDataDir(executable_path_) : options.data_dir;
  text_table_.SetFileName(main_.DataDir + "/QX48DN.OVL");
  messages_.SetConfirm(!options.cancel);
  CheckDataFolder();
  UseFrequencyPlan();
}

// The window's frequency plan judges the tool's images too; the tool only
// reads the settings.
void indCommandLine::UseFrequencyPlan() {
  const indEnviron settings(indEnviron::kMutexName, indEnviron::kUserKey, QSize(),
                            indEnviron::Access::ReadOnly);
  // A plan with a fault does not stop the command; the reason is printed and the work goes on.
  const std::string fault = main_.SetFrequencyPlan(settings.FrequencyPlan);
  if (!fault.empty())
    std::fprintf(stderr, "qx48dn-cli: the frequency plan of the settings is not used: %s\n",
                 fault.c_str());
}

void indCommandLine::CheckDataFolder() {
  // The overlay is checked before the templates, and this happens for each command that calls
  // Start, whichever texts it needs later.
  text_table_.RequireComplete();
  auto images = std::make_shared<dstInitialImages>();
  // Both models' templates are read whichever one the command will use, and main_ receives them
  // together once both are filled.
  for (const bool cps : {true, false}) {
    cmcEeprom& image = images->Of(cps);
    image.SetSize(cmcEeprom::kImageSize);
    main_.ReadInitialFile(cps, image);
  }
  main_.InitialImages = std::move(images);
}

// As the window starts: the model's template.
void indCommandLine::StartImage() { main_.StartWithTemplate(); }

// Zero means success; the commands return any other value unchanged as their exit status.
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
  // The version is answered before the command is looked at, so it needs none, and it wins over
  // --help.
  if (options.version) {
    std::printf("qx48dn-cli %s\n", kProgramVersion);
    return 0;
  }
  const std::vector<dstToolCommand> commands = Commands();
  std::vector<dstToolCommand> named;
  // Gathers all the rows of the command, since one command can have several forms: help prints
  // each of them, while running takes the first.
  std::copy_if(commands.begin(), commands.end(), std::back_inserter(named),
               [&options](const dstToolCommand& c) { return c.name == options.command; });
  if (options.help) {
    // COMMAND --help: that command's lines; otherwise every command's.
    std::fputs(named.empty() ? UsageText().c_str() : UsageText(named).c_str(), stdout);
    return 0;
  }
  if (options.command.empty()) return Usage("no command");
  if (named.empty()) return Usage("unknown command '" + options.command + "'");
  return named.front().run(options);
}

int indCommandLine::Check(const Options& options) {
  if (options.operands.size() != 1) return Usage("check takes one FILE");
  Start(options);
  // A scratch image to read into; the answer of the command is the result code, not the contents.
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
  // The model is set before the template is loaded, so that the reference image copied below
  // belongs to it.
  main_.Radio.ModelIsCps = model == "cps" ? 1 : 0;
  main_.Radio.PrefixOffset = 1;
  main_.LoadInitialFile();
  // SaveImage writes from main_, so the template has to become the current image first.
  main_.Radio.CurrentImage.Assign(main_.Radio.ReferenceImage);
  main_.MarkSaved();
  return SaveImage(options.out);
}

std::string indCommandLine::DrawnText(cmcCellObj cell) {
  indTextCanvas canvas;
  cmcCellCapsule capsule;
  // The capsule points at the parameter, which is a copy: whatever the handling changes in it does
  // not reach the caller's cell.
  capsule.Cell = &cell;
  capsule.Canvas = &canvas;
  main_.ActiveCell().HandleCell(capsule, false);
  // Line feeds are escaped to keep a cell on one line of the output, and a cell with a warning
  // gets " !" behind its text.
  return EscapeLineFeeds(canvas.TakeText(capsule.DisplayText)) + (capsule.Warning ? " !" : "");
}

indPageReference indCommandLine::References(bool maker) {
  // The model is taken from main_ at the time of the call, so an image has to be open before
  // references are made.
  return indPageReference(text_table_, main_.Radio.ModelIsCps != 0, maker);
}

int indCommandLine::Pages(const Options& options) {
  std::vector<std::string> operands = options.operands;
  // The flag is taken out first, so the count on the next line sees nothing but real operands,
  // wherever --maker stood.
  const bool maker = TakeFlag(operands, "--maker");
  if (operands.size() != 1) return Usage("pages takes one FILE");
  Start(options);
  if (int32_t result = OpenImage(operands[0])) return result;
  const indPageReference references = References(maker);
  for (const indPageIndex::Page& page : references.Pages().Pages())
    std::printf("%s\t%s\n", page.node.sheet.c_str(), Latin1ToUtf8(page.node.caption).c_str());
  return 0;
}

int indCommandLine::Cells(const Options& options) {
  std::vector<std::string> operands = options.operands;
  const bool maker = TakeFlag(operands, "--maker");
  if (operands.size() != 2) return Usage("cells takes FILE and a PAGE");
  Start(options);
  if (int32_t result = OpenImage(operands[0])) return result;
  const indPageReference references = References(maker);
  std::string error;
  const indPageIndex::Page* page = references.FindPage(operands[1], error);
  // A wrong page name shows up only after the image was read, because the tree that names the
  // pages depends on the image's model.
  if (!page) return Usage(error);
  for (const indPageReference::Named& named : references.Cells(*page)) {
    // The cell is looked up by its position in the page's table, and its text is drawn from the
    // open image.
    const cmcCellObj& cell = page->Table().Cell(named.pos.col, named.pos.row);
    std::printf("%s\t%s\n", named.reference.c_str(), DrawnText(cell).c_str());
  }
  return 0;
}

// The usage error of the first reference in the overlay's form that names no
// cell: these need no image, so they are checked before anything is read.
std::string indCommandLine::OverlayFormError(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    std::string error;
    // References in the page form pass through here unjudged; Resolve checks them once the image
    // is open.
    if (indPageReference::IsOverlayForm(text) && !indCellReference::Parse(text, error))
      return error;
  }
  return "";
}

bool indCommandLine::Resolve(const indPageReference& references,
                             const std::vector<std::string>& texts, std::vector<Target>& targets,
                             std::string& error) {
  for (const std::string& text : texts) {
    std::optional<Target> target = references.Parse(text, error);
    // The first reference that fails ends the work; the targets found until then stay in the list,
    // and the callers drop them by returning.
    if (!target) return false;
    // The targets keep the order of the texts, one for each, and Set relies on that when it pairs
    // them with its values by index.
    targets.push_back(*target);
  }
  return true;
}

// A reference as messages name it: the overlay's form as the tool writes it,
// a page's reference as it was given.
std::string indCommandLine::NameOf(const Target& target, const std::string& given) {
  return target.page ? given : indCellReference::Name(target.category, target.cell, target.row);
}

int indCommandLine::Get(const Options& options) {
  if (options.operands.size() < 2) return Usage("get takes FILE and at least one CELLREF");
  const std::vector<std::string> texts(options.operands.begin() + 1, options.operands.end());
  if (const std::string error = OverlayFormError(texts); !error.empty()) return Usage(error);
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  // The targets point into the pages of the references.
  const indPageReference references = References(true);
  std::vector<Target> targets;
  if (std::string error; !Resolve(references, texts, targets, error)) return Usage(error);
  // The texts are printed only after every reference was resolved, so a wrong one yields a usage
  // error and no partial output.
  for (const Target& target : targets) std::printf("%s\n", DrawnText(target.Cell()).c_str());
  return 0;
}

// The value or the action that the cell did not take, on standard error.
int indCommandLine::Refuse(const std::string& name, const std::string& given,
                           const indCellTyping::Refusal& refusal) {
  std::string line =
      name + " does not take " + given + "; it shows \"" + EscapeLineFeeds(refusal.shown) + "\"";
  if (!refusal.why.empty()) line += ": " + refusal.why;
  std::fprintf(stderr, "%s\n", indShownValue::Escaped(line).c_str());
  // The callers return this at once, before they reach SaveImage, so nothing is written after a
  // refusal.
  return indExchangeCommands::kDataError;
}

int indCommandLine::Set(const Options& options) {
  if (options.operands.empty()) return Usage("set takes FILE, -o OUT and CELLREF=TEXT assignments");
  if (!CheckOut(options, options.operands[0]))
    return Usage("set needs -o OUT, and OUT is not FILE");
  std::vector<std::string> texts;
  std::vector<std::string> values;
  for (size_t i = 1; i < options.operands.size(); ++i) {
    const std::string& a = options.operands[i];
    // The sign that ends the reference is looked for by the rules of references, since an escaped
    // \= belongs to a name.
    const size_t eq = indPageReference::AssignmentSign(a);
    if (eq == std::string::npos) return Usage("'" + a + "' is not CELLREF=TEXT");
    // For "A/B=12" the sign is at 3: the reference is "A/B" and the text "12". A text may be
    // empty, and further equals signs belong to it.
    texts.push_back(a.substr(0, eq));
    values.push_back(a.substr(eq + 1));
  }
  if (const std::string error = OverlayFormError(texts); !error.empty()) return Usage(error);
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  // The targets point into the pages of the references.
  const indPageReference references = References(true);
  std::vector<Target> targets;
  if (std::string error; !Resolve(references, texts, targets, error)) return Usage(error);
  indCellTyping typing(main_.ActiveCell());
  // The values are typed in the order given, each into the image as the earlier ones left it. The
  // first refusal ends the command.
  for (size_t i = 0; i < targets.size(); ++i) {
    cmcCellObj landed;
    if (const auto refused = typing.Type(targets[i].Cell(), values[i], landed))
      return Refuse(NameOf(targets[i], texts[i]), "\"" + indShownValue::Excerpt(values[i]) + "\"",
                    *refused);
  }
  return SaveImage(options.out);
}

int indCommandLine::Act(const Options& options) {
  if (options.operands.size() < 2) return Usage("act takes FILE, -o OUT, a CELLREF and actions");
  if (!CheckOut(options, options.operands[0]))
    return Usage("act needs -o OUT, and OUT is not FILE");
  const std::vector<std::string> texts = {options.operands[1]};
  if (const std::string error = OverlayFormError(texts); !error.empty()) return Usage(error);
  std::vector<std::pair<std::string, ActionName>> actions;
  for (size_t i = 2; i < options.operands.size(); ++i) {
    const std::string& a = options.operands[i];
    // Accepts "char:" and exactly one printable ASCII character: "char:A" has 6 characters and
    // gives the action 65. A blank is left out here; it has the action name space.
    if (a.size() == 6 && a.compare(0, 5, "char:") == 0 && a[5] > ' ' && a[5] < 127) {
      actions.emplace_back(a, ActionName{static_cast<unsigned char>(a[5]), 0});
      continue;
    }
    auto named = kActions.find(a);
    // All the actions are checked before the first is carried out, and before any file is read.
    if (named == kActions.end()) return Usage("unknown action '" + a + "'");
    actions.emplace_back(a, named->second);
  }
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  // The targets point into the pages of the references.
  const indPageReference references = References(true);
  std::vector<Target> targets;
  if (std::string error; !Resolve(references, texts, targets, error)) return Usage(error);
  indCellTyping typing(main_.ActiveCell());
  const Target& target = targets.front();
  // A working copy that is handed to each action in turn; an action can leave it standing for
  // another cell, and the next action then starts from there.
  cmcCellObj cell = target.Cell();
  for (const auto& [name, a] : actions) {
    // Compared with the cell the user named, so that a refusal after a move names the cell where
    // it happened and not the one on the command line.
    const bool moved =
        cell.Category != target.category || cell.CellId != target.cell || cell.Row != target.row;
    const std::string pressed = moved ? indCellReference::Name(cell.Category, cell.CellId, cell.Row)
                                      : NameOf(target, texts.front());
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
  // True means that no page conflicts and gives status 0 below; otherwise sheets holds the names
  // of the pages and the status is 1.
  const bool none = main_.CheckWarnings(&sheets);
  const indPageReference references = References(true);
  for (const std::string& sheet : sheets) {
    std::string ignored;
    const indPageIndex::Page* page = references.FindPage(sheet, ignored);
    // A sheet that cannot be found among the pages is still listed, with an empty title.
    const std::string title = page ? Latin1ToUtf8(page->node.caption) : std::string();
    std::printf("%s\t%s\n", sheet.c_str(), title.c_str());
  }
  return none ? 0 : 1;
}

int indCommandLine::Sheet(const Options& options) {
  if (options.operands.size() != 2) return Usage("sheet takes FILE and a sheet NAME");
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  std::string error;
  // The references last only for this statement, which suffices because the name is kept as a
  // string of its own. An empty name means that no page matched.
  const std::string name = References(true).SheetName(options.operands[1], error);
  if (name.empty()) return Usage(error);
  PrintSheet(name);
  return 0;
}

void indCommandLine::PrintSheet(const std::string& name) {
  cuiSheetCore sheet(text_table_, main_.ActiveCell(), name, nullptr, 0, 0);
  indTextCanvas canvas;
  // Show has to come first: it draws the cells on the canvas, and SheetText then asks text_of for
  // the text behind each drawn one. The clone command prints the radio's information sheet this
  // way too.
  sheet.Show(canvas, 100);
  const auto text_of = [&canvas](const cuiCellPainter::Drawn& drawn) {
    return canvas.TakeText(drawn.text);
  };
  std::fputs(SheetText(sheet, canvas, text_of).c_str(), stdout);
}

int indCommandLine::Print(const Options& options) {
  if (options.operands.size() != 1 || !CheckOut(options, options.operands[0]))
    return Usage("print takes FILE and -o OUT.pdf, and OUT is not FILE");
  Start(options);
  if (int32_t result = OpenImage(options.operands[0])) return result;
  std::string sheet;
  if (!options.sheet.empty()) {
    std::string error;
    // Accepts the page's title as well as its name; what follows needs the sheet name, from which
    // the overlay's style entry is formed.
    sheet = References(true).SheetName(options.sheet, error);
    if (sheet.empty()) return Usage(error);
  }
  cuiSheetStyle style;
  // Only a page asked for by name has its style read here, to refuse one that is marked as not
  // printed before the printing module is loaded.
  if (!sheet.empty()) style.Apply(text_table_.GetText(sheet + "_Style", 0));
  if (style.NoPrint) return Usage("the page '" + sheet + "' is not printed");
  std::string error;
  const PdfPrinterModule::Factory make_printer = PdfPrinter(error);
  if (!make_printer) {
    std::fprintf(stderr, "qx48dn-cli: the printing module cannot be loaded: %s\n", error.c_str());
    return kConfigurationError;
  }
  // The document is collected in memory, and OUT is written from it at the end, so a print that
  // fails halfway leaves an existing OUT as it was.
  std::string document;
  std::unique_ptr<cmcPrinter> printer = make_printer(options.out, document);
  if (!printer) return kCannotCreate;
  indPrintJob job(text_table_, main_.ActiveCell(), *printer, {},
                  indFileHandling::FileNamePart(main_.DisplayFileName()));
  if (sheet.empty()) {
    // The last argument leaves the maker-only pages out of a print of the whole tree.
    job.StartAll(TreeSheetNames(text_table_, "GI_Tree_Main", main_.Radio.ModelIsCps != 0, false));
    while (job.Running()) job.Step();
  } else {
    job.PrintCurrent(sheet);
  }
  // The printer ends here, before document is used. The job was made with it, so after this the
  // job is asked for its page count and nothing else.
  printer.reset();
  // Without a printed page there is nothing worth writing, and OUT stays untouched.
  if (job.PagesPrinted() == 0) return kCannotCreate;
  // OUT is replaced as a clone file is: whole, or not at all.
  const FileReplacement replaced = ReplaceFile(options.out, document);
  if (replaced != FileReplacement::Done) {
    // Kept before any other call can change errno, as it is reported as the system's reason.
    const int reason = errno;
    ReportFileError(cmcZcfFile::SaveResult(replaced), options.out, reason,
                    "GI_Sys_Printer_CannotStart");
    return kCannotCreate;
  }
  return 0;
}
