// A base configuration put onto radios in service: each radio keeps the
// cells of its kept pages (its own identity unless told otherwise), its maker
// settings and the bytes no typed cell shows, and takes the base's values on
// every other page, as the radio's text of each shows them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/exchange/indRadioDump.h"
#include "app/exchange/indRadioText.h"
#include "app/fleet/indFleetMerge.h"
#include "app/indMain.h"
#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/TestPlatform.h"

namespace {

// The build supplies this directory; the initial files named in Models() are read from it.
const std::string kBinDir = QX_BIN_DIR;
// The leading bytes 0 to 127, compared as one block. Both 0x0030 and 0x0009 below lie inside it,
// so that comparison covers them too.
constexpr int32_t kMakerBytes = 128;
constexpr int32_t kUnshownByte = 0x1500;  // beyond every field of the memory map
constexpr int32_t kMakerAreaByte = 0x0030;
constexpr int32_t kTemplateByte = 0x0009;  // a save takes it from the initial file

// A byte of the own identity, the bits of it that the identity page edits.
struct IdentityByte {
  int32_t offset;
  uint8_t mask;
};

// The lines in base and radios have the form "Page title/Cell = value" and are typed in through
// the text parser. name selects the model wherever it is compared with "cps".
struct ModelCase {
  const char* name;
  const char* initial;
  const char* own_page;    // its title
  const char* calls_page;  // the sheet of another page to keep
  std::vector<std::string> base;
  std::vector<std::vector<std::string>> radios;
  std::vector<IdentityByte> identity;
};

// Tests rely on the order and on there being two entries: Models()[1] is taken as mpt, and 1 - m
// as the other model. The values are chosen so that base and radio differ on the own identity,
// call message and maker pages; with equal values a merge that did nothing would pass.
const std::vector<ModelCase>& Models() {
  static const std::vector<ModelCase> models = {
      {"cps",
       "/QX48DN_CPS.ZCF",
       "Own identity",
       "GI_Page_CallOption",
       {"Own identity/Own ident = 20222", "Call options/Despatcher = 20250",
        "Call options/Direct despatcher call = Yes", "Call messages/Call back = Base call",
        "Receiver and synthesiser/Attack = 120"},
       {{"Own identity/Own prefix = 210", "Own identity/Own ident = 20345",
         "Own identity/RF power selection = Low", "Call options/Call back = Disable",
         "Call options/Despatcher = 20299", "Call messages/Call back = Ring me",
         "Receiver and synthesiser/Attack = 100"},
        {"Own identity/Own prefix = 327", "Own identity/Own ident = 20301",
         "Own identity/RF power selection = Middle", "Call options/Status selection = Disable",
         "Call messages/Call back = Call me", "Receiver and synthesiser/Release = 90"}},
       {{0xD2C, 0xFF},
        {0xD2D, 0xFF},
        {0xD2E, 0xFF},
        {0x10F1, 0xFF},
        {0x10F2, 0xFF},
        {0x1090, 0x03}}},
      {"mpt",
       "/QX48DN_MPT.ZCF",
       "Own identity and fleets",
       "GI_Page_CallOption",
       {"Own identity and fleets/Own fleet and member = 222", "Call options/Call back = Disable",
        "Call messages/Call back = Base call", "Receiver and synthesiser/Attack = 120"},
       {{"Own identity and fleets/Own prefix = 230",
         "Own identity and fleets/Own fleet and member = 245",
         "Own identity and fleets/Highest member = 500",
         "Own identity and fleets/RF power selection = Middle",
         "Call options/Status selection = Disable", "Call messages/Call back = Ring me",
         "Receiver and synthesiser/Attack = 90"},
        {"Own identity and fleets/Own prefix = 301",
         "Own identity and fleets/Own fleet and member = 230",
         "Own identity and fleets/Highest member#2 = 950",
         "Own identity and fleets/RF power selection = Low", "Call messages/Call back = Call me",
         "Receiver and synthesiser/Release = 90"}},
       {{0xD2C, 0xFF},
        {0xD2D, 0xFF},
        {0xD2E, 0xFF},
        {0xDBA, 0xFF},
        {0xDBB, 0xFF},
        {0xDBC, 0xFF},
        {0xDBD, 0xFF},
        {0xDBE, 0xFF},
        {0xDBF, 0xFF},
        {0xDC0, 0xFF},
        {0xDC1, 0xFF},
        {0x1090, 0x03}}},
  };
  return models;
}

// The sections of a radio's text by their page lines ("[bytes]" for the
// bytes), and which pages are the maker's.
struct Sections {
  // Both maps use the bracketed sheet name as key, for example "[GI_Page_SysMes_Call]".
  std::map<std::string, std::string> text;
  std::map<std::string, bool> maker;
};

// Cuts a dump at the lines that begin with '['. Lines before the first of them belong to no page
// and are dropped.
Sections Split(const std::string& dump) {
  Sections sections;
  std::string sheet;
  size_t start = 0;
  while (start < dump.size()) {
    const size_t end = dump.find('\n', start);
    // On a last line without a line break, end is npos: substr then takes the rest, and start is
    // set to the size, which ends the loop.
    const std::string line = dump.substr(start, end - start);
    start = end == std::string::npos ? dump.size() : end + 1;
    if (line.rfind('[', 0) == 0) {
      // The key stops at the bracket, so whatever follows it on the line, the maker mark included,
      // does not keep two dumps from matching.
      sheet = line.substr(0, line.find(']') + 1);
      sections.maker[sheet] = line.find("] (maker)") != std::string::npos;
    } else if (!sheet.empty()) {
      // The line break is put back on every line, so a dump that ends without one still compares
      // equal.
      sections.text[sheet] += line + "\n";
    }
  }
  return sections;
}

// The helpers form a chain: Typed makes an image from text lines, OpenBase and Radio turn such
// images into the two sides of a merge, MergeOnto joins them, and SectionsOf with ExpectPages
// compares the results page by page.
class indFleetMergeTest : public PlatformTest {
 protected:
  // The overlay has to be in place before a test creates an indMain, as the page titles in the
  // lines are looked up through it.
  indFleetMergeTest() { UseProjectOverlay(); }

