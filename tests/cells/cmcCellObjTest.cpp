#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "support/TestPlatform.h"

namespace {

// Names the case by its text, in characters that test runners keep as they are.
void PrintCase(const char* text, std::ostream* os) {
  for (const char* p = text; *p; ++p) {
    // Bytes of UTF-8 sequences become underscores whether char is signed, where they are negative,
    // or unsigned, where they exceed 126.
    const bool plain = *p > ' ' && *p < 127 && *p != '\\' && *p != ';';
    *os << (plain ? *p : '_');
  }
}

class CellObjTest : public PlatformTest {
 protected:
  CellObjTest() {
    UseOverlay(
        "#CellModel_Edit\n"
        "S>(Color=clYellow)\n"
        "#CellModel_Nested\n"
        "($Edit)B(PopupMenu=GI_PMenu_List)\n"
        "#CellModel_Twice\n"
        "($Edit)($Edit)W\n"
        "#CellModel_Self\n"
        "S($Self)\n"
        "#CellModel_Ping\n"
        "($Pong)\n"
        "#CellModel_Pong\n"
        "<($Ping)\n"
        "#CellModel_Count\n"
        "(@ch1++)!S<\n"
        "#CellModel_Runs\n"
        "WH!W<>_!S S\n"
        "#CellModel_Split\n"
        "S($Edit)!S\n"
        "#End_Of_Ovl\n");
  }

  // Parses one definition against the basic cell and returns the rest.
  std::string Parse(const std::string& text) {
    return std::string(cell.Parse(text, vars, &basic, false));
  }

  // Parse uses this as the template, so what a test sets here is what cell inherits.
  cmcCellObj basic;
  cmcCellObj cell;
  int32_t vars[10] = {};
};

TEST_F(CellObjTest, ConstructedCellIsAnEmptyLabel) {
  const cmcCellObj c;
  EXPECT_EQ(c.Category, 17u);
  EXPECT_EQ(c.CellId, 337);
  EXPECT_EQ(c.Row, 0);
  EXPECT_EQ(c.Color, clSysWindow);
  EXPECT_TRUE(c.IsLabel());
  EXPECT_FALSE(c.Font.has_value());
  EXPECT_EQ(c.GetCaption(), "");
}

TEST_F(CellObjTest, SelectableLabelWithoutCaption) {
  EXPECT_EQ(Parse("{S}"), "");
  EXPECT_TRUE(cell.Selectable());
  EXPECT_TRUE(cell.IsLabel());
  EXPECT_EQ(cell.GetCaption(), "");
}

struct SwitchCase {
  const char* basic;  // definition of the basic cell
  const char* text;
  uint8_t style;
  uint8_t behaviour;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case with it rather
  // than as raw bytes.
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { PrintCase(c.text, os); }
};

class CellObjSwitchTest : public CellObjTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CellObjSwitchTest, SetsAndClearsBits) {
  basic.Parse(GetParam().basic, nullptr, nullptr);
  Parse(GetParam().text);
  EXPECT_EQ(cell.style, GetParam().style) << GetParam().text;
  EXPECT_EQ(cell.behaviour, GetParam().behaviour) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, CellObjSwitchTest,
    ::testing::Values(
        SwitchCase{"{S}", "{!S}", 0x00, 0x00}, SwitchCase{"{S}", "", 0x00, 0x01},
        SwitchCase{">", "", 0x00, 0x00},  // without braces: a caption
        SwitchCase{"{>}", "{!<}", 0x00, 0x00}, SwitchCase{"", "{>_}", 0x02 | 0x08, 0x00},
        SwitchCase{"", "{^-}", 0x01 | 0x04, 0x00}, SwitchCase{"{>_}", "{<~}", 0x00, 0x00},
        SwitchCase{"", "{WH+BST}", 0xF0, 0x03},
        SwitchCase{"{WH+BST}", "{!W!H!+!B!S!T}", 0x00, 0x00},
        SwitchCase{"{WS}", "{!WH}", 0x20, 0x01}, SwitchCase{"{S}", "{!!S}", 0x00, 0x00},
        SwitchCase{"", "{!(ImageIndex=1)S}", 0x00, 0x01}, SwitchCase{"", "{\\SW}", 0x10, 0x00},
        SwitchCase{"", "{xyz?S}", 0x00, 0x01}, SwitchCase{"", "{S}{W}", 0x10, 0x01},
        // A model's switches take effect in order, around its items.
        SwitchCase{"", "{($Runs)}", 0x2A, 0x01}, SwitchCase{"{T}", "{($Runs)!H}", 0x0A, 0x03},
        SwitchCase{"", "{($Split)}", 0x02, 0x00}, SwitchCase{"", "{!S($Split)S}", 0x02, 0x01}));

