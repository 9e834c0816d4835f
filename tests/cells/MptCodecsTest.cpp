/*
 * Checks the codecs for MPT and CPS call numbers: how typed prefixes, fleets and members become
 * stored idents, and how stored idents are shown again. The fixture sets the radio's own prefix,
 * fleet bases, highest members and CPS fleets in an image, and the expected numbers depend on
 * those settings. The edited value usually sits in a slot of the same image, or else in a small
 * local array. Most tests follow one pattern: preset a valid value, run the codec on typed text,
 * then compare the return value, the stored bytes and the display text. Refused input must leave
 * the preset value in place and show it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/CodecHelpers.h"
#include "cells/MptCodecs.h"
#include "cells/MptNumbers.h"
#include "cells/cmcCellCapsule.h"
#include "support/CodecTestSupport.h"

namespace {
using namespace MptImage;
constexpr int32_t kSlot = 0x200;  // where the tests keep the value being edited

class MptCodecsTest : public ::testing::Test {
 protected:
  MptCodecsTest() : image(8192, 0) {
    // These settings fix the arithmetic of the tests below. Individual ident 100 is member 200 and
    // group ident 500 is member 900, so ident 150 reads as 250 and ident 505 as 905.
    image[kOwnPrefix] = 5;
    PutWord(kFleetBaseInd, 100);
    PutWord(kFleetBaseGrp, 500);
    PutWord(kLastMemberInd, 899);
    PutWord(kLastMemberGrp, 998);
    image[kCpsFleetInd] = 22;
    image[kCpsFleetGrp] = 20;
    for (int i = 0; i < 3; ++i) image[kBlockEnds + i] = 4;
  }

  void PutWord(int32_t at, int32_t v) {
    // Words in the image are big-endian; Word must read them in the same order.
    WriteBigEndian(image.data() + at, 2, static_cast<uint32_t>(v));
  }
  int32_t Word(int32_t at) const {
    return static_cast<int32_t>(ReadBigEndian(image.data() + at, 2));
  }
  uint8_t* Slot() { return image.data() + kSlot; }

  bool cps = true;  // the model variant the numbers follow
  std::vector<uint8_t> image;
  uint8_t result = CR_None;
};

struct TypedWord {
  const char* typed;
  bool changed;
  int32_t stored;
  const char* shown;
};
}  // namespace

TEST_F(MptCodecsTest, PrefixIsTypedAndShownWith200Added) {
  const struct {
    const char* typed;
    bool changed;
    uint8_t stored;
    const char* shown;
  } cases[] = {{"210", true, 10, "210"}, {"327", true, 127, "327"}, {"200", true, 0, "200"},
               {"199", false, 5, "205"}, {"328", false, 5, "205"},  {"x", false, 5, "205"}};
  for (const auto& t : cases) {
    // Reset for each row, so a refused entry shows 205, which is 200 + 5. Stored prefixes run from
    // 0 to 127, which makes 327 the highest number accepted.
    image[kSlot] = 5;
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditMptPrefix(c, image.data(), cps, Slot(), result), t.changed) << t.typed;
    EXPECT_EQ(image[kSlot], t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
  image[kSlot] = 200;  // not a prefix: shown as 0
  // Drawing shows an unusable prefix as 200 but does not repair it: the byte must still be 200
  // afterwards.
  cmcCellCapsule drawn;
  MptCodecs::EditMptPrefix(drawn, image.data(), cps, Slot(), result);
  EXPECT_EQ(drawn.DisplayText, "200");
  EXPECT_EQ(image[kSlot], 200);
}

TEST_F(MptCodecsTest, KeysStartTheEditorOnlyInASheet) {
  image[kSlot] = 5;
  const struct {
    int32_t key;
    uint8_t result;
    const char* text;
  } cases[] = {{CA_Edit, CR_EditText, "205"},
               {CA_Space, CR_EditText, "205"},
               {CA_Backspace, CR_EditText, "205"},
               {'7', CR_EditText, "7"},
               {'-', CR_None, "205"},
               {'x', CR_None, "205"}};
  for (const auto& k : cases) {
    cmcCellCapsule c = Key(k.key);
    result = CR_None;
    MptCodecs::EditMptPrefix(c, image.data(), cps, Slot(), result);
    EXPECT_EQ(result, k.result) << k.key;
    EXPECT_EQ(c.DisplayText, k.text) << k.key;
  }
  // The same action without a grid behind it must only draw, so the result stays CR_None.
  cmcCellCapsule drawn;
  drawn.Action = CA_Edit;
  result = CR_None;
  MptCodecs::EditMptPrefix(drawn, image.data(), cps, Slot(), result);
  EXPECT_EQ(result, CR_None);
}

TEST_F(MptCodecsTest, MptFleetTakesFleetNumbers2001To6050) {
  // A fleet number is 2000 plus half the stored ident: 2 gives 2001, 100 gives 2050 and 8100 gives
  // 6050.
  const TypedWord cases[] = {{"2001", true, 2, "2001"},
                             {"6050", true, 8100, "6050"},
                             {"2000", false, 100, "2050"},
                             {"6051", false, 100, "2050"},
                             {"4000", true, 4000, "4000"}};
  for (const TypedWord& t : cases) {
    PutWord(kSlot, 100);
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditMptFleet(c, Slot(), result), t.changed) << t.typed;
    EXPECT_EQ(Word(kSlot), t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
    EXPECT_FALSE(c.Warning) << t.typed;
  }
  // Beyond 0 and values that are too large, odd idents such as 1 and 8101 also raise the warning,
  // as a fleet number stands for an even ident.
  for (int32_t bad : {0, 1, 8101, 0xFFFF}) {
    PutWord(kSlot, bad);
    cmcCellCapsule c;
    MptCodecs::EditMptFleet(c, Slot(), result);
    EXPECT_TRUE(c.Warning) << bad;
  }
}

TEST_F(MptCodecsTest, MptFleetMemberStoresIdentsOfTheOwnFleet) {
  // The ident is the member minus 200 plus the base 100, so 899 is stored as 799. 950 is a group
  // member and is refused in the individual list, as are 199 and the two-digit 30.
  const TypedWord ind[] = {{"300", true, 200, "300"},  {"200", true, 100, "200"},
                           {"899", true, 799, "899"},  {"950", false, 150, "250"},
                           {"199", false, 150, "250"}, {"30", false, 150, "250"}};
  for (const TypedWord& t : ind) {
    PutWord(kSlot, 150);
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(
        MptCodecs::EditMptFleetMember(c, image.data(), Slot(), datMptNum::kIndividual, result),
        t.changed)
        << t.typed;
    EXPECT_EQ(Word(kSlot), t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
  PutWord(kSlot, 505);
  cmcCellCapsule grp;
  MptCodecs::EditMptFleetMember(grp, image.data(), Slot(), datMptNum::kGroup, result);
  EXPECT_EQ(grp.DisplayText, "905");
  EXPECT_FALSE(grp.Warning);
}

TEST_F(MptCodecsTest, MptFleetMemberWarnsBeyondTheHighestMember) {
  // With the highest member at 250, the last valid ident is 100 + 250 - 200 = 150. Ident 151 is
  // one too high and 99 lies just below the base; both show dashes instead of a number.
  PutWord(kLastMemberInd, 250);
  for (const auto& [ident, warn] : {std::pair{150, false}, {151, true}, {99, true}, {0, true}}) {
    PutWord(kSlot, ident);
    cmcCellCapsule c;
    MptCodecs::EditMptFleetMember(c, image.data(), Slot(), datMptNum::kIndividual, result);
    EXPECT_EQ(c.Warning, warn) << ident;
    EXPECT_EQ(c.DisplayText, warn ? "---" : "250") << ident;
  }
}

TEST_F(MptCodecsTest, MptFleetMemberOffersOnlyDigitsToEdit) {
  // Ident 0 is drawn as dashes, but the editor must open empty so that the user doesn't have to
  // delete them first. A dot also adds no text, while a digit replaces the stored number.
  PutWord(kSlot, 0);
  cmcCellCapsule enter = Key(CA_Edit);
  MptCodecs::EditMptFleetMember(enter, image.data(), Slot(), datMptNum::kIndividual, result);
  EXPECT_EQ(result, CR_EditText);
  EXPECT_EQ(enter.DisplayText, "");
  EXPECT_EQ(enter.SelStart, 0);
  EXPECT_EQ(enter.SelLength, 0);
  cmcCellCapsule dot = Key('.');
  MptCodecs::EditMptFleetMember(dot, image.data(), Slot(), datMptNum::kIndividual, result);
  EXPECT_EQ(dot.DisplayText, "");
  EXPECT_EQ(dot.SelStart, 0);
  PutWord(kSlot, 150);
  cmcCellCapsule digit = Key('3');
  MptCodecs::EditMptFleetMember(digit, image.data(), Slot(), datMptNum::kIndividual, result);
  EXPECT_EQ(digit.DisplayText, "3");
  EXPECT_EQ(digit.SelStart, 1);
}

TEST_F(MptCodecsTest, MptMemberTriesTheIndividualListFirst) {
  // List 0 is the individual list and 1 the group list. 905 fits only the groups and switches the
  // list to 1; 250 is found among the individuals and switches it back to 0.
  const struct {
    const char* typed;
    uint8_t listBefore;
    bool changed;
    int32_t stored;
    uint8_t listAfter;
    const char* shown;
  } cases[] = {{"905", 0, true, 505, 1, "905"},
               {"250", 1, true, 150, 0, "250"},
               {"999", 0, false, 110, 0, "210"},
               {"999", 1, false, 110, 1, "---"}};
  for (const auto& t : cases) {
    PutWord(kSlot, 110);
    uint8_t list = t.listBefore;
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditMptMember(c, image.data(), Slot(), list, result), t.changed)
        << t.typed;
    EXPECT_EQ(Word(kSlot), t.stored) << t.typed;
    EXPECT_EQ(list, t.listAfter) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
}

TEST_F(MptCodecsTest, CpsFleetTakesTwoDigitFleetsThatHoldTheList) {
  const struct {
    const char* typed;
    uint8_t list;
    bool changed;
    // Fleet 21 is accepted for groups but refused for individuals, and 30 is refused even for
    // groups. The entry must be exactly two characters, so "2" and "024" fail.
    uint8_t stored;
  } cases[] = {{"24", datMptNum::kIndividual, true, 24},  {"21", datMptNum::kIndividual, false, 22},
               {"21", datMptNum::kGroup, true, 21},       {"44", datMptNum::kGroup, true, 44},
               {"30", datMptNum::kGroup, false, 22},      {"2", datMptNum::kIndividual, false, 22},
               {"024", datMptNum::kIndividual, false, 22}};
  for (const auto& t : cases) {
    uint8_t fleet = 22;
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditCpsFleet(c, image.data(), &fleet, t.list, result), t.changed)
        << t.typed;
    EXPECT_EQ(fleet, t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, std::to_string(t.stored)) << t.typed;
  }
  // A stored fleet that doesn't hold the list is still shown, with a warning, rather than replaced
  // by dashes or changed.
  uint8_t odd = 21;
  cmcCellCapsule c;
  MptCodecs::EditCpsFleet(c, image.data(), &odd, datMptNum::kIndividual, result);
  EXPECT_TRUE(c.Warning);
  EXPECT_EQ(c.DisplayText, "21");
}

TEST_F(MptCodecsTest, CpsIdentIsTypedAsFleetAndMember) {
  const TypedWord cases[] = {
      {"22250", true, 861, "22250"}, {"250", true, 861, "22250"}, {"2 25", true, 836, "22225"},
      {"8150", true, 1, "20200"},     // not taken: the stored ident is written back
      {"22950", false, 1, "20200"},   // a group member in the individual list
      {"222500", false, 1, "20200"},  // more than five characters
      {"22 250", false, 1, "20200"},  // counted with the blank
  };
  for (const TypedWord& t : cases) {
    // Ident 1 reads as fleet 20, member 200, which is why the rows that take nothing show 20200.
    PutWord(kSlot, 1);
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditCpsIdent(c, image.data(), Slot(), datMptNum::kIndividual, false, false,
                                      result),
              t.changed)
        << t.typed;
    EXPECT_EQ(Word(kSlot), t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
}

TEST_F(MptCodecsTest, CpsIdentTakesSpecialIdentsWhenAllowed) {
  PutWord(kSlot, 1);
  // With special idents allowed, 8150 is stored as typed and shown without a fleet in front.
  cmcCellCapsule c = Typed("8150");
  EXPECT_TRUE(
      MptCodecs::EditCpsIdent(c, image.data(), Slot(), datMptNum::kEither, true, false, result));
  EXPECT_EQ(Word(kSlot), 8150);
  EXPECT_EQ(c.DisplayText, "8150");
  EXPECT_FALSE(c.Warning);
  // Draws the 8150 stored above, so it depends on that edit. Without the permission for special
  // idents, the same value is only dashes and a warning.
  cmcCellCapsule plain;
  MptCodecs::EditCpsIdent(plain, image.data(), Slot(), datMptNum::kEither, false, false, result);
  EXPECT_TRUE(plain.Warning);
  EXPECT_EQ(plain.DisplayText, "---");
}

TEST_F(MptCodecsTest, CpsIdentZeroIsBlankOrAWarning) {
  PutWord(kSlot, 0);
  cmcCellCapsule blank;
  // The last flag before result decides whether ident 0 counts as an empty cell or as a fault to
  // warn about.
  MptCodecs::EditCpsIdent(blank, image.data(), Slot(), datMptNum::kIndividual, false, true, result);
  EXPECT_EQ(blank.DisplayText, "");
  EXPECT_FALSE(blank.Warning);
  cmcCellCapsule enter = Key(CA_Edit);
  MptCodecs::EditCpsIdent(enter, image.data(), Slot(), datMptNum::kIndividual, false, false,
                          result);
  EXPECT_TRUE(enter.Warning);
  EXPECT_EQ(result, CR_EditText);
  // The warning remains while editing starts, but the text is empty so that typing begins with a
  // blank field.
  EXPECT_EQ(enter.DisplayText, "");
  cmcCellCapsule digit = Key('2');
  MptCodecs::EditCpsIdent(digit, image.data(), Slot(), datMptNum::kIndividual, false, false,
                          result);
  EXPECT_EQ(digit.DisplayText, "2");
  EXPECT_EQ(digit.SelStart, 1);
}

TEST_F(MptCodecsTest, CpsFullNumberTakesPrefixFleetAndMember) {
  const struct {
    // The entry is a prefix byte followed by a big-endian ident. Missing parts are filled in from
    // the front: "21905" gets prefix 5 and "905" also gets fleet 20.
    const char* typed;
    bool changed;
    uint8_t prefix;
    int32_t ident;
    const char* shown;
  } cases[] = {{"20121905", true, 1, 806, "20121905"},  {"21905", true, 5, 806, "20521905"},
               {"905", true, 5, 706, "20520905"},       {"20521200", false, 5, 751, "20520950"},
               {"12345678", false, 5, 751, "20520950"}, {"205 20 950", false, 5, 751, "20520950"}};
  for (const auto& t : cases) {
    // 751 splits into the bytes 2 and 239, since 2 * 256 + 239 = 751. Together with prefix 5 it
    // reads as 205 20 950; typing 905 instead of 950 lowers the ident by 45 to 706.
    uint8_t entry[3] = {5, 751 >> 8, 751 & 0xFF};
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditCpsFullNumber(c, image.data(), entry, result), t.changed) << t.typed;
    EXPECT_EQ(entry[0], t.prefix) << t.typed;
    EXPECT_EQ(ReadBigEndian(entry + 1, 2), static_cast<uint32_t>(t.ident)) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
}

TEST_F(MptCodecsTest, CpsFullNumberWarnsWithoutAPrefix) {
  // Prefix 200 is above 127, so the whole number is shown as eight dashes, even though the ident
  // 751 would be valid under another prefix.
  uint8_t entry[3] = {200, 751 >> 8, 751 & 0xFF};
  cmcCellCapsule drawn;
  MptCodecs::EditCpsFullNumber(drawn, image.data(), entry, result);
  EXPECT_TRUE(drawn.Warning);
  EXPECT_EQ(drawn.DisplayText, "--------");
  // As with the single idents, the dashes must not reach the editor; a digit key starts a new text
  // with that digit.
  cmcCellCapsule enter = Key(CA_Edit);
  MptCodecs::EditCpsFullNumber(enter, image.data(), entry, result);
  EXPECT_EQ(enter.DisplayText, "");
  cmcCellCapsule digit = Key('2');
  MptCodecs::EditCpsFullNumber(digit, image.data(), entry, result);
  EXPECT_EQ(digit.DisplayText, "2");
}

TEST_F(MptCodecsTest, MemberCodeStoresTwoOrThreeDigits) {
  // The code is kept as ASCII digits, and a two-digit code has 0 as its third byte. The first
  // digit matters: 25 and 99 are accepted while 19 and 30 are not, and 300 and 1000 fail too.
  const struct {
    const char* typed;
    bool changed;
    uint8_t bytes[3];
    const char* shown;
  } cases[] = {{"25", true, {'2', '5', 0}, "25"},    {"250", true, {'2', '5', '0'}, "250"},
               {"99", true, {'9', '9', 0}, "99"},    {"900", true, {'9', '0', '0'}, "900"},
               {"30", false, {'2', '7', 0}, "27"},   {"300", false, {'2', '7', 0}, "27"},
               {"1000", false, {'2', '7', 0}, "27"}, {"19", false, {'2', '7', 0}, "27"}};
  for (const auto& t : cases) {
    // The valid code 27 is preset for each row, so a refused entry must leave all three bytes as
    // they were and show 27.
    uint8_t code[3] = {'2', '7', 0};
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_EQ(MptCodecs::EditMemberCode(c, code, false, result), t.changed) << t.typed;
    EXPECT_EQ(std::vector<uint8_t>(code, code + 3), std::vector<uint8_t>(t.bytes, t.bytes + 3))
        << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
  uint8_t code[3] = {'2', '7', 0};
  cmcCellCapsule blank;
  // The flag hides the stored code: 27 is in the bytes, yet the cell must come out empty.
  MptCodecs::EditMemberCode(blank, code, true, result);
  EXPECT_EQ(blank.DisplayText, "");
}
