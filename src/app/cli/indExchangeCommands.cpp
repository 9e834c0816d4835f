/*
 * Turns a table of five commands into runs that compare two radio images, write an image as text,
 * type such text back, or carry one list page to and from CSV. Each run starts the tool, builds a
 * fresh object and calls the chosen handler with the operands and OUT. Handlers check the operands
 * first, then open an image into the shared main_, and the exchange helpers work on what is loaded
 * there. Text results leave through WriteOutput, changed images through the tool's save, and the
 * handler's return value is the command's status.
 */
#include "app/cli/indExchangeCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/ToolInput.h"
#include "app/cli/ToolOperands.h"
#include "app/exchange/LineDiff.h"
#include "app/exchange/indImageCompare.h"
#include "app/exchange/indPageExchange.h"
#include "app/exchange/indPageTable.h"
#include "app/exchange/indRadioDump.h"
#include "app/indMain.h"
#include "app/shown/indPageReference.h"
#include "app/shown/indShownValue.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/ReplaceFile.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetTable.h"

namespace {
// The text on standard output for "-" (or no OUT), else in the file out,
// replaced whole; false (the reason on standard error) when it cannot be.
bool WriteOutput(const std::string& out, const std::string& text) {
  // An empty text counts as written, since 0 bytes asked for and 0 written are equal.
  if (out.empty() || out == "-")
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (ReplaceFile(out, text) == FileReplacement::Done) return true;
  // Copied at once, because later library calls may overwrite errno.
  const int reason = errno;
  std::fprintf(stderr, "qx48dn-cli: %s cannot be written: %s\n", out.c_str(),
               std::strerror(reason));
  return false;
}

// Joins the fields with tabs, each passed through EscapeLineFeeds first because a line feed ends
// the record: "P", "3", "x" become P, tab, 3, tab, x and one line feed.
std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields)
    line += (line.empty() ? "" : "\t") + EscapeLineFeeds(field);
  return line + "\n";
}
}  // namespace

// The returned closures outlive this call. They hold tool by value but main by reference, so main
// must live as long as the table is used.
std::vector<dstToolCommand> indExchangeCommands::Commands(indMain& main, const Tool& tool) {
  using Command = int (indExchangeCommands::*)(std::vector<std::string>, const std::string&);
  const auto run = [&main, tool](Command command) {
    return [&main, tool, command](const dstToolOptions& options) {
      // Start comes before the handler sees the operands, so a usage error is reported only once
      // it has returned.
      tool.start(options);
      indExchangeCommands exchange(main, tool);
      return (exchange.*command)(options.operands, options.out);
    };
  };
  return {
      {"diff", "A B [--bytes | --text] [-o OUT|-]",
       "list the cells whose texts differ, a line each, with --bytes also the bytes no cell "
       "shows; with --text the differing lines of the two dumps, in unified form",
       run(&indExchangeCommands::Diff)},
      {"dump", "FILE [-o OUT|-]",
       "write the whole image as text: every page and cell, a line each, and the bytes no "
       "cell gives",
       run(&indExchangeCommands::Dump)},
      {"apply", "BASE TEXT|- -o OUT [--model cps|mpt]",
       "type a dump's cells into BASE in the tree's order, write its bytes, save to OUT",
       run(&indExchangeCommands::Apply)},
      {"export", "FILE SHEET -o OUT.csv|-", "write the list page SHEET as a CSV table",
       run(&indExchangeCommands::Export)},
      {"import", "FILE SHEET IN.csv|- -o OUT",
       "type the CSV table into the page SHEET, save to OUT", run(&indExchangeCommands::Import)},
  };
}