TEST_F(CellObjTest, ReturnsTheRestAfterTheFirstUnescapedBar) {
  EXPECT_EQ(Parse("a\\|b|{S}c|d"), "{S}c|d");
  EXPECT_EQ(cell.GetCaption(), "a|b");
  EXPECT_EQ(Parse("{S}c|d"), "d");
  EXPECT_EQ(cell.GetCaption(), "c");
}

// The split comes before the braces are read, and the group cut open still counts up to its end.
TEST_F(CellObjTest, BarInsideBracesSplits) {
  EXPECT_EQ(Parse("{(PopupMenu=a|b)}x"), "b)}x");
  EXPECT_EQ(cell.PopupMenu, "a");
}

TEST_F(CellObjTest, BraceGroupsJoinBeforeTheyAreRead) {
  Parse("a{(Pop}b{upMenu=M)S}c{ }d");
  EXPECT_EQ(cell.PopupMenu, "M");
  EXPECT_TRUE(cell.Selectable());
  EXPECT_EQ(cell.GetCaption(), "abcd");
}

struct CaptionCase {
  const char* text;
  const char* caption;
  friend void PrintTo(const CaptionCase& c, std::ostream* os) { PrintCase(c.text, os); }
};

class CellObjCaptionTest : public CellObjTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CellObjCaptionTest, TrimsAndUnescapes) {
  vars[3] = 5;
  vars[9] = -7;
  Parse(GetParam().text);
  EXPECT_EQ(cell.GetCaption(), GetParam().caption) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CellObjCaptionTest,
    ::testing::Values(
        CaptionCase{"  plain text \t", "plain text"}, CaptionCase{"\r\n\x01 x \x1f", "x"},
        CaptionCase{"  \\_both\\_  ", " both "},
        CaptionCase{"one\\ntwo\\Nthree", "one\ntwo\nthree"}, CaptionCase{"\\(@ch3+10)", "15"},
        CaptionCase{"ch \\(@ch3 +\t1 0 ) end", "ch 15 end"}, CaptionCase{"\\(@ch3)\\(@ch9)", "5-7"},
        CaptionCase{"\\(@ch3x)!", "5!"}, CaptionCase{"open \\(@ch3", "open 5"},
        CaptionCase{"a\\{b}c", "ac"},  // braces cannot be escaped
        CaptionCase{"\\a\\\\b\\)", "a\\b)"}, CaptionCase{"end\\", "end"}, CaptionCase{"{S} ", ""}));

TEST_F(CellObjTest, LoopValueIsCutToSixCharacters) {
  vars[0] = 1234567;
  Parse("\\(@ch0)");
  EXPECT_EQ(cell.GetCaption(), "123456");
  // The sign counts as one of the six characters: -99999 + -1 = -100000 loses its last digit and
  // becomes -10000.
  vars[0] = -99999;
  Parse("\\(@ch0+-1)");
  EXPECT_EQ(cell.GetCaption(), "-10000");
}

TEST_F(CellObjTest, CaptionIsNeverInherited) {
  basic.SetCaption("basic");
  cell.Template = &basic;
  cell.Reset();
  EXPECT_EQ(cell.GetCaption(), "basic");
  // Reset alone takes the template's caption, but a parse replaces it even when the definition has
  // none.
  Parse("{S}  ");
  EXPECT_EQ(cell.GetCaption(), "");
}

TEST_F(CellObjTest, DocumentedExamples) {
  vars[0] = 42;
  Parse("{S>(%CT_Conv.CL_PersConv_FreqRx[@ch0])}");
  EXPECT_TRUE(cell.Selectable());
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignRight);
  EXPECT_EQ(cell.Category, static_cast<uint32_t>(CT_Conv));
  EXPECT_EQ(cell.CellId, CL_PersConv_FreqRx);
  EXPECT_EQ(cell.Row, 42);

  Parse("{T<} MHz");
  EXPECT_TRUE(cell.Behaviour(cmcCellObj::kTail));
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignLeft);
  EXPECT_EQ(cell.GetCaption(), "MHz");
  EXPECT_TRUE(cell.IsLabel());

  Parse("{(%CallSheet:GI_Sheet_Pers)(ImageIndex=2)}Personality");
  EXPECT_EQ(cell.CellId, CallSheet);
  EXPECT_EQ(cell.Param, "GI_Sheet_Pers");
  EXPECT_EQ(cell.ImageIndex, 2u);
  EXPECT_EQ(cell.GetCaption(), "Personality");
}

