// The CSV reader and the import of a page on arbitrary table text, as Import
// page (a file) and Paste table (tab-separated text at a cell) take it, on
// every page of the tree that is a table, under both models. Nothing is
// fatal or crashes. A table read without a problem, and any table made of
// the text, writes and reads back as the same records. An import that is
// refused leaves the image byte for byte as it was and says so in exactly
// one message; one that is taken says nothing, and the page exported at once
// imports back without a change.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFindings.h"
#include "FuzzMessageBox.h"
#include "FuzzScratch.h"
#include "app/exchange/cmcCsv.h"
#include "app/exchange/indPageExchange.h"
#include "app/exchange/indPageTable.h"
#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"
#include "ui/cuiSheetTable.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows FieldsOf(const cmcCsv::Table& table) {
  Rows rows;
  for (const cmcCsv::Record& record : table.records) rows.push_back(record.fields);
  return rows;
}

// The rows written with the separator read back as the same rows, with the
// separator given and, written with commas, guessed as Import page guesses it.
void CheckReadsBack(const Rows& rows, char separator, const std::string& what) {
  for (char given : {separator, separator == ',' ? '\0' : separator}) {
    const cmcCsv::Table again = cmcCsv::Read(cmcCsv::Write(rows, separator), given);
    if (again.problem != cmcCsv::Problem::None || FieldsOf(again) != rows)
      Finding(what + " written with the separator '" + separator + "' does not read back" +
              (given == 0 ? " with the separator guessed" : ""));
  }
}

// Any table made of the text: records split at 0x1E, fields at 0x1F, with
// line ends as the reader gives them (a field holds line feeds, no CR).
Rows AnyTable(const std::string& text) {
  Rows rows(1, std::vector<std::string>(1));
  for (char c : text) {
    if (c == '\x1E')
      rows.emplace_back(1);
    else if (c == '\x1F')
      rows.back().emplace_back();
    else if (c != '\r')
      rows.back().back() += c;
  }
  return rows;
}

// Every way the reader can take the text: a table without a problem is the
// same table once written and read again; and so is any table.
void CheckRoundTrip(const std::string& text) {
  for (char separator : {'\0', ',', ';', '\t'}) {
    const cmcCsv::Table table = cmcCsv::Read(text, separator);
    if (table.problem != cmcCsv::Problem::None) continue;
    CheckReadsBack(FieldsOf(table), table.separator, "a table read");
  }
  for (char separator : {',', ';', '\t'}) CheckReadsBack(AnyTable(text), separator, "a table");
}

// A main controller on each model's initial image, and the pages of its tree
// that are tables.
struct Model {
  void Start(bool cps) {
    main.DataDir = QX_SOURCE_DATA_DIR;
    main.Radio.ModelIsCps = cps ? 1 : 0;
    main.LoadInitialFile();
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.MarkSaved();
    initial.Assign(main.Radio.CurrentImage);
    for (const indPageIndex::Page& page : main.PageIndex().Pages())
      if (indPageTable(page.Table()).IsTable())
        pages.push_back({page.node.sheet, page.Table().Columns(), page.Table().Rows()});
    if (pages.empty()) Finding("no page of the tree is a table");
  }
  void Restart() {
    main.Radio.CurrentImage.Assign(initial);
    main.MarkSaved();
    main.StartFreshHistory();
  }

  struct Page {
    std::string sheet;
    int32_t columns;
    int32_t rows;
  };

  indMain main;
  cmcEeprom initial;
  std::vector<Page> pages;
};

struct Fixture {
  Fixture() {
    FatalErrorsAreFindings();
    Platform::SetMessages(&boxes);
    table.SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table);
    models[0].Start(true);
    models[1].Start(false);
  }

  FuzzScratch scratch;
  FuzzMessageBox boxes;
  cmcGTex table;
  Model models[2];
};

const char* ResultName(indPageExchange::Result result) {
  switch (result) {
    case indPageExchange::Result::Done:
      return "taken";
    case indPageExchange::Result::NotATable:
      return "not a table";
    case indPageExchange::Result::FileError:
      return "a file error";
    default:
      return "refused";
  }
}

// The page exported as it stands imports back without changing a byte.
void CheckExportImportsBack(Fixture& fixture, indMain& main, const std::string& page) {
  indPageExchange exchange(main);
  cmcEeprom taken;
  taken.Assign(main.Radio.CurrentImage);
  const std::string exported = fixture.scratch.File("exported.csv");
  if (exchange.ExportPage(page, exported) != indPageExchange::Result::Done)
    Finding("page " + page + " could not be exported");
  fixture.boxes.Clear();
  const indPageExchange::Result back = exchange.ImportPage(page, exported);
  if (back != indPageExchange::Result::Done)
    Finding("page " + page + " exported did not import back: " + ResultName(back) + ", \"" +
            fixture.boxes.LastText() + "\"");
  for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a)
    if (taken.GetByte(a) != main.Radio.CurrentImage.GetByte(a))
      Finding("page " + page + " exported and imported back changed byte " + std::to_string(a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  FuzzedDataProvider in(data, size);
  Model& model = fixture.models[in.ConsumeBool() ? 0 : 1];
  const Model::Page& target =
      model.pages[in.ConsumeIntegralInRange<size_t>(0, model.pages.size() - 1)];
  const std::string& page = target.sheet;
  const bool paste = in.ConsumeIntegralInRange(0, 3) == 0;
  const cuiCellPos at{in.ConsumeIntegralInRange(0, target.columns - 1),
                      in.ConsumeIntegralInRange(0, target.rows - 1)};
  const std::string text = in.ConsumeRemainingBytesAsString();
  CheckRoundTrip(text);

  model.Restart();
  indMain& main = model.main;
  indPageExchange exchange(main);
  fixture.boxes.Clear();
  const indPageExchange::Result result =
      paste
          ? exchange.PasteText(page, text, at)
          : exchange.ImportPage(
                page, fixture.scratch.Write(
                          "table.csv", reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (result != indPageExchange::Result::Done) {
    if (!main.Radio.CurrentImage.Equals(model.initial))
      Finding(std::string("an import ") + ResultName(result) + " changed the image");
    if (fixture.boxes.Count() != 1)
      Finding(std::string("an import ") + ResultName(result) + " showed " +
              std::to_string(fixture.boxes.Count()) + " messages");
    return 0;
  }
  if (fixture.boxes.Count() != 0)
    Finding("an import taken showed \"" + fixture.boxes.LastText() + "\"");
  CheckExportImportsBack(fixture, main, page);
  return 0;
}