  static void Start(indMain& main, const cmcEeprom& image) {
    // DataDir is set first because the template is read from there. The model is adopted after the
    // image is assigned, since it follows from the image; the dump then shows the pages of the
    // right model.
    main.DataDir = kBinDir;
    main.StartWithTemplate();
    main.Radio.CurrentImage.Assign(image);
    main.AdoptImageModel();
  }
  // The model's initial image with the lines typed in, as a save leaves it.
  static cmcEeprom Typed(const ModelCase& model, const std::vector<std::string>& lines) {
    indMain main;
    main.DataDir = kBinDir;
    EXPECT_EQ(main.StartWithFile(kBinDir + model.initial), 0);
    // The header line names the model the text is for, so it must agree with the initial file
    // opened above.
    std::string text = indRadioText::HeaderLine(std::string(model.name) == "cps") + "\n";
    for (const std::string& line : lines) text += line + "\n";
    indRadioText::Fault fault;
    const std::optional<indRadioText::Parsed> parsed = indRadioText::Parse(text, fault);
    EXPECT_TRUE(parsed) << fault.line << ": " << fault.why;
    // Apply returns a value when it refuses something, so an empty result means that all lines
    // were taken.
    const auto refused = indRadioDump(main).Apply(*parsed);
    EXPECT_FALSE(refused) << refused->message;
    main.NormalizeLeavingImage();
    cmcEeprom image;
    image.Assign(main.Radio.CurrentImage);
    return image;
  }
  // Each dump comes from a new indMain, so neither the maker mode of the base nor state from an
  // earlier image can influence the text.
  static Sections SectionsOf(const cmcEeprom& image) {
    indMain main;
    Start(main, image);
    return Split(indRadioDump(main).Dump());
  }
  // The base opened from its clone file, as the tool opens one.
  void OpenBase(indMain& base, cmcEeprom image, bool maker = false) {
    // The image is a copy, so the caller's stays as it was. 0x5A here and 0xA5 in the radio are
    // different on purpose: the byte shows whose value the merge kept.
    image.SetByte(kUnshownByte, 0x5A);
    WriteCloneFile(temp.File("base.zcf"), image);
    base.DataDir = kBinDir;
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_EQ(base.StartWithFile(temp.File("base.zcf")), 0);
    // Has to be set before indFleetMerge::Make is called, since the merge is made from this base.
    base.MakerMode = maker;
  }
  // A radio of the model in service: its lines typed in, and bytes of its own
  // where no cell shows them and in the maker's area, as a read brings them.
  static cmcEeprom Radio(const ModelCase& model, const std::vector<std::string>& lines) {
    cmcEeprom image = Typed(model, lines);
    // These bytes go in after Typed, because its normalising for a save could replace them; the
    // template byte, for one, is taken from the initial file.
    image.SetByte(kUnshownByte, 0xA5);
    image.SetByte(kMakerAreaByte, 0xC3);
    // Flipping all the bits makes the byte differ from the initial file whatever that holds: 0x00
    // becomes 0xFF. A merge that took the template's byte, as a save does, would be noticed.
    image.SetByte(kTemplateByte, static_cast<uint8_t>(image.GetByte(kTemplateByte) ^ 0xFF));
    return image;
  }
  static cmcEeprom MergeOnto(const indFleetMerge& merge, const cmcEeprom& radio) {
    std::string why;
    const std::optional<cmcEeprom> merged = merge.Merge(radio, why);
    EXPECT_TRUE(merged) << why;
    cmcEeprom image;
    // After a refusal the image stays empty, so the test fails in its comparisons instead of
    // reading an empty optional.
    if (merged) image.Assign(*merged);
    return image;
  }
  // Each page of the merged radio as the radio or the base shows it: the
  // kept pages (and the maker's, without maker mode) as the radio.
  static void ExpectPages(const Sections& merged, const Sections& radio, const Sections& base,
                          const std::vector<std::string>& kept, bool maker) {
    for (const auto& [sheet, text] : merged.text) {
      // The bytes section mixes data of both sides; tests check single bytes for it.
      if (sheet == "[bytes]") continue;
      // With maker false, [GI_Page_Maker_Radio] must read as in the radio although it is not in
      // kept; with maker true it must read as in the base. All three dumps are of one model, so
      // at() finds the sheet in each.
      const bool keeps = std::find(kept.begin(), kept.end(), sheet) != kept.end() ||
                         (merged.maker.at(sheet) && !maker);
      EXPECT_EQ(text, keeps ? radio.text.at(sheet) : base.text.at(sheet)) << sheet;
    }
  }
  static void ExpectIdentityBytes(const ModelCase& model, const cmcEeprom& merged,
                                  const cmcEeprom& radio) {
    // Goes below the text of the pages to the stored bits. The mask limits the check to the
    // identity's share of a byte: at 0x1090 the low two bits must be the radio's, and the other
    // six are not compared.
    for (const IdentityByte& byte : model.identity)
      EXPECT_EQ(merged.GetByte(byte.offset) & byte.mask, radio.GetByte(byte.offset) & byte.mask)
          << model.name << " 0x" << std::hex << byte.offset;
  }
  // KeptSheets gives bare names, while the keys of Sections carry brackets.
  static std::string Bracketed(const std::string& sheet) { return "[" + sheet + "]"; }
};

TEST_F(indFleetMergeTest, EachRadioKeepsItsIdentityAndTakesTheBaseElsewhere) {
  for (const ModelCase& model : Models()) {
    SCOPED_TRACE(model.name);
    indMain base;
    OpenBase(base, Typed(model, model.base));
    std::string error;
    // An empty list of pages keeps the own identity page and no other, hence the single entry
    // expected below.
    const std::optional<indFleetMerge> merge = indFleetMerge::Make(base, {}, error);
    ASSERT_TRUE(merge) << error;
    ASSERT_EQ(merge->KeptSheets().size(), 1u);
    const std::string own = Bracketed(merge->KeptSheets().front());
    const Sections base_pages = SectionsOf(base.Radio.CurrentImage);
    for (const std::vector<std::string>& lines : model.radios) {
      const cmcEeprom radio = Radio(model, lines);
      const Sections radio_pages = SectionsOf(radio);
      // These three checks make sure that the pages differ before the merge. On equal pages, the
      // comparison afterwards could not tell the radio's text from the base's.
      ASSERT_NE(radio_pages.text.at(own), base_pages.text.at(own));
      ASSERT_NE(radio_pages.text.at("[GI_Page_SysMes_Call]"),
                base_pages.text.at("[GI_Page_SysMes_Call]"));
      ASSERT_NE(radio_pages.text.at("[GI_Page_Maker_Radio]"),
                base_pages.text.at("[GI_Page_Maker_Radio]"));
      const cmcEeprom merged = MergeOnto(*merge, radio);
      const Sections merged_pages = SectionsOf(merged);
      ExpectPages(merged_pages, radio_pages, base_pages, {own}, false);
      ExpectIdentityBytes(model, merged, radio);
      EXPECT_EQ(merged.GetByte(kUnshownByte), 0xA5);
      // Covers the radio's own 0xC3 at 0x0030 and the flipped byte at 0x0009.
      EXPECT_TRUE(std::equal(merged.Data(), merged.Data() + kMakerBytes, radio.Data()));
      // Merging the result once more must change nothing, so a radio can be given the same base
      // twice.
      EXPECT_TRUE(MergeOnto(*merge, merged).Equals(merged)) << "merged again";
    }
  }
}

TEST_F(indFleetMergeTest, TheOwnIdentityPageIsTheOneThatShowsTheOwnPrefix) {
  for (const ModelCase& model : Models()) {
    indMain base;
    OpenBase(base, Typed(model, {}));
    std::string error;
    // Here the page is named by its title, and the result must be the sheet name that
    // OwnIdentitySheet gives for the model, listed once.
    const std::optional<indFleetMerge> merge = indFleetMerge::Make(base, {model.own_page}, error);
    ASSERT_TRUE(merge) << error;
    EXPECT_EQ(merge->KeptSheets(), std::vector<std::string>{indFleetMerge::OwnIdentitySheet(
                                       model.name == std::string("cps"))});
    EXPECT_EQ(merge->KeptSheets().front(),
              model.name == std::string("cps") ? "GI_Page_Person_Cps" : "GI_Page_Person_Mpt");
  }
}

TEST_F(indFleetMergeTest, TwoKeptPagesByTitleAndBySheetName) {
  for (const ModelCase& model : Models()) {
    SCOPED_TRACE(model.name);
    indMain base;
    OpenBase(base, Typed(model, model.base));
    std::string error;
    const std::optional<indFleetMerge> merge =
        indFleetMerge::Make(base, {model.own_page, model.calls_page}, error);
    ASSERT_TRUE(merge) << error;
    ASSERT_EQ(merge->KeptSheets().size(), 2u);
    const std::vector<std::string> kept = {Bracketed(merge->KeptSheets()[0]),
                                           Bracketed(merge->KeptSheets()[1])};
    EXPECT_EQ(kept[1], Bracketed(model.calls_page));
    const cmcEeprom radio = Radio(model, model.radios.front());
    const Sections radio_pages = SectionsOf(radio);
    const Sections base_pages = SectionsOf(base.Radio.CurrentImage);
    // Without a difference here, keeping the second page would leave no trace in the result.
    ASSERT_NE(radio_pages.text.at(kept[1]), base_pages.text.at(kept[1]));
    const cmcEeprom merged = MergeOnto(*merge, radio);
    ExpectPages(SectionsOf(merged), radio_pages, base_pages, kept, false);
  }
}

// The base is opened in maker mode, so its maker settings replace the radio's: Attack becomes 120.
// The byte that no cell shows still stays the radio's.
TEST_F(indFleetMergeTest, WithMakerModeTheMakerPagesTakeTheBase) {
  for (const ModelCase& model : Models()) {
    SCOPED_TRACE(model.name);
    indMain base;
    OpenBase(base, Typed(model, model.base), true);
    std::string error;
    const std::optional<indFleetMerge> merge = indFleetMerge::Make(base, {}, error);
    ASSERT_TRUE(merge) << error;
    const cmcEeprom radio = Radio(model, model.radios.front());
    const Sections radio_pages = SectionsOf(radio);
    const Sections base_pages = SectionsOf(base.Radio.CurrentImage);
    const cmcEeprom merged = MergeOnto(*merge, radio);
    ExpectPages(SectionsOf(merged), radio_pages, base_pages,
                {Bracketed(merge->KeptSheets().front())}, true);
    EXPECT_EQ(merged.GetByte(kUnshownByte), 0xA5);
    EXPECT_TRUE(MergeOnto(*merge, merged).Equals(merged)) << "merged again";
  }
}

// Under Mpt the despatcher is a member of the radio's own fleet: the base's
// member 850 is beyond a radio whose highest member is 500.
TEST_F(indFleetMergeTest, AValueTheRadioDoesNotTakeIsRefusedWithItsReason) {
  const ModelCase& mpt = Models()[1];
  indMain base;
  OpenBase(base, Typed(mpt, {"Call options/Despatcher = 850"}));
  std::string error;
  const std::optional<indFleetMerge> merge = indFleetMerge::Make(base, {}, error);
  // Making the merge succeeds, because 850 is valid in the base itself. The conflict arises with a
  // particular radio and is reported by Merge.
  ASSERT_TRUE(merge) << error;
  std::string why;
  // The reason names the cell, the value it refused and the value it shows instead.
  EXPECT_FALSE(merge->Merge(Radio(mpt, {"Own identity and fleets/Highest member = 500"}), why));
  EXPECT_EQ(why, "Call options/Despatcher does not take \"850\"; it shows \"200\"");
}

TEST_F(indFleetMergeTest, ARadioOfTheOtherModelIsRefused) {
  const std::vector<ModelCase>& models = Models();
  for (size_t m = 0; m < models.size(); ++m) {
    // With two models, 1 - m is the other one: 0 gives 1 and 1 gives 0.
    const ModelCase& other = models[1 - m];
    indMain base;
    OpenBase(base, Typed(models[m], models[m].base));
    std::string error;
    const std::optional<indFleetMerge> merge = indFleetMerge::Make(base, {}, error);
    ASSERT_TRUE(merge) << error;
    std::string why;
    // The model is compared when a radio is merged, so one base can refuse this radio and still
    // serve others.
    EXPECT_FALSE(merge->Merge(Radio(other, other.radios.front()), why));
    EXPECT_EQ(why, m == 0 ? "the radio holds a Mpt image, the base is of the Cps model"
                          : "the radio holds a Cps image, the base is of the Mpt model");
  }
}

TEST_F(indFleetMergeTest, AnUnknownPageIsAnErrorWithTheClosestNames) {
  for (const ModelCase& model : Models()) {
    indMain base;
    OpenBase(base, Typed(model, {}));
    std::string error;
    const std::string misspelt = std::string(model.own_page) + "x";
    // A valid name ahead of the misspelt one does not save the list: a single unknown page makes
    // the whole call fail.
    EXPECT_FALSE(indFleetMerge::Make(base, {model.calls_page, misspelt}, error));
    // rfind from position 0 is a test for a prefix, so further suggestions may follow. The name
    // with the extra "x" must have the real title as its first suggestion.
    EXPECT_EQ(error.rfind("no page of this model's tree is named '" + misspelt +
                              "'; the closest: '" + model.own_page + "'",
                          0),
              0u)
        << error;
  }
}

}  // namespace