int indExchangeCommands::Diff(std::vector<std::string> operands, const std::string& out) {
  const bool bytes = TakeFlag(operands, "--bytes");
  const bool text = TakeFlag(operands, "--text");
  if (operands.size() != 2) return tool_.usage("diff takes two files A and B");
  if (bytes && text) return tool_.usage("diff takes --bytes or --text, not both");
  // Standard output cannot overwrite an operand, so only a named OUT is compared with A and B.
  if (!out.empty() && out != "-" &&
      (!tool_.distinct(out, operands[0]) || !tool_.distinct(out, operands[1])))
    return tool_.usage("diff writes OUT, which is neither A nor B");
  if (main_.StartWithFile(operands[0]) != 0) return kCannotRead;
  // B gets a program core of its own, as both images must be loaded at the same time; it takes
  // over main_'s data folder before it opens the file.
  indMain other;
  other.UseDataFolderOf(main_);
  if (other.StartWithFile(operands[1]) != 0) return kCannotRead;
  if (text) return DiffTexts(other, operands, out);
  const dstImageComparison result = indPageExchange(main_).CompareWith(other.Radio, bytes);
  std::string lines;
  for (const dstImageComparison::Cell& cell : result.cells)
    lines += Line({cell.page, cell.row, cell.heading, cell.text_a, cell.text_b});
  const std::string unshown = cmcGTex::Global().GetText("GI_AppInd_Compare_Bytes", 0);
  for (const dstImageComparison::Bytes& run : result.unshown) {
    const indImageCompare::RunTexts texts = indImageCompare::DescribeRun(run, cmcGTex::Global());
    lines += Line({unshown, texts.address, texts.count, texts.bytes_a, texts.bytes_b});
  }
  // A failed write outranks the comparison: the caller gets kCannotCreate even when the images
  // differ.
  if (!WriteOutput(out, lines)) return kCannotCreate;
  return result.Same() ? 0 : kDiffer;
}

// Expects both images to be open already. The status comes from the diff text itself: no lines
// means 0, and OUT is then still written, empty.
int indExchangeCommands::DiffTexts(indMain& other, const std::vector<std::string>& names,
                                   const std::string& out) {
  const std::string a = indRadioDump(main_).Dump();
  const std::string b = indRadioDump(other).Dump();
  const std::string lines = UnifiedLineDiff(TextLines(a), TextLines(b), names[0], names[1]);
  if (!WriteOutput(out, lines)) return kCannotCreate;
  return lines.empty() ? 0 : kDiffer;
}

int indExchangeCommands::Dump(std::vector<std::string> operands, const std::string& out) {
  if (operands.size() != 1) return tool_.usage("dump takes one FILE and -o OUT or -o -");
  if (!out.empty() && out != "-" && !tool_.distinct(out, operands[0]))
    return tool_.usage("dump writes OUT, which is not FILE");
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  return WriteOutput(out, indRadioDump(main_).Dump()) ? 0 : kCannotCreate;
}

int indExchangeCommands::Apply(std::vector<std::string> operands, const std::string& out) {
  // No value at all means --model came without its argument; an empty string means the option was
  // not given.
  const std::optional<std::string> model = TakeOption(operands, "--model");
  if (!model) return tool_.usage("--model takes cps or mpt");
  if (!model->empty() && *model != "cps" && *model != "mpt")
    return tool_.usage("the model is cps or mpt");
  if (operands.size() != 2) return tool_.usage("apply takes BASE, a TEXT (or -) and -o OUT");
  const std::string& name = operands[1];
  if (out == "-" || !tool_.distinct(out, operands[0]) ||
      (name != "-" && !tool_.distinct(out, name)))
    return tool_.usage("apply needs -o OUT, and OUT is neither BASE nor TEXT");
  std::string text;
  // The text is read and parsed before BASE is opened, so an unusable text is refused without
  // loading an image.
  if (!ReadInput(name, text)) return kNoInput;
  indRadioText::Fault fault;
  const std::optional<indRadioText::Parsed> parsed = indRadioText::Parse(text, fault);
  if (!parsed) return RefuseLine(name, fault.line, fault.why);
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  const bool cps = main_.Radio.ModelIsCps != 0;
  const std::string base_model = cps ? "cps" : "mpt";
  // --model names the model of BASE, not that of the text. With an mpt text and a cps BASE,
  // "--model cps" lets the text through, while "--model mpt" or no option is refused. When the two
  // models agree the option is not consulted.
  if (parsed->cps != cps && *model != base_model)
    return RefuseLine(name, 1,
                      std::string("the text is of the model ") + (parsed->cps ? "cps" : "mpt") +
                          ", BASE of " + base_model + " (--model " + base_model +
                          " types it all the same)");
  // A refusal returns before the save, so OUT is written only after the whole text has been
  // accepted.
  if (const auto refused = indRadioDump(main_).Apply(*parsed))
    return RefuseLine(name, refused->line, refused->message);
  return tool_.save(out);
}

