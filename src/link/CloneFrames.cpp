/*
 * Builds the byte frames and hexadecimal texts of the clone protocol and checks received data
 * texts. Head begins a frame and Request gives a finished one, while a caller of DataText or
 * EndText joins head, text and closing byte itself. No state is kept between calls.
 */
#include "link/CloneFrames.h"

#include "overlay/HexCodec.h"

namespace CloneFrames {

const char kEndText[] = "Velk Inc.";

std::vector<uint8_t> Head(uint8_t receiver, uint8_t sender, uint8_t command) {
  return {kStart, kStart, receiver, sender, command};
}

std::vector<uint8_t> Request(uint8_t command, int32_t model_code, int32_t model_word) {
  std::vector<uint8_t> frame = Head(kRadio, kProgram, command);
  for (int32_t value : {model_code, model_word}) {
    frame.push_back(static_cast<uint8_t>(value >> 8));
    frame.push_back(static_cast<uint8_t>(value));
  }
  frame.push_back(kEnd);
  return frame;
}

std::string DataText(int32_t address, const uint8_t* bytes, int32_t count) {
  std::string text;
  AppendHex(text, static_cast<uint32_t>(address) & 0xFFFF, 4);
  AppendHex(text, static_cast<uint32_t>(count) & 0xFF, 2);
  // Address 0x0010 with the single byte 0x20 sums to 0x31, so the checksum is 0xCF and the text
  // 00100120CF.
  uint32_t sum = ((address >> 8) & 0xFF) + (address & 0xFF) + (count & 0xFF);
  for (int32_t i = 0; i < count; ++i) {
    AppendHex(text, bytes[i], 2);
    sum += bytes[i];
  }
  AppendHex(text, (0x100 - (sum & 0xFF)) & 0xFF, 2);
  return text;
}

std::string EndText(bool with_count, int32_t frames) {
  std::string text = kEndText;
  if (with_count) AppendHex(text, static_cast<uint32_t>(frames) & 0xFF, 2);
  return text;
}

bool DecodeDataText(const uint8_t* text, int32_t length, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // The radio writes its digits in upper case only.
  std::optional<std::vector<uint8_t>> decoded =
      HexPairsToBytes(std::string_view(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(std::max(length, 0))),
                      HexLetters::UpperOnly);
  if (!decoded) return false;
  bytes = std::move(*decoded);
  uint32_t sum = 0;
  for (uint8_t b : bytes) sum += b;
  // The size test comes first because bytes[2] is read next; the 4 stands for two address bytes,
  // the count and the checksum.
  if (bytes.size() < 3 || static_cast<int32_t>(bytes.size()) != bytes[2] + 4) return false;
  return (sum & 0xFF) == 0;
}

}  // namespace CloneFrames
