// The memory map walked field by field, in address order: each field with the
// cell that edits it, or the normalisation that derives it or takes it from
// the template. The cells are driven through the cell handler on the models'
// initial images, the way a sheet drives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/NormalizeImage.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "cells/CellNameTable.h"
#include "memmap/InitialImageTest.h"
#include "support/CloneFiles.h"
#include "support/MemoryMapFields.h"

namespace {

using namespace memory_map_fields;

// An owner other than the three markers is taken as a cell id and indexes the name table
// unchecked, so a new marker needs a case of its own here.
std::string OwnerName(int32_t owner) {
  switch (owner) {
    case kTemplate:
      return "template";
    case kNormalised:
      return "normalisation";
    case kCarried:
      return "carried";
    default:
      return kCellNames[owner];
  }
}

std::string Hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

std::string Describe(const Field& f) { return Hex(f.span.offset) + " " + OwnerName(f.owner); }

// The bits that no field of the map claims: the bytes outside every field,
// and the spare bits of the bytes whose other bits belong to fields.
BitMap UnownedBits() {
  // Collects the claimed bits and then inverts them: a byte whose fields claim 0x81 leaves 0x7E.
  // Carried fields are left out on purpose, so their bits count as unowned and have to survive
  // opening and saving.
  BitMap owned(cmcEeprom::kImageSize, 0);
  for (const Field& f : MemoryMap())
    if (f.owner != kCarried) Add(owned, f.span);
  for (uint8_t& bits : owned) bits = static_cast<uint8_t>(~bits);
  return owned;
}

TEST(MemoryMapTableTest, FieldsRunInAddressOrderAndShareNoBit) {
  BitMap claimed(cmcEeprom::kImageSize, 0);
  const Field* previous = nullptr;
  for (const Field& f : MemoryMap()) {
    ASSERT_GE(f.span.offset, 0);
    // End is the address after the field, so the last byte a field may take is 0x1398.
    ASSERT_LE(f.span.End(), 0x1399) << Describe(f);
    if (previous) {
      EXPECT_GE(f.span.offset, previous->span.offset) << Describe(f);
    }
    // Entries with the same span and bits are different owners of one field and may share it. Only
    // the entry directly before is looked at, so such entries have to stand together in the map.
    const bool shared = previous && previous->span.offset == f.span.offset &&
                        previous->span.size == f.span.size && previous->span.bits == f.span.bits;
    if (!shared)
      for (int32_t a = f.span.offset; a < f.span.End(); ++a) {
        // Fields may share a byte as long as their bits differ, which is why bits are collected
        // per address and not just addresses.
        EXPECT_EQ(claimed[a] & f.span.bits, 0) << Describe(f) << " at " << Hex(a);
        claimed[a] |= f.span.bits;
      }
    // An entry size of zero means that the field is no table. Otherwise the span must hold whole
    // entries, because the tests below divide by that size to find the last row.
    EXPECT_EQ(f.entry ? f.span.size % f.entry : 0, 0) << Describe(f);
    previous = &f;
  }
}

// One input as a sheet delivers it.
struct Probe {
  // The name appears in failure messages only. The text holds what was typed or, for a pick, the
  // dot pattern.
  const char* name;
  int32_t action;
  uint8_t input;
  std::string text;
};

// Each cell gets the same inputs, fitting or not. The values vary in size and form so that one of
// them is likely to differ from what a field holds, and the unfitting ones show that a refused
// input leaves other fields alone. The list is built on first use and then shared.
const std::vector<Probe>& Probes() {
  static const std::vector<Probe> probes = [] {
    std::vector<Probe> list = {{"Space", CA_Space, IK_None, ""},
                               {"Backspace", CA_Backspace, IK_None, ""},
                               {"dot pattern", 0, IK_Picked, std::string(152, '1')}};
    for (const char* typed : {"0", "1", "5", "21", "44", "150", "250", "950", "2010", "20202",
                              "-10.7", "146.5125", "88.5", "123", "Shop A", "%10OK"})
      list.push_back({typed, 0, IK_Typed, typed});
    return list;
  }();
  return probes;
}

class MemoryMapWalkTest : public InitialImageTest {
 protected:
  MemoryMapWalkTest() { UseProjectOverlay(); }