// Reports in the form name:line: reason, for example "-:12: ..." for standard input, and returns
// kDataError so that callers can return the call itself.
int indExchangeCommands::RefuseLine(const std::string& name, int line, const std::string& why) {
  std::fprintf(stderr, "%s:%d: %s\n", name == "-" ? "-" : name.c_str(), line,
               indShownValue::Escaped(why).c_str());
  return kDataError;
}

// Needs the image open, since the page is looked up for the loaded model. It replaces sheet with
// the resolved name, which the callers use from then on; 0 means go on.
int indExchangeCommands::CheckTablePage(std::string& sheet) {
  std::string error;
  sheet = indPageReference(cmcGTex::Global(), main_.Radio.ModelIsCps != 0, true)
              .SheetName(sheet, error);
  if (sheet.empty()) return tool_.usage(error);
  if (!indPageTable(cuiSheetTable(cmcGTex::Global(), sheet)).IsTable())
    return tool_.usage("the page '" + sheet + "' has no column headings: it is not a list page");
  return 0;
}

int indExchangeCommands::Export(std::vector<std::string> operands, const std::string& out) {
  // Taken out here to give a message of its own instead of a complaint about the operand count.
  if (TakeFlag(operands, "--bytes")) return tool_.usage("--bytes belongs to diff");
  if (operands.size() != 2) return tool_.usage("export takes FILE, a SHEET and -o OUT.csv");
  if (!tool_.distinct(out, operands[0]))
    return tool_.usage("export needs -o OUT, and OUT is not FILE");
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  if (int usage = CheckTablePage(operands[1])) return usage;
  if (out == "-") {
    const std::optional<std::string> table = indPageExchange(main_).PageText(operands[1], ',');
    // Without a table the right side is not evaluated, so nothing reaches standard output and the
    // status is kCannotCreate.
    return table && WriteOutput(out, *table) ? 0 : kCannotCreate;
  }
  const auto done = indPageExchange(main_).ExportPage(operands[1], out);
  return done == indPageExchange::Result::Done ? 0 : kCannotCreate;
}

int indExchangeCommands::Import(std::vector<std::string> operands, const std::string& out) {
  if (TakeFlag(operands, "--bytes")) return tool_.usage("--bytes belongs to diff");
  if (operands.size() != 3) return tool_.usage("import takes FILE, a SHEET, IN.csv and -o OUT");
  const bool from_input = operands[2] == "-";
  if (out == "-" || !tool_.distinct(out, operands[0]) ||
      (!from_input && !tool_.distinct(out, operands[2])))
    return tool_.usage("import needs -o OUT, and OUT is neither FILE nor IN.csv");
  std::string table;
  // Only standard input is read here, ahead of the image; a named file is left to ImportPage
  // below.
  if (from_input && !ReadInput("-", table)) return kNoInput;
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  if (int usage = CheckTablePage(operands[1])) return usage;
  indPageExchange exchange(main_);
  switch (from_input ? exchange.ImportTable(operands[1], table)
                     : exchange.ImportPage(operands[1], operands[2])) {
    case indPageExchange::Result::Done:
      return tool_.save(out);
    case indPageExchange::Result::Refused:
      return kDataError;
    // Any result other than Done or Refused counts as input that could not be had. Only Done
    // reaches the save.
    default:
      return kNoInput;
  }
}
