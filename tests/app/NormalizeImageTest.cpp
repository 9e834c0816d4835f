/*
 * Tests NormalizeImage, which brings the current image of an edited radio into a consistent state
 * with the help of the reference image, its template. The fixture starts both images equal; a test
 * then changes or scrambles bytes, runs the normalisation and compares offsets with the template,
 * with a copy taken before, or with worked values. This shows which bytes come from the template,
 * which stay the user's and which are derived from others. Further tests check that a second run
 * changes nothing and that the main controller starts its warning timer afterwards.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/NormalizeImage.h"
#include "app/indMain.h"
#include "cells/CodecHelpers.h"
#include "cells/datCh.h"
#include "memmap/indEditedRadio.h"
#include "support/RecordingMainView.h"
#include "support/StatusOverlay.h"
#include "support/TestPlatform.h"

namespace {
constexpr int32_t kSize = 8192;
// Start of 32 conventional channel records of 18 bytes. In byte 12 of a record, bit 0x80 marks it
// unused and bit 0x20 is the scan tag.
constexpr int32_t kConv = 608;
// Start of 24 directory memories of 31 bytes. The 16 selectable groups follow directly in the same
// layout, at 1748 + 24 * 31 = 2492. Bytes 12 to 27 hold the dial string, byte 28 the prefix and
// bytes 29 and 30 the ident.
constexpr int32_t kDirM = 1748;
// Number of two-byte entries in use in the list that starts at the next byte.
constexpr int32_t kAadCount = 3913;
constexpr int32_t kAad = 3914;
constexpr int32_t kRevision = 4399;

class NormalizeImageTest : public PlatformTest {
 protected:
  // The pattern gives neighbouring bytes different values, so a copy from a shifted offset shows
  // up. The loop over 24 + 16 records empties the directory memories and the selectable groups in
  // one go, as they lie next to each other.
  NormalizeImageTest() {
    radio.ModelIsCps = 0;
    radio.PrefixOffset = 1;
    // A template in the shape of an initial file: its channels and
    // directory memories unused, data revision 2.
    for (int32_t i = 0; i < kSize; ++i) Ref()[i] = static_cast<uint8_t>(i * 7 + 3);
    for (int32_t k = 0; k < 32; ++k) Ref()[kConv + 18 * k + 12] = 0x80;
    for (int32_t i = 0; i < 24 + 16; ++i) std::fill_n(Ref() + kDirM + 31 * i + 12, 16, 0xFF);
    Ref()[kRevision] = 2;
    radio.CurrentImage.Assign(radio.ReferenceImage);
  }

  uint8_t* Cur() { return radio.CurrentImage.Data(); }
  uint8_t* Ref() { return radio.ReferenceImage.Data(); }
  uint32_t Read(int32_t at, int count) { return ReadBigEndian(Cur() + at, count); }
  void Write(int32_t at, int count, uint32_t v) { WriteBigEndian(Cur() + at, count, v); }

  // Fills only the current image, never the template. The generator's sequence is fixed by the
  // standard, so a seed gives the same bytes on each platform and a failure can be repeated.
  void Scramble(uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t i = 0; i < kSize; ++i) Cur()[i] = static_cast<uint8_t>(random());
  }

  // The offsets where the current image differs from the bytes.
  std::vector<int32_t> Differences(const std::vector<uint8_t>& bytes) {
    std::vector<int32_t> at;
    for (int32_t i = 0; i < kSize; ++i)
      if (Cur()[i] != bytes[i]) at.push_back(i);
    return at;
  }

  indEditedRadio radio;
};
}  // namespace

// The same image is run with the bit set and then cleared, so the two bytes must be computed anew
// each time and not just filled in once.
TEST_F(NormalizeImageTest, BytesNineteenAndTwentyFollowThePllReferenceBit) {
  Cur()[11] |= 0x04;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[19], 0x39);
  EXPECT_EQ(Cur()[20], 0x3F);
  Cur()[11] &= ~0x04;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[19], 0x3B);
  EXPECT_EQ(Cur()[20], 0x41);
}

TEST_F(NormalizeImageTest, IdentityAndMakerFieldsComeFromTheTemplate) {
  Scramble(1);
  // Saved before the run: the upper six bits of byte 11, among them the PLL reference bit, are the
  // record's own, and only the lower two come from the template.
  const uint8_t ownBits11 = Cur()[11] & 0xFC;
  NormalizeImage(radio);
  for (int32_t at : {0, 1, 2, 3, 8, 9, 10, 128, 135, 136, 3513, 4303, 4124, 4129, 4230, 4237})
    EXPECT_EQ(Cur()[at], Ref()[at]) << at;
  EXPECT_EQ(Cur()[11], ownBits11 | (Ref()[11] & 0x03));
  EXPECT_EQ(Cur()[4398], 0);
  EXPECT_EQ(Cur()[kRevision], 2);
  for (int32_t at = 3449; at <= 3512; ++at) EXPECT_EQ(Cur()[at], 0) << at;
}

// The row of the query status call is the user's pick (CL_CallSC_Query): kept
// when it is none (0) or a row of the status-call list, else the template's;
// byte 153 follows the row kept.
TEST_F(NormalizeImageTest, TheQueryStatusCallKeepsThePick) {
  // Row 31 is the last one accepted. For {32, 1, 1, 2} the stored 32 is outside the list, so the
  // template's 1 is taken, and the derived byte is 2 because the row kept is 1.
  const struct {
    uint8_t stored;
    uint8_t in_template;
    uint8_t kept;
    uint8_t derived;
  } cases[] = {{5, 1, 5, 1},  {1, 0, 1, 2},   {0, 1, 0, 1},  {31, 0, 31, 1},
               {32, 1, 1, 2}, {200, 0, 0, 1}, {255, 7, 7, 1}};
  for (const auto& c : cases) {
    Cur()[182] = c.stored;
    Ref()[182] = c.in_template;
    NormalizeImage(radio);
    EXPECT_EQ(Cur()[182], c.kept) << int(c.stored);
    EXPECT_EQ(Cur()[153], c.derived) << int(c.stored);
  }
}

TEST_F(NormalizeImageTest, Map27LineSpeedGivesTheDerivedValue) {
  // The expected values follow two divisions that meet at 2400. From there up it is 3840000 /
  // speed + 100, so 2400 gives 1700; below it is 3960000 / speed + 100, so 1200 gives 3400 and
  // 2399 gives 1750. Speeds under 300 count as 300, and those over 19200 as 19200.
  const struct {
    uint32_t speed;
    uint32_t derived;
  } cases[] = {{1200, 3400}, {9600, 500},  {19200, 300}, {100, 13300}, {300, 13300},
               {2399, 1750}, {2400, 1700}, {19199, 300}, {65535, 300}, {0, 13300}};
  for (const auto& c : cases) {
    Write(4304, 2, c.speed);
    NormalizeImage(radio);
    EXPECT_EQ(Read(4310, 4), c.derived) << c.speed;
  }
}

TEST_F(NormalizeImageTest, T3TimesN3PlusThousand) {
  // The arithmetic is 32 bits wide and wraps: 0xFFFFFFFF * 2 is -2 modulo 2^32, and adding 1000
  // gives 998, or 0x3E6.
  const struct {
    uint32_t t3;
    uint8_t n3;
    uint32_t derived;
  } cases[] = {{0x00010000, 3, 0x000303E8},
               {0, 0, 1000},
               {0xFFFFFFFF, 2, 0x000003E6},
               {0xFFFFFFFF, 255, 0x000002E9}};
  for (const auto& c : cases) {
    Write(4318, 4, c.t3);
    Cur()[4328] = c.n3;
    NormalizeImage(radio);
    EXPECT_EQ(Read(4322, 4), c.derived) << c.t3;
  }
}

TEST_F(NormalizeImageTest, ByteAfterTheDerivedValuesFollowsByte4303) {
  // The input is set in the template because byte 4303 is itself copied from there; a value in the
  // current image would be overwritten. The result is the high nibble less one: 0x35 gives 3 - 1 =
  // 2, and 0x05 gives 0 - 1, stored as 0xFF.
  Ref()[4303] = 0x35;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[4326], 2);
  Ref()[4303] = 0x05;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[4326], 0xFF);
}

TEST_F(NormalizeImageTest, CounterNvGivesTheDerivedWord) {
  // The word is nv * 106.7 + 500 with the fraction cut off: 255 gives 27708.5 and so 27708.
  for (const auto& [nv, derived] : {std::pair{10, 1567}, {0, 500}, {255, 27708}, {3, 820}}) {
    Cur()[4195] = static_cast<uint8_t>(nv);
    NormalizeImage(radio);
    EXPECT_EQ(Read(4130, 2), static_cast<uint32_t>(derived)) << nv;
  }
}

TEST_F(NormalizeImageTest, CommentBytesOutsideTheCharacterSetBecomeBlanks) {
  // The tilde (0x7E) is kept while 0x7F, the control characters and 0xA5 become blanks. Exactly
  // ten characters are copied, without the terminating zero. The two single bytes set below test
  // the middle and the last byte of the 32-byte field.
  const char text[] = "Ab\tc\xA5\x7F\x1F~ z";
  std::copy(text, text + 10, Cur() + 576);
  Cur()[592] = 0;
  Cur()[607] = 0xFF;
  NormalizeImage(radio);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Cur() + 576), 10), "Ab c   ~ z");
  EXPECT_EQ(Cur()[592], ' ');
  EXPECT_EQ(Cur()[607], ' ');
}

TEST_F(NormalizeImageTest, UsedChannelsKeepTheirValuesAndUnusedOnesTakeTheTemplate) {
  uint8_t* used = Cur() + kConv + 18 * 4;
  std::fill_n(used, 18, 0x5A);
  used[12] = 0x21;                                // used, power 1, scanned
  std::fill_n(Cur() + kConv + 18 * 5, 18, 0xEE);  // unused
  NormalizeImage(radio);
  // Read through the channel class after the run, to show that the repaired record still decodes
  // to the values put in.
  datCh ch(Cur());
  ch.Load(datCh::kConv, 4);
  EXPECT_TRUE(ch.Valid());
  EXPECT_EQ(ch.RxFreq, 0x5A5A5A5A);
  EXPECT_EQ(ch.RfPower, 1);
  const uint8_t* ref = Ref() + kConv + 18 * 4;
  EXPECT_EQ(used[12] & 0x20, 0x20);  // the scan tag is the record's
  EXPECT_EQ(ref[12] & 0x20, 0);
  // From byte 13 on a used record takes the template's bytes too, except for the top bit of byte
  // 13, which is left out of the comparison.
  EXPECT_EQ(used[13] & 0x7F, ref[13] & 0x7F);
  EXPECT_EQ(std::vector<uint8_t>(used + 14, used + 18), std::vector<uint8_t>(ref + 14, ref + 18));
  EXPECT_EQ(std::vector<uint8_t>(Cur() + kConv + 90, Cur() + kConv + 108),
            std::vector<uint8_t>(Ref() + kConv + 90, Ref() + kConv + 108));
  // Byte 151 holds the first used channel. Channel 4 is the only one in use here, as channel 5 and
  // the others are marked unused.
  EXPECT_EQ(Cur()[151], 4);
}

// The scan tag is the record's: a used channel keeps its own, an unused one
// takes the template's entry.
TEST_F(NormalizeImageTest, UsedChannelsKeepTheirScanTag) {
  // The template has the tag set and the current records have it clear, so the tag found
  // afterwards tells which image supplied it.
  for (int32_t k : {6, 7}) Ref()[kConv + 18 * k + 12] = 0xA0;  // unused, scanned
  Cur()[kConv + 18 * 6 + 12] = 0x00;                           // used, not scanned
  Cur()[kConv + 18 * 7 + 12] = 0x80;                           // unused, not scanned
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[kConv + 18 * 6 + 12], 0x00);
  EXPECT_EQ(Cur()[kConv + 18 * 7 + 12], 0xA0);
}

TEST_F(NormalizeImageTest, FirstUsedChannelIsFoundAfterTheChannelsAreRepaired) {
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[151], 255);
  // Channel 2 is still unused in the current image and becomes used only by taking the template's
  // record. A search made before that repair would leave 255, the value for no used channel.
  Ref()[kConv + 18 * 2 + 12] = 0x00;  // a template with channel 2 in use
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[151], 2);
}

TEST_F(NormalizeImageTest, FirstDirectoryMemoryWithADialString) {
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[152], 0);
  // Memory 6 holds the single digit 9, ended by the nibble F. Memory 3 comes earlier but is
  // emptied for lack of a digit, so it must be cleaned before the search, or byte 152 would be 3.
  Cur()[kDirM + 31 * 6 + 12] = 0x9F;
  Cur()[kDirM + 31 * 3 + 12] = 0xC1;  // no digit: the dial string is emptied
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[152], 6);
  EXPECT_EQ(Cur()[kDirM + 31 * 3 + 12], 0xFF);
}

TEST_F(NormalizeImageTest, DialStringsAreDecodedIntoPrefixAndIdent) {
  // Mpt: own prefix 5, own group fleet base 500 with three-digit members.
  Cur()[3372] = 5;
  // The dial string 905 stands for member 5 counted from 900, so the ident is the base 500 + 5 =
  // 505, with the own prefix 5.
  Write(3516, 2, 500);
  Write(3520, 2, 998);
  uint8_t* dirM = Cur() + kDirM + 31 * 1;
  dirM[12] = 0x90;
  dirM[13] = 0x5F;
  // The last of the 16 selectable groups. The nibble A is the star: it and what follows are
  // overwritten with F, so 0x5A 0x12 becomes 0x5F 0xFF and the number is again 905.
  uint8_t* selGrp = Cur() + 2492 + 31 * 15;
  selGrp[12] = 0x90;
  selGrp[13] = 0x5A;  // a star ends the digits of a selectable group
  selGrp[14] = 0x12;
  NormalizeImage(radio);
  EXPECT_EQ(dirM[28], 5);
  EXPECT_EQ(ReadBigEndian(dirM + 29, 2), 505u);
  EXPECT_EQ(selGrp[28], 5);
  EXPECT_EQ(ReadBigEndian(selGrp + 29, 2), 505u);
  EXPECT_EQ(selGrp[13], 0x5F);
  EXPECT_EQ(selGrp[14], 0xFF);
}

TEST_F(NormalizeImageTest, MptTakesThePrefixesOfItsNumbersFromTheOwnPrefix) {
  Scramble(2);
  radio.ModelIsCps = 0;
  NormalizeImage(radio);
  for (int32_t at : {3766, 3769, 3772}) EXPECT_EQ(Cur()[at], Cur()[3372]) << at;
  // All 16 call groups get the own prefix, also those beyond the count in use, whose other bytes
  // come from the template.
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(Cur()[3384 + 4 * i], Cur()[3372]) << i;
  for (int32_t at : {3763, 3764, 3765, 4337, 4338, 4116}) EXPECT_EQ(Cur()[at], Ref()[at]) << at;
}

TEST_F(NormalizeImageTest, CpsTakesTheOwnFleetsAndFiveDigitTableFromTheTemplate) {
  Scramble(3);
  radio.ModelIsCps = 1;
  // Taken before the run, because for a Cps radio only the lowest bit of this byte comes from the
  // template; an Mpt radio takes the whole byte.
  const uint8_t killed = Cur()[4116];
  NormalizeImage(radio);
  // This range ends with the last byte of the five-digit table, which starts at 3523 and has 40
  // entries of 6 bytes.
  for (int32_t at = 3514; at <= 3762; ++at) EXPECT_EQ(Cur()[at], Ref()[at]) << at;
  EXPECT_EQ(Cur()[4116], (killed & 0xFE) | (Ref()[4116] & 0x01));
}

TEST_F(NormalizeImageTest, ListEntriesBeyondTheirCountsComeFromTheTemplate) {
  Scramble(4);
  Cur()[3383] = 3;   // call groups
  Cur()[3790] = 10;  // hunt channels
  Cur()[kAadCount] = 20;
  Cur()[4139] = 7;   // preferential prefixes: limited to 4
  Cur()[3522] = 38;  // five-digit table (Mpt)
  // Copied after the counts are set, so it holds what the used entries must keep.
  const std::vector<uint8_t> before(Cur(), Cur() + kSize);
  NormalizeImage(radio);
  // Compares a half-open range of the current image with the same offsets of another image.
  auto same = [&](int32_t from, int32_t to, const uint8_t* image) {
    return std::equal(Cur() + from, Cur() + to, image + from);
  };
  // Starts at byte 1 of each four-byte entry, since byte 0 is the prefix, which an Mpt radio fills
  // from its own prefix.
  for (int32_t i = 3; i < 16; ++i)
    EXPECT_TRUE(same(3384 + 4 * i + 1, 3384 + 4 * i + 4, Ref())) << i;
  EXPECT_TRUE(same(3385, 3387, before.data()));  // a used call group keeps its ident
  EXPECT_EQ(Cur()[3387], Ref()[3387]);
  // Ten used channels of three bytes keep the first 30 bytes of the list, apart from the third
  // byte of an entry, which is the template's even when the entry is used.
  EXPECT_TRUE(same(3791 + 30, 3791 + 120, Ref()));
  EXPECT_TRUE(same(3791, 3793, before.data()));
  EXPECT_EQ(Cur()[3793], Ref()[3793]);
  EXPECT_TRUE(same(kAad + 40, kAad + 200, Ref()));
  EXPECT_TRUE(same(kAad, kAad + 40, before.data()));
  EXPECT_EQ(Cur()[4139], 4);
  // The 38 used entries fill 228 of the 240 bytes, so just the last two come from the template.
  EXPECT_TRUE(same(3523 + 6 * 38, 3523 + 240, Ref()));
  EXPECT_TRUE(same(3523, 3523 + 6 * 38, before.data()));
}

TEST_F(NormalizeImageTest, CallOptionsAndCallLengthStep) {
  // Besides 0, an Mpt radio keeps only step 1 and a Cps radio only step 2; other steps become 0.
  const struct {
    uint8_t cps;
    uint8_t step;
    uint8_t expected;
  } cases[] = {{0, 1, 1}, {0, 2, 0}, {0, 0, 0}, {1, 2, 2}, {1, 1, 0}, {1, 7, 0}};
  for (const auto& c : cases) {
    radio.ModelIsCps = c.cps;
    Cur()[4184] = c.step;
    // With all option bits set here and clear in the template, the bits missing afterwards are
    // those the record may not keep: 0x0608 for Cps and 0x0400 for Mpt.
    Write(4187, 2, 0xFFFF);
    Ref()[4187] = 0x00;
    Ref()[4188] = 0x00;
    NormalizeImage(radio);
    EXPECT_EQ(Cur()[4184], c.expected) << int(c.cps) << " " << int(c.step);
    EXPECT_EQ(Read(4187, 2), c.cps ? 0xF9F7u : 0xFBFFu) << int(c.cps);
  }
}

TEST_F(NormalizeImageTest, RevisionZeroTakesMessageTextsAndSwapsAadTypes) {
  Cur()[kRevision] = 0;
  // The count must reach past entry 7, or the entries set below would be replaced by the
  // template's.
  Cur()[kAadCount] = 8;
  // The type is in the top two bits, and types 1 and 3 change places while the lower six bits
  // stay: 0x42 becomes 0xC2 and 0xC1 becomes 0x41. Type 2 is left alone.
  Cur()[kAad + 2 * 5] = 0x42;  // type 1
  Cur()[kAad + 2 * 6] = 0xC1;  // type 3
  Cur()[kAad + 2 * 7] = 0x81;  // type 2
  // The message texts take 180 bytes, 4837 to 5016. The bytes on either side are set to show that
  // the copy does not run over.
  std::fill_n(Cur() + 4837, 180, 0x11);
  Cur()[4836] = 0x22;
  Cur()[5017] = 0x33;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[kAad + 10], 0xC2);
  EXPECT_EQ(Cur()[kAad + 12], 0x41);
  EXPECT_EQ(Cur()[kAad + 14], 0x81);
  EXPECT_TRUE(std::equal(Cur() + 4837, Cur() + 5017, Ref() + 4837));
  EXPECT_EQ(Cur()[4836], 0x22);
  EXPECT_EQ(Cur()[5017], 0x33);
  EXPECT_EQ(Cur()[kRevision], 2);
  // The swap undoes itself when repeated, so the revision must be raised in the first run to keep
  // a second one from swapping back.
  const std::vector<uint8_t> once(Cur(), Cur() + kSize);
  NormalizeImage(radio);
  EXPECT_EQ(Differences(once), std::vector<int32_t>());
}

TEST_F(NormalizeImageTest, RevisionOneOnlySwapsAadTypes) {
  Cur()[kRevision] = 1;
  Cur()[kAadCount] = 8;
  Cur()[kAad + 2 * 5] = 0x42;
  std::fill_n(Cur() + 4837, 180, 0x11);
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[kAad + 10], 0xC2);
  EXPECT_EQ(Cur()[4837], 0x11);
  // At revision 2 the types are already in their new order and must stay.
  Cur()[kRevision] = 2;
  NormalizeImage(radio);
  EXPECT_EQ(Cur()[kAad + 10], 0xC2);
}

TEST_F(NormalizeImageTest, RunningTwiceGivesTheSameImageAsOnce) {
  const uint8_t used[18] = {0x08, 0xBB, 0x9A, 0x74, 0x08, 0xB3, 0xC8, 0x80, 0x00,
                            0x0C, 0x80, 0x00, 0x01, 0x80, 0xAA, 0xBB, 0xCC, 0xDD};
  // Byte 12 of this record is 0x01, so the channel is in use. An unused channel 2 then turns into
  // a used one in the first run and is treated as used in the second, which must still change
  // nothing.
  std::copy(used, used + 18, Ref() + kConv + 18 * 2);  // a used channel in the template
  for (uint8_t cps : {0, 1}) {
    for (uint32_t seed : {11u, 12u, 13u}) {
      radio.ModelIsCps = cps;
      Scramble(seed);
      NormalizeImage(radio);
      const std::vector<uint8_t> once(Cur(), Cur() + kSize);
      NormalizeImage(radio);
      EXPECT_EQ(Differences(once), std::vector<int32_t>()) << int(cps) << " " << seed;
    }
  }
}

TEST_F(NormalizeImageTest, TheMainControllerStartsTheWarningTimer) {
  // The overlay lists a single warning check, which accounts for the one mark expected below.
  UseOverlay(std::string(kStatusSection) +
             "#GI_WarningCheckList\n{(%CL_Check_SelGrp_Error:Page)}\n#End_Of_Ovl\n");
  RecordingMainView view;
  indMain main;
  main.SetView(&view);
  main.NormalizeCurrentImage();
  // The fixture's clock is moved by hand: nothing may be marked after 249 ms, and the check is due
  // at 250.
  clock.Advance(249);
  main.PollWarningTimer();
  EXPECT_EQ(view.marks.size(), 0u);
  clock.Advance(1);
  main.PollWarningTimer();
  EXPECT_EQ(view.marks.size(), 1u);
  main.SetView(nullptr);
}

TEST_F(NormalizeImageTest, DoesNothingWithoutAWholeTemplate) {
  Scramble(5);
  const std::vector<uint8_t> before(Cur(), Cur() + kSize);
  // An empty template has no bytes to copy from, so the run must leave even a scrambled image
  // exactly as it was.
  radio.ReferenceImage.SetSize(0);
  NormalizeImage(radio);
  EXPECT_EQ(std::vector<uint8_t>(Cur(), Cur() + kSize), before);
}