struct ReferenceCase {
  const char* text;
  uint32_t category;
  int32_t cell_id;
  int32_t row;
  const char* param;
  friend void PrintTo(const ReferenceCase& c, std::ostream* os) { PrintCase(c.text, os); }
};

class CellObjReferenceTest : public CellObjTest,
                             public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(CellObjReferenceTest, ReadsCategoryCellRowAndParam) {
  basic.Parse("{(%CT_Aad.CL_Aad_Value[4]:inherited)}", nullptr, nullptr);
  vars[7] = 9;
  Parse(GetParam().text);
  EXPECT_EQ(cell.Category, GetParam().category) << GetParam().text;
  EXPECT_EQ(cell.CellId, GetParam().cell_id) << GetParam().text;
  EXPECT_EQ(cell.Row, GetParam().row) << GetParam().text;
  EXPECT_EQ(cell.Param, GetParam().param) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    References, CellObjReferenceTest,
    ::testing::Values(ReferenceCase{"", CT_Aad, CL_Aad_Value, 4, "inherited"},
                      ReferenceCase{"{(%CL_Null)}", CT_Aad, CL_Null, 4, "inherited"},
                      ReferenceCase{"{(%)}", CT_Aad, CL_None, 4, "inherited"},
                      ReferenceCase{"{(%.Flex0)}", CT_None, Flex0, 4, "inherited"},
                      ReferenceCase{"{(%CT_Null.Flex0[12])}", CT_Null, Flex0, 12, "inherited"},
                      ReferenceCase{"{(%Flex0[@ch7]:a:b)}", CT_Aad, Flex0, 9, "a:b"},
                      ReferenceCase{"{(%Flex0[-3)}", CT_Aad, Flex0, -3, "inherited"},
                      ReferenceCase{"{(%Flex0:x\\)y\\\\z)}", CT_Aad, Flex0, 4, "x)y\\z"},
                      ReferenceCase{"{(%Flex0:1\\.5 W)}", CT_Aad, Flex0, 4, "1.5 W"},
                      ReferenceCase{"{(%Flex0:)}", CT_Aad, Flex0, 4, ""}));

TEST_F(CellObjTest, LoopVariableItems) {
  vars[2] = 7;
  // A single plus is ignored, so @ch4 stays 0, while blanks and tabs around the equals sign are
  // allowed.
  Parse("{(@ch2++)(@ch1 = 40)(@ch5\t=\t-3)(@ch4+)}");
  EXPECT_EQ(vars[2], 8);
  EXPECT_EQ(vars[1], 40);
  EXPECT_EQ(vars[5], -3);
  EXPECT_EQ(vars[4], 0);
  EXPECT_EQ(cell.LoopVars, nullptr);
}

struct FlagCase {
  const char* text;
  uint8_t behaviour;
  friend void PrintTo(const FlagCase& c, std::ostream* os) { PrintCase(c.text, os); }
};

class CellObjFlagTest : public CellObjTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CellObjFlagTest, OnlyTheExactFormChangesAFlag) {
  basic.SetBehaviour(cmcCellObj::kFlag0, true);
  Parse(GetParam().text);
  EXPECT_EQ(cell.behaviour, GetParam().behaviour) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CellObjFlagTest,
    ::testing::Values(FlagCase{"{(Flag2=1)}", 0x04 | 0x10}, FlagCase{"{(Flag0=0)(Flag3=1)}", 0x20},
                      FlagCase{"{(Flag4=1)}", 0x04}, FlagCase{"{(Flag2=2)}", 0x04},
                      FlagCase{"{(Flag2=10)}", 0x04}, FlagCase{"{(Flag1)}", 0x04}));