  // The model's initial image becomes the current, saved and initial image.
  void LoadModel(Models model) {
    // The model is set before loading, because the loader is given nothing but the radio to tell
    // the models apart.
    radio.ModelIsCps = model == kCps ? 1 : 0;
    LoadInitialImages(radio);
    radio.SavedImage.Assign(radio.ReferenceImage);
    initial_.Assign(radio.ReferenceImage);
  }
  // Resets the current image only; the reference and saved images stay as LoadModel left them.
  void Restart() { radio.CurrentImage.Assign(initial_); }

  // The input on the cell of the row, followed through the go-to requests and
  // repetitions it asks for.
  void Drive(const Field& f, int32_t row, const Probe& probe) {
    cmcCellCapsule capsule = CapsuleOf(f.category, f.owner, row);
    capsule.Grid = TestGrid();
    capsule.Action = probe.action;
    capsule.InputKind = probe.input;
    capsule.InputText = probe.text;
    // A request may lead on to another cell. What is written there is part of the same probe and
    // is measured against the same allowed bits.
    Repeat(Handle(capsule));
  }

  // Reports the first bit the probe changed outside the allowed ones; true
  // when it changed a bit of the field itself.
  bool Compare(const cmcEeprom& before, const Field& f, const BitMap& allowed,
               const std::string& what) {
    // Only the first stray address is reported, to keep one fault from flooding the output, but
    // the loop runs on because the field itself may lie further along.
    bool reached = false;
    bool stray = false;
    for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a) {
      const uint8_t changed = before.GetByte(a) ^ radio.CurrentImage.GetByte(a);
      // With 0x41 changed and 0x01 allowed, bit 0x40 is left over and counts as stray.
      if ((changed & ~allowed[a]) && !stray) {
        ADD_FAILURE() << what << ": " << Hex(a) << " changed by " << int(changed);
        stray = true;
      }
      const bool in_field = a >= f.span.offset && a < f.span.End();
      if (in_field && (changed & f.span.bits)) reached = true;
    }
    return reached;
  }

  // A copy outside the radio, so the handler and the normalisation, which work on the radio,
  // cannot alter what the tests compare with.
  cmcEeprom initial_;
};

// Results are gathered over the rows and probes of a field: one probe that changes it is enough,
// while a field marked as display only must not be changed by any of them.
TEST_F(MemoryMapWalkTest, EveryCellWritesOnlyItsFieldAndReachesIt) {
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    for (const Field& f : MemoryMap()) {
      if (f.owner < 0 || !Has(f.models, model)) continue;
      bool reached = false;
      for (int32_t row : f.rows) {
        const BitMap allowed = AllowedBits(f, row);
        for (const Probe& probe : Probes()) {
          Restart();
          // Some rows accept input only after another cell has been filled. The snapshot is taken
          // after that step, so its changes are not held against the probe.
          if (f.startCell) TypeInto(f.category, f.startCell, row, f.startText);
          cmcEeprom before;
          before.Assign(radio.CurrentImage);
          Drive(f, row, probe);
          const std::string what = (model == kCps ? "Cps " : "Mpt ") + Describe(f) + "[" +
                                   std::to_string(row) + "] " + probe.name;
          // Compare stands on the left so that it runs for each probe. The other way round, the
          // check for stray bits would be skipped once the field had been reached.
          reached = Compare(before, f, allowed, what) || reached;
        }
      }
      EXPECT_EQ(reached, !f.displayOnly) << (model == kCps ? "Cps " : "Mpt ") << Describe(f);
    }
  }
}

