#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The frames of the clone protocol, as both ends of the line build and check
// them: FE ... FD, receiver and sender address, command, data.
namespace CloneFrames {

constexpr uint8_t kStart = 0xFE;
constexpr uint8_t kEnd = 0xFD;
constexpr uint8_t kRadio = 0xEE;
constexpr uint8_t kProgram = 0xEF;

enum Command : uint8_t {
  kIdentRequest = 0xE0,
  kIdentReply = 0xE1,
  kReadRequest = 0xE2,
  kWriteRequest = 0xE3,
  kData = 0xE4,
  kEndOfData = 0xE5,
  kEndAck = 0xE6,
  kSpeedChange = 0xE8,
};

// The text that opens every end frame, "Velk Inc.".
extern const char kEndText[];
// Bytes of data in every data frame but a shorter last one.
constexpr int32_t kDataPerFrame = 16;
// The longest frame collected, without its FD: a longer one is malformed.
constexpr int32_t kLongestFrame = 521;

// The head of a frame: FE FE, receiver, sender, command.
std::vector<uint8_t> Head(uint8_t receiver, uint8_t sender, uint8_t command);
// A request of the program: Head, model code and model word (two bytes each), FD.
std::vector<uint8_t> Request(uint8_t command, int32_t model_code, int32_t model_word);
// The text of a data frame: "%04X%02X" of address and count, two digits per
// byte, the checksum that brings the sum of all bytes to 0 modulo 256.
std::string DataText(int32_t address, const uint8_t* bytes, int32_t count);
// The end frame's text: "Velk Inc.", and with a count its value modulo 256 as "%02X".
std::string EndText(bool with_count, int32_t frames);

// Decodes the text of a data frame into its bytes (address high, address low,
// count, data, checksum). False when the text is malformed: an odd length, a
// character other than 0-9 and A-F, a count that does not match, or a
// checksum that does not bring the sum to 0.
bool DecodeDataText(const uint8_t* text, int32_t length, std::vector<uint8_t>& bytes);

}  // namespace CloneFrames