TEST_F(CellObjTest, ColorAndFontItems) {
  // Colour names are matched exactly, so the lower-case name and the one after a blank are ignored
  // and yellow stays.
  Parse("{(Color=clYellow)(Color=clred)(Color= clRed)}");
  EXPECT_EQ(cell.Color, 0x00FFFFu);
  EXPECT_FALSE(cell.Font.has_value());

  Parse("{(Font=,,clRed)}");
  ASSERT_TRUE(cell.Font.has_value());
  datFont expected;
  expected.color = 0x0000FF;
  EXPECT_EQ(*cell.Font, expected);

  basic.Font = datFont();
  basic.Font->name = "Basic Face";
  basic.Font->height = -20;
  // Both items work on one copy of the basic font: the first halves the height from -20 to -10,
  // the second adds bold and keeps that height.
  Parse("{(Font=,,,%50)(Font=,,,,,fsBold)}");
  ASSERT_TRUE(cell.Font.has_value());
  EXPECT_EQ(cell.Font->name, "Basic Face");
  EXPECT_EQ(cell.Font->height, -10);
  EXPECT_EQ(cell.Font->styles, datFont::fsBold);
  EXPECT_EQ(basic.Font->height, -20);
}

TEST_F(CellObjTest, AttributeModelsApplyRecursively) {
  Parse("{($Nested)}x");
  EXPECT_TRUE(cell.Selectable());
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignRight);
  EXPECT_EQ(cell.Color, 0x00FFFFu);
  EXPECT_TRUE(cell.StyleBit(cmcCellObj::kUnderline));
  EXPECT_EQ(cell.GetPopupMenu(), "GI_PMenu_List");
  EXPECT_EQ(cell.GetCaption(), "x");
}

// In Shift-JIS 表, ソ and 能 end in 0x5C, the code of the backslash, whereas in UTF-8 their bytes are
// all 0x80 or above. An escape applies to the whole character, so \表 gives 表.
TEST_F(CellObjTest, Utf8CharactersAreNeverSplit) {
  // No byte of a multi-byte sequence is taken for a bar or a backslash.
  EXPECT_EQ(Parse("表示|ソ\\能"), "ソ\\能");
  EXPECT_EQ(cell.GetCaption(), "表示");
  Parse("\\表\\_ソ");
  EXPECT_EQ(cell.GetCaption(), "表 ソ");
  EXPECT_EQ(Parse("{(%Flex0:能\\力)}表\\|示|z"), "z");
  EXPECT_EQ(cell.Param, "能力");
  EXPECT_EQ(cell.GetCaption(), "表|示");
  // A cut-short sequence does not swallow the bar after it.
  EXPECT_EQ(Parse("a\xE8|b"), "b");
  EXPECT_EQ(cell.GetCaption(), "a\xE8");
}

TEST_F(CellObjTest, ResetTakesTheTemplateButNotItsFontOrPopupMenu) {
  basic.Parse("{S>B(%CT_Conv.Flex0[3]:p)(ImageIndex=5)(Color=clRed)(Font=,Face)(PopupMenu=M)}cap",
              nullptr, nullptr);
  cell.Template = &basic;
  cell.Reset();
  EXPECT_EQ(cell.Category, static_cast<uint32_t>(CT_Conv));
  EXPECT_EQ(cell.CellId, Flex0);
  EXPECT_EQ(cell.Row, 3);
  EXPECT_EQ(cell.Param, "p");
  EXPECT_EQ(cell.ImageIndex, 5u);
  EXPECT_EQ(cell.style, basic.style);
  EXPECT_EQ(cell.behaviour, basic.behaviour);
  EXPECT_EQ(cell.Color, 0x0000FFu);
  EXPECT_EQ(cell.GetCaption(), "cap");
  EXPECT_FALSE(cell.Font.has_value());
  EXPECT_EQ(cell.PopupMenu, "");
  // GetPopupMenu falls back to the template when the cell has no menu of its own.
  EXPECT_EQ(cell.GetPopupMenu(), "M");

  cmcCellObj lone;
  lone.Category = 9;
  lone.Row = 6;
  lone.CellId = 5;
  lone.SetCaption("x");
  // Without a template Reset empties the cell id and caption but leaves category and row.
  lone.Reset();
  EXPECT_EQ(lone.Category, 9u);
  EXPECT_EQ(lone.Row, 6);
  EXPECT_EQ(lone.CellId, CL_None);
  EXPECT_EQ(lone.GetCaption(), "");
  EXPECT_EQ(lone.GetPopupMenu(), "");
}

TEST_F(CellObjTest, CountOnlyResetsAndSplits) {
  basic.SetCaption("basic");
  // With the last argument true the contents are not evaluated; otherwise the unknown name and the
  // bad loop variable would end the process.
  EXPECT_EQ(cell.Parse("{S(%Nope)}\\(x)|rest", nullptr, &basic, true), "rest");
  EXPECT_FALSE(cell.Selectable());
  EXPECT_EQ(cell.GetCaption(), "basic");
  EXPECT_EQ(cell.Template, &basic);
}