TEST_F(MemoryMapWalkTest, CellsOfOneModelShowItsTextAndEditNothingUnderTheOther) {
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    // The text names the other model: with Cps loaded, the fields that get past the filter below
    // belong to Mpt.
    const std::string text =
        cmcGTex::Global().GetText(model == kCps ? "GI_AppInd_MptOnly" : "GI_AppInd_CpsOnly", 0);
    for (const Field& f : MemoryMap()) {
      if (!f.modelOnly || Has(f.models, model)) continue;
      for (const Probe& probe : Probes()) {
        Restart();
        Drive(f, 0, probe);
        // The whole image is compared, since a refused input must not reach another field either.
        EXPECT_TRUE(radio.CurrentImage.Equals(initial_)) << Describe(f) << " " << probe.name;
      }
      EXPECT_EQ(DrawCell(f.category, f.owner).capsule.DisplayText, text) << Describe(f);
    }
  }
}

// The first address where the two images differ, or -1.
int32_t FirstDifference(const cmcEeprom& a, const cmcEeprom& b) {
  for (int32_t i = 0; i < cmcEeprom::kImageSize; ++i)
    if (a.GetByte(i) != b.GetByte(i)) return i;
  return -1;
}

// Inverts each bit of the span's mask, so the damaged field differs from its old content whatever
// it held, and bits of other fields in the same bytes stay as they are.
void Flip(cmcEeprom& image, const Span& span) {
  for (int32_t a = span.offset; a < span.End(); ++a)
    image.SetByte(a, static_cast<uint8_t>(image.GetByte(a) ^ span.bits));
}

// One field is damaged at a time, and then the whole image must equal the initial one. This also
// demands that normalising leaves the rest of an initial image unchanged.
TEST_F(MemoryMapWalkTest, NormalisationRestoresTheFieldsItKeeps) {
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    for (const Field& f : MemoryMap()) {
      if (!Has(f.kept, model)) continue;
      Restart();
      Flip(radio.CurrentImage, f.span);
      NormalizeImage(radio);
      EXPECT_EQ(FirstDifference(radio.CurrentImage, initial_), -1)
          << (model == kCps ? "Cps " : "Mpt ") << Describe(f);
    }
  }
}

TEST_F(MemoryMapWalkTest, UnusedRowsOfCountedListsComeFromTheTemplate) {
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    // A list appears once for each of its cells, with the same offset. Remembering the last offset
    // tests it once, and the reset for each model lets the first list be tested again.
    int32_t last_list = -1;
    for (const Field& f : MemoryMap()) {
      if (f.countByte < 0 || f.span.offset == last_list) continue;
      last_list = f.span.offset;
      Restart();
      const int32_t used = initial_.GetByte(f.countByte);
      // Damages the list from the first unused row to its end: with 2 rows used and entries of 6
      // bytes, it starts 12 bytes in. The count must not exceed the number of rows, or the size
      // would turn negative.
      Flip(radio.CurrentImage, {f.span.offset + used * f.entry, f.span.size - used * f.entry});
      NormalizeImage(radio);
      EXPECT_EQ(FirstDifference(radio.CurrentImage, initial_), -1)
          << (model == kCps ? "Cps " : "Mpt ") << Describe(f);
    }
  }
}

// A derived field after its source was set through the source's cell and the
// image was normalised.
struct Derivation {
  const char* name;
  uint32_t category;
  int32_t cell;
  int32_t row;
  const char* typed;  // null: the item of the value picked is chosen
  int32_t picked;
  Span derived;
  std::vector<uint8_t> expected;
};

// The rows count from zero. A frequency typed in row 4 is expected as 4 and a number in row 6 as
// 6, but the query picked in row 1 is expected as 2.
const Derivation kDerivations[] = {
    {"PllReference", CT_Null, CL_Maker_PLLReference, 0, nullptr, 1, {0x0013, 2}, {0x39, 0x3F}},
    {"CounterNv", CT_Null, CL_TE_NV, 0, "10", 0, {0x1022, 2}, {0x06, 0x1F}},
    {"LineSpeed",
     CT_Null,
     CL_Map27_ConnectionSpeed,
     0,
     nullptr,
     1200,
     {0x10D6, 4},
     {0, 0, 0x0D, 0x48}},
    {"TimerT3", CT_Null, CL_Map27_T3, 0, "2000", 0, {0x10E2, 4}, {0, 0, 0x1B, 0x58}},
    {"FirstChannel", CT_Conv, CL_PersConv_FreqRx, 4, "146.5125", 0, {0x0097, 1}, {4}},
    {"FirstDirectoryNumber", CT_DirM, CL_DirM_Number, 6, "123", 0, {0x0098, 1}, {6}},
    {"QueryStatusCall", CT_StCall, CL_CallSC_Query, 1, nullptr, 0, {0x0099, 1}, {2}},
};

