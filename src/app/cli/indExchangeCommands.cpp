#include "app/cli/indExchangeCommands.h"

#include <cstdio>

#include "app/exchange/indImageCompare.h"
#include "app/exchange/indPageExchange.h"
#include "app/exchange/indPageTable.h"
#include "app/indMain.h"
#include "app/shown/indPageReference.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetTable.h"

namespace {
// Whether operands held flag; it is taken out of them.
bool TakeFlag(std::vector<std::string>& operands, const std::string& flag) {
  const auto at = std::find(operands.begin(), operands.end(), flag);
  if (at == operands.end()) return false;
  operands.erase(at);
  return true;
}

void PrintLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields)
    line += (line.empty() ? "" : "\t") + EscapeLineFeeds(field);
  std::printf("%s\n", line.c_str());
}
}  // namespace

std::vector<dstToolCommand> indExchangeCommands::Commands(indMain& main, const Tool& tool) {
  using Command = int (indExchangeCommands::*)(std::vector<std::string>, const std::string&);
  const auto run = [&main, tool](Command command) {
    return [&main, tool, command](const dstToolOptions& options) {
      tool.start(options);
      indExchangeCommands exchange(main, tool);
      return (exchange.*command)(options.operands, options.out);
    };
  };
  return {
      {"diff", "A B [--bytes]",
       "list the cells whose texts differ, a line each, with --bytes also the bytes no cell shows",
       run(&indExchangeCommands::Diff)},
      {"export", "FILE SHEET -o OUT.csv", "write the list page SHEET as a CSV table",
       run(&indExchangeCommands::Export)},
      {"import", "FILE SHEET IN.csv -o OUT", "type the CSV table into the page SHEET, save to OUT",
       run(&indExchangeCommands::Import)},
  };
}

int indExchangeCommands::Diff(std::vector<std::string> operands, const std::string& out) {
  const bool bytes = TakeFlag(operands, "--bytes");
  if (!out.empty()) return tool_.usage("diff takes no -o");
  if (operands.size() != 2) return tool_.usage("diff takes two files A and B");
  if (main_.StartWithFile(operands[0]) != 0) return kCannotRead;
  indMain other;
  other.DataDir = main_.DataDir;
  if (other.StartWithFile(operands[1]) != 0) return kCannotRead;
  const dstImageComparison result = indPageExchange(main_).CompareWith(other.Radio, bytes);
  for (const dstImageComparison::Cell& cell : result.cells)
    PrintLine({cell.page, cell.row, cell.heading, cell.text_a, cell.text_b});
  const std::string unshown = cmcGTex::Global().GetText("GI_AppInd_Compare_Bytes", 0);
  for (const dstImageComparison::Bytes& run : result.unshown) {
    const indImageCompare::RunTexts texts = indImageCompare::DescribeRun(run, cmcGTex::Global());
    PrintLine({unshown, texts.address, texts.count, texts.bytes_a, texts.bytes_b});
  }
  return result.Same() ? 0 : kDiffer;
}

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
  if (TakeFlag(operands, "--bytes")) return tool_.usage("--bytes belongs to diff");
  if (operands.size() != 2) return tool_.usage("export takes FILE, a SHEET and -o OUT.csv");
  if (!tool_.distinct(out, operands[0]))
    return tool_.usage("export needs -o OUT, and OUT is not FILE");
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  if (int usage = CheckTablePage(operands[1])) return usage;
  const auto done = indPageExchange(main_).ExportPage(operands[1], out);
  return done == indPageExchange::Result::Done ? 0 : kCannotCreate;
}

int indExchangeCommands::Import(std::vector<std::string> operands, const std::string& out) {
  if (TakeFlag(operands, "--bytes")) return tool_.usage("--bytes belongs to diff");
  if (operands.size() != 3) return tool_.usage("import takes FILE, a SHEET, IN.csv and -o OUT");
  if (!tool_.distinct(out, operands[0]) || !tool_.distinct(out, operands[2]))
    return tool_.usage("import needs -o OUT, and OUT is neither FILE nor IN.csv");
  if (int32_t result = main_.StartWithFile(operands[0])) return result;
  if (int usage = CheckTablePage(operands[1])) return usage;
  switch (indPageExchange(main_).ImportPage(operands[1], operands[2])) {
    case indPageExchange::Result::Done:
      return tool_.save(out);
    case indPageExchange::Result::Refused:
      return kDataError;
    default:
      return kNoInput;
  }
}