TEST_F(CellObjTest, CopyIsDeep) {
  cell.Parse("{(Font=,Face)(PopupMenu=M)(%Flex0:p)}cap", nullptr, nullptr);
  cmcCellObj copy(cell);
  cell.Font->name = "Other";
  cell.SetCaption("changed");
  EXPECT_EQ(copy.Font->name, "Face");
  EXPECT_EQ(copy.GetCaption(), "cap");
  EXPECT_EQ(copy.Param, "p");
  EXPECT_EQ(copy.PopupMenu, "M");
}

// GoogleTest runs suites whose name ends in DeathTest first, and a subclass gives these tests such
// a name with the same fixture.
class CellObjDeathTest : public CellObjTest {};

TEST_F(CellObjDeathTest, BadLoopVariableUseIsFatal) {
  // Exactly one digit must follow @ch, directly after the opening bracket: 12 does not read slot
  // 1, and the blank in \( @ch1) is fatal though blanks after the digit are not.
  const char* const cases[] = {"{(%Flex0[@ch12])}", "{(@chA++)}", "\\(x)",
                               "\\( @ch1)",         "\\(@ch)",    "{(%Flex0[@c1])}"};
  for (const char* text : cases)
    EXPECT_EXIT(Parse(text), ::testing::ExitedWithCode(3), "^Ch No. Error\n$") << text;
  // The variable is well formed here, but no array was given to read it from.
  EXPECT_EXIT(cell.Parse("\\(@ch1)", nullptr, &basic), ::testing::ExitedWithCode(3),
              "^Ch No. Error\n$");
  EXPECT_EXIT(cell.Parse("{(@ch1++)}", nullptr, &basic), ::testing::ExitedWithCode(3),
              "^Ch No. Error\n$");
}

// Only a model still being applied counts as circular; a finished one can come again, as Edit does
// within Twice and through Nested.
TEST_F(CellObjTest, AModelMayBeUsedAgainAfterItsEnd) {
  Parse("{($Twice)}");
  EXPECT_TRUE(cell.Selectable());
  EXPECT_TRUE(cell.StyleBit(cmcCellObj::kFitWidth));
  Parse("{($Edit)($Nested)}");
  EXPECT_EQ(cell.PopupMenu, "GI_PMenu_List");
}

TEST_F(CellObjTest, EveryCellThatNamesAModelTakesItsSteps) {
  Parse("{S>($Count)}");
  EXPECT_EQ(vars[1], 1);
  EXPECT_FALSE(cell.Selectable());
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignLeft);
  Parse("{S>($Count)>}");
  EXPECT_EQ(vars[1], 2);
  EXPECT_FALSE(cell.Selectable());
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignRight);
}

TEST_F(CellObjTest, AModelIsReadFromTheOverlayInUse) {
  Parse("{($Edit)}");
  EXPECT_EQ(cell.Color, 0x00FFFFu);
  UseOverlay("#CellModel_Edit\n(Color=clRed)\n#End_Of_Ovl\n");
  cmcCellObj fresh;
  fresh.Parse("{($Edit)}", vars, &basic, false);
  EXPECT_EQ(fresh.Color, 0x0000FFu);
  EXPECT_FALSE(fresh.Selectable());
}

TEST_F(CellObjDeathTest, AModelThatRefersToItselfIsFatal) {
  EXPECT_EXIT(Parse("{($Self)}"), ::testing::ExitedWithCode(3),
              "^cell model 'Self' refers to itself\n$");
  // Pong leads back to Ping, so the message names the model that was entered twice.
  EXPECT_EXIT(Parse("{($Ping)}"), ::testing::ExitedWithCode(3),
              "^cell model 'Ping' refers to itself\n$");
}

TEST_F(CellObjDeathTest, UnknownNamesAndModelsAreFatal) {
  EXPECT_EXIT(Parse("{(%CL_Nope)}"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified cell.\n'CL_Nope'\n$");
  EXPECT_EXIT(Parse("{(%CT_Nope.Flex0)}"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified category.\n'CT_Nope'\n$");
  EXPECT_EXIT(Parse("{($Missing)}"), ::testing::ExitedWithCode(3),
              "^GTEX Error !\nThe index 'CellModel_Missing' was not found.\n$");
}

}  // namespace