TEST_F(MemoryMapWalkTest, DerivedFieldsFollowTheirSourcesOnNormalisation) {
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    for (const Derivation& d : kDerivations) {
      Restart();
      if (d.typed)
        TypeInto(d.category, d.cell, d.row, d.typed);
      else
        PickIn(d.category, d.cell, d.row, d.picked);
      // The derived bytes are read only after this call, since it is the normalisation that brings
      // them in line with the source the cell has just written.
      NormalizeImage(radio);
      std::vector<uint8_t> derived(d.derived.size);
      radio.CurrentImage.GetBlock(d.derived.offset, derived.data(), d.derived.size);
      EXPECT_EQ(derived, d.expected) << (model == kCps ? "Cps " : "Mpt ") << d.name;
    }
  }
}

// A row operation or a text typed on the last row of each list table; with
// neither, the normalisation, which restores the bytes no record covers.
struct ListEnd {
  uint32_t category;
  int32_t cell;
  int32_t action;
  const char* typed;
};

// The action has to be one that changes the last row of its list. Status calls ignore a deletion,
// so a text is typed there, and channels use the normalisation because the last bytes of their
// entries lie outside the record.
const ListEnd kListEnds[] = {
    {CT_CRange_I, CL_Person_CRangeInd_Min, CA_Delete, nullptr},
    {CT_CRange_G, CL_Person_CRangeGrp_Min, CA_Delete, nullptr},
    {CT_5Digit, CL_Pers5digit_chars, CA_Delete, nullptr},
    {CT_SelGrp, CL_SelGrp_Text, CA_Delete, nullptr},
    {CT_DirM, CL_DirM_Text, CA_Delete, nullptr},
    {CT_StCall, CL_CallSC_Text, 0, "ZZZZZZZZZZZZ"},
    {CT_Groups, CL_CallGroup_Number, CA_Delete, nullptr},
    {CT_HuntCh, CL_HuntNCh, CA_Delete, nullptr},
    {CT_PrefNdd, CL_Ndd_Length, CA_Delete, nullptr},
    {CT_Aad, CL_Aad_Type, CA_Delete, nullptr},
    {CT_BlockFreq, CL_NetBlock_FreqCH, CA_Delete, nullptr},
    {CT_Conv, CL_PersConv_FreqRx, 0, nullptr},
    {CT_Scrm, CL_Scrm_Code, CA_CarryUp, nullptr},
    {CT_Dtmf, CL_DtmfCode, CA_Delete, nullptr},
    {CT_CEdit, CL_Pcg, CA_Delete, nullptr},
};

const Field& TableOf(uint32_t category) {
  for (const Field& f : MemoryMap())
    if (f.category == category && f.entry) return f;
  // Stands in for a category without a table and makes the check of the entry size in the test
  // fail. Being static, it stays valid behind the returned reference.
  static const Field none{{0, 0}, kCarried};
  return none;
}

// The field that begins next after the end of the table.
const Field* FieldAfter(const Field& table) {
  // Takes the first match, which is the nearest field only because the map runs in address order.
  for (const Field& f : MemoryMap())
    if (f.span.offset >= table.span.End()) return &f;
  return nullptr;
}

