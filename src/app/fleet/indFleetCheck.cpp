/*
 * Uses the one image in main_ as a workbench: Check resets it to the normalised base for each row,
 * Type applies the row and copies the outcome into a radio, and Warned and OwnIdent then read what
 * Type left there. They must therefore run before the next row's reset. The image found at the
 * start is put back after the last row.
 */
#include "app/fleet/indFleetCheck.h"

#include <algorithm>

#include "app/exchange/indRadioDump.h"
#include "app/exchange/indRadioText.h"
#include "app/fleet/indFleetTable.h"
#include "app/indMain.h"
#include "app/shown/indCellTexts.h"
#include "app/shown/indPageReference.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"

namespace {
// The cells that show the radio's own address in each model's numbering.
const std::vector<std::string> kCpsIdentCells = {"CL_Person_OwnPrefix", "CL_Person_OwnNumber_Cps"};
// OwnIdent joins the cell texts in the order of these lists.
const std::vector<std::string> kMptIdentCells = {"CL_Person_OwnPrefix", "CL_Person_FleetInd",
                                                 "CL_Person_OwnNumber_Mpt"};

std::string Row(const dstFleetRadio& radio) {
  return "line " + std::to_string(radio.line) + " (" + radio.name + ")";
}

// The rows before the one at index with the same key: a problem naming the
// first of them, in the column heading.
void Collide(const std::vector<std::string>& keys, const std::vector<dstFleetRadio>& radios,
             size_t index, const std::string& what, const std::string& heading,
             std::vector<indFleetCheck::Problem>& problems) {
  // An empty key never collides: it stands for a row without a serial or a refused row whose ident
  // was not read. The search ends at the first match, so three rows with one serial give two
  // problems, both naming the first row.
  const std::string& key = keys[index];
  if (key.empty()) return;
  for (size_t other = 0; other < index; ++other) {
    if (keys[other] != key) continue;
    std::string why = radios[index].name + " has the same " + what + " as ";
    why += Row(radios[other]);
    why += ": ";
    why += key;
    problems.push_back({{radios[index].line, 0, heading, why}, false});
    return;
  }
}
}  // namespace

int indFleetCheck::Result::Status() const {
  int status = 0;
  // The larger code wins because kRefused is above kWarned: a warning (1) and a refusal (65) give
  // 65.
  for (const Problem& problem : problems)
    status = std::max(status, problem.warning ? kWarned : kRefused);
  return status;
}

indFleetCheck::Result indFleetCheck::CheckText(const std::string& text,
                                               const indPageReference& references) {
  std::vector<dstTableRefusal> faults;
  const indFleetTable table = indFleetTable::Read(text, references, faults);
  if (faults.empty()) return Check(table);
  Result result;
  for (dstTableRefusal& fault : faults) result.problems.push_back({std::move(fault), false});
  return result;
}

indFleetCheck::Result indFleetCheck::Check(const indFleetTable& table) {
  cmcEeprom base;
  // The copy is taken before normalising, so that the restore at the end brings back the image
  // exactly as it was.
  base.Assign(main_.Radio.CurrentImage);
  // The base as a save or a clone write sends it, as `warnings` checks it.
  main_.NormalizeLeavingImage();
  // Pages that conflict on the base already are left out of each row's warnings.
  const std::vector<std::string> base_warned = Warned();
  cmcEeprom normal_base;
  normal_base.Assign(main_.Radio.CurrentImage);

  Result result;
  std::vector<std::string> idents, serials, names;
  for (size_t r = 0; r < table.Rows().size(); ++r) {
    // Without this reset a row would inherit the values typed for the row before it.
    main_.Radio.CurrentImage.Assign(normal_base);
    const size_t before = result.problems.size();
    result.radios.push_back(Type(table, r, result.problems));
    const dstFleetRadio& radio = result.radios.back();
    // Type reports a refusal only by adding a problem, so an unchanged count means the whole row
    // was applied. A refused row's image may be half typed, so it is neither checked for conflicts
    // nor asked for its ident.
    const bool typed = result.problems.size() == before;
    std::vector<std::string> warned;
    if (typed)
      for (const std::string& sheet : Warned())
        if (std::find(base_warned.begin(), base_warned.end(), sheet) == base_warned.end())
          warned.push_back(sheet);
    if (!warned.empty())
      result.problems.push_back(
          {{radio.line, 0, "", radio.name + " makes these pages conflict: " + PageTitles(warned)},
           true});
    // A refused row still adds an entry, which keeps the three key lists and result.radios on the
    // same index, as Collide needs.
    idents.push_back(typed ? OwnIdent() : std::string());
    serials.push_back(radio.serial);
    names.push_back(radio.name);
    Collide(names, result.radios, r, "name", table.NameHeading(), result.problems);
    Collide(serials, result.radios, r, "serial", table.SerialHeading(), result.problems);
    Collide(idents, result.radios, r, "own ident", "", result.problems);
  }
  main_.Radio.CurrentImage.Assign(base);
  return result;
}

