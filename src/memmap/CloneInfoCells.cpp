/*
 * Turns single bytes, bits and text runs of the identification block into display lines. Each
 * function reads the block kept in the edited radio at a fixed offset and sets the capsule's
 * display text, directly or through the text codec; the block itself is not range-checked here.
 */
#include "memmap/CloneInfoCells.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "cells/TextCodecs.h"
#include "cells/cmcCellObj.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

namespace {

// Offsets in the identification block.
constexpr int kComment1 = 2;
// Follows directly on the first comment: 2 + 16 = 18.
constexpr int kComment2 = 18;
constexpr int kCommentLength = 16;
constexpr int kRevision = 34;
constexpr int kSerialText = 37;
constexpr int kSerialLength = 8;
constexpr int kOption = 46;
constexpr int kModel = 48;

uint8_t Block(const CellCall& call, int offset) { return call.radio.CloneInfoBlock[offset]; }

bool Bit(uint8_t byte, int bit) { return (byte >> bit) & 1; }

std::string Text(const char* section, int line) { return cmcGTex::Global().GetText(section, line); }

}  // namespace

void ShowCloneModel(CellCall& call) {
  const bool plain = (Block(call, kModel) & 0x30) == 0;
  call.capsule.DisplayText = Text("GI_AppInd_Model", plain ? 1 : 0);
}

void ShowCloneRevision(CellCall& call) {
  const uint8_t revision = Block(call, kRevision);
  // Each nibble is printed in decimal, so 0x53 shows as 5.3 and 0x1A as 1.10.
  call.capsule.DisplayText = std::to_string(revision >> 4) + "." + std::to_string(revision & 0x0F);
}

void ShowCloneComment(CellCall& call) {
  // The text codec serves editing as well, so the action is cleared first: this line is for
  // display.
  call.capsule.Action = 0;
  const int offset = call.capsule.Cell->Row == 0 ? kComment1 : kComment2;
  TextCodecs::EditText(call.capsule, call.radio.CloneInfoBlock + offset, kCommentLength,
                       call.result);
}

void ShowClonePllRef(CellCall& call) {
  const uint8_t model = Block(call, kModel);
  const int line = 4 * Bit(model, 0) + 2 * Bit(model, 1) + Bit(model, 2);
  call.capsule.DisplayText = Text("GI_Mess_CloneInfo_PllRef", line);
}

void ShowCloneOption(CellCall& call) {
  const uint8_t option = Block(call, kOption);
  std::string text;
  // Bit 4 only chooses between the two texts and counts for nothing while bit 5 is clear.
  if (Bit(option, 5)) {
    const char* line = Bit(option, 4) ? "GI_Mess_CloneInfo_Opt_OpA" : "GI_Mess_CloneInfo_Opt_OpB";
    text += Text(line, 0) + "\n";
  }
  if (Bit(option, 3)) text += Text("GI_Mess_CloneInfo_Opt_OpC", 0) + "\n";
  call.capsule.DisplayText = text;
}

void ShowCloneOverVolt(CellCall& call) {
  call.capsule.DisplayText =
      Bit(Block(call, kModel), 3) ? Text("GI_Mess_CloneInfo_OverVolt", 0) : "";
}

void ShowCloneEsn(CellCall& call) {
  const std::string serial(reinterpret_cast<const char*>(call.radio.CloneInfoBlock) + kSerialText,
                           kSerialLength);
  for (char c : serial) {
    // One character that is not a hex digit replaces the whole number with dashes; std::stoul
    // would throw on text it cannot convert.
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      call.capsule.DisplayText = "---/--/------";
      return;
    }
  }
  // The serial 0A100001 splits into 0A, 1 and 00001 and shows as 010/01/000001.
  const unsigned long high = std::stoul(serial.substr(0, 2), nullptr, 16);
  const unsigned long middle = std::stoul(serial.substr(2, 1), nullptr, 16);
  const unsigned long low = std::stoul(serial.substr(3, 5), nullptr, 16);
  char text[32];
  std::snprintf(text, sizeof text, "%03lu/%02lu/%06lu", high, middle, low);
  call.capsule.DisplayText = text;
}