// Pins the end of each table from both sides: the operation on the last row has to change the
// table's final byte, and must change nothing outside the table but its count.
TEST_F(MemoryMapWalkTest, ListTablesEndWhereTheNextFieldBegins) {
  LoadModel(kMpt);
  for (const ListEnd& list : kListEnds) {
    const Field& table = TableOf(list.category);
    ASSERT_GT(table.entry, 0) << kCategoryNames[list.category];
    // For channels, 576 bytes in entries of 18 make 32 rows, so the last is row 31.
    const int32_t last = table.span.size / table.entry - 1;
    const int32_t last_entry = table.span.End() - table.entry;
    Restart();
    // Marks the list as full. With a smaller count the last row would be beyond it, and a deletion
    // there would be refused.
    if (table.countByte >= 0)
      radio.CurrentImage.SetByte(table.countByte, static_cast<uint8_t>(last + 1));
    const bool normalise = !list.action && !list.typed;
    // Makes the last row differ from the template, so that resetting it shows. For the
    // normalisation only the final byte is damaged, as the rest of the entry belongs to the
    // record.
    Flip(radio.CurrentImage,
         normalise ? Span{table.span.End() - 1, 1} : Span{last_entry, table.entry});
    // Done before the snapshot, so these bytes count as changed only if the operation itself
    // touches them.
    Flip(radio.CurrentImage, {table.span.End(), table.entry});  // would a longer table take these?
    cmcEeprom before;
    before.Assign(radio.CurrentImage);
    if (normalise)
      NormalizeImage(radio);
    else if (list.typed)
      TypeInto(list.category, list.cell, last, list.typed);
    else
      KeyOn(list.category, list.cell, last, list.action);

    const std::string what = std::string(kCategoryNames[list.category]) + " ending at " +
                             Hex(table.span.End() - 1) + ", next field at " +
                             (FieldAfter(table) ? Hex(FieldAfter(table)->span.offset) : "none");
    auto changed = [&](int32_t a) { return before.GetByte(a) != radio.CurrentImage.GetByte(a); };
    EXPECT_TRUE(changed(table.span.End() - 1)) << what;
    int32_t outside = -1;
    for (int32_t a = 0; a < cmcEeprom::kImageSize && outside < 0; ++a) {
      // The count may change because a deletion lowers it. A list without a count has a negative
      // countByte, which no address equals.
      const bool inside = (a >= table.span.offset && a < table.span.End()) || a == table.countByte;
      if (!inside && changed(a)) outside = a;
    }
    EXPECT_EQ(outside, -1) << what << ": " << Hex(outside) << " changed";
  }
}

TEST_F(MemoryMapWalkTest, OpeningAndSavingKeepsEveryBitThatNoFieldClaims) {
  const BitMap unowned = UnownedBits();
  for (Models model : {kCps, kMpt}) {
    LoadModel(model);
    cmcEeprom varied;
    varied.Assign(initial_);
    for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a) {
      // A byte without owner gets a change between 1 and 255, so it is sure to differ: address 0
      // gets 12 and address 1 gets 49. In a partly claimed byte just the spare bits are flipped,
      // and a fully claimed byte stays as it is, which keeps the fields valid for opening.
      const uint8_t change =
          unowned[a] == 0xFF ? static_cast<uint8_t>((a * 37 + 11) % 255 + 1) : unowned[a];
      varied.SetByte(a, static_cast<uint8_t>(varied.GetByte(a) ^ change));
    }
    WriteCloneFile(temp.File("varied.zcf"), varied);

    // A separate program object with its own radio opens the file, so nothing can reach the saved
    // file from the fixture's image.
    indMain main;
    main.DataDir = QX_SOURCE_DATA_DIR;
    main.Radio.ModelIsCps = radio.ModelIsCps;
    main.LoadInitialFile();
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    // The image is marked as saved before the file is opened over it, so no unsaved change stands
    // in the way.
    main.MarkSaved();
    indFileHandling files(main, nullptr, nullptr);
    ASSERT_EQ(files.OpenFile(temp.File("varied.zcf")), 0);
    ASSERT_EQ(files.SaveFile(temp.File("saved.zcf")), 0);
    cmcEeprom saved;
    ReadCloneFile(temp.File("saved.zcf"), saved);
    // Only unowned bits are compared, because opening and saving may normalise the bits that
    // belong to fields.
    for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a)
      EXPECT_EQ((saved.GetByte(a) ^ varied.GetByte(a)) & unowned[a], 0)
          << (model == kCps ? "Cps " : "Mpt ") << Hex(a);
  }
}

}  // namespace