dstFleetRadio indFleetCheck::Type(const indFleetTable& table, size_t row,
                                  std::vector<Problem>& problems) {
  const indFleetTable::Row& values = table.Rows()[row];
  indRadioText::Parsed text;
  text.cps = main_.Radio.ModelIsCps != 0;
  for (size_t c = 0; c < table.Columns().size(); ++c) {
    // An empty field leaves the base's value in place.
    if (values.values[c].empty()) continue;
    const indFleetTable::Column& column = table.Columns()[c];
    // The line of a text's cell is the column here: a refusal names it.
    text.cells.push_back({column.column, column.heading, column.ref, values.values[c]});
  }
  // The refusal's line is the column number put in above: a refusal at 4 is looked up as column 4
  // to get its heading. A number that matches no column gets an empty heading.
  if (const auto refused = indRadioDump(main_).Apply(text)) {
    const auto column =
        std::find_if(table.Columns().begin(), table.Columns().end(),
                     [&](const indFleetTable::Column& c) { return c.column == refused->line; });
    problems.push_back({{values.line, refused->line,
                         column == table.Columns().end() ? "" : column->heading, refused->message},
                        false});
  } else {
    // Saving normalises the applied image once more.
    main_.NormalizeLeavingImage();
  }
  dstFleetRadio radio{values.line, values.name, values.serial, {}};
  radio.image.Assign(main_.Radio.CurrentImage);
  return radio;
}

std::vector<std::string> indFleetCheck::Warned() {
  std::vector<std::string> sheets;
  main_.CheckWarnings(&sheets);
  return sheets;
}

std::string indFleetCheck::PageTitles(const std::vector<std::string>& sheets) const {
  // The maker's pages are included whatever main_'s mode, so that a conflict on one of them finds
  // its title too.
  const indPageReference references(cmcGTex::Global(), main_.Radio.ModelIsCps != 0, true);
  std::string titles;
  for (const std::string& sheet : sheets) {
    std::string ignored;
    const indPageIndex::Page* page = references.FindPage(sheet, ignored);
    // The caption is converted from Latin-1; a sheet without a page is listed under its sheet
    // name.
    titles += (titles.empty() ? "" : ", ") + (page ? Latin1ToUtf8(page->node.caption) : sheet);
  }
  return titles;
}

std::string indFleetCheck::OwnIdent() {
  const bool cps = main_.Radio.ModelIsCps != 0;
  const indPageReference references(cmcGTex::Global(), cps, true);
  indCellTexts texts(main_.Radio);
  std::string ident;
  for (const std::string& name : cps ? kCpsIdentCells : kMptIdentCells) {
    std::string error;
    const std::optional<indPageReference::Target> target = references.Parse(name, error);
    // The blank between the parts keeps different idents apart: "1" and "23" give "1 23", "12" and
    // "3" give "12 3". A cell the model's pages do not resolve is passed over.
    if (target) ident += (ident.empty() ? "" : " ") + texts.Text(target->Cell());
  }
  return ident;
}
