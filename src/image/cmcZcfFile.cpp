#include "image/cmcZcfFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "overlay/HexCodec.h"
#include "platform/ReadWholeFile.h"

namespace {

constexpr int32_t kMinDataLine = 8;    // address, count and one byte
constexpr int32_t kMaxDataLine = 516;  // address, count and 255 bytes
const char kLineEnd[] = "\r\n";

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// A signed decimal number from the position on: leading white space skipped,
// digits up to the first other character, 0 without digits.
int32_t DecimalValue(const std::string& text, size_t from) {
  size_t i = from;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int64_t value = 0;
  for (; i < text.size() && IsDecimal(text[i]); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The lines of the file's text, each as a text-mode read through the line
// buffer gives it: up to and including its line feed (CR LF arrives as LF),
// at most one character less than the buffer.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // False at the end of the text.
  bool Next(std::string& line) {
    line.clear();
    constexpr size_t kMost = cmcZcfFile::kLineBuffer - 1;
    while (line.size() < kMost && at_ < text_.size()) {
      const std::string_view ahead = text_.substr(at_, kMost - line.size());
      const size_t stop = static_cast<size_t>(
          std::find_if(ahead.begin(), ahead.end(), [](char c) { return c == '\r' || c == '\n'; }) -
          ahead.begin());
      line.append(ahead.substr(0, stop));
      at_ += stop;
      if (stop == ahead.size()) break;
      char c = text_[at_++];
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') {
        c = '\n';
        ++at_;
      }
      line.push_back(c);
      if (c == '\n') break;
    }
    return !line.empty();
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Only a regular file is a clone file: a folder, a device or a pipe is
// refused before it is opened, and should a pipe take the file's place after
// that, the open does not wait for its writer and the file is refused all
// the same. -1 with the reason in errno.
int OpenForReading(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return -1;
  errno = NotRegularFileError(info.st_mode);
  if (errno != 0) return -1;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  int error = fstat(fd, &info) == 0 ? NotRegularFileError(info.st_mode) : errno;
  if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

}  // namespace

void cmcZcfFile::SetBytesPerLine(int32_t bytes) {
  if (bytes >= 1 && bytes <= 255) bytes_per_line_ = bytes;
}

int32_t cmcZcfFile::Write(const std::string& path, const std::vector<Range>& ranges) {
  system_error_ = 0;
  const FileReplacement replaced = ReplaceFile(path, Compose(ranges));
  if (replaced != FileReplacement::Done) system_error_ = errno;
  return SaveResult(replaced);
}

int32_t cmcZcfFile::SaveResult(FileReplacement replaced) {
  if (replaced == FileReplacement::Done) return FE_None;
  return replaced == FileReplacement::NotCreated ? FE_FileOpen : FE_FileAccess;
}

std::string cmcZcfFile::ExpectedHeader() const {
  std::string header;
  AppendHex(header, static_cast<uint32_t>(model_code_), 4);
  AppendHex(header, static_cast<uint32_t>(model_word_), 4);
  return header;
}

std::string cmcZcfFile::Compose(const std::vector<Range>& ranges) const {
  std::string out = ExpectedHeader() + kLineEnd;
  out += "#Comment=" + comment_ + kLineEnd;
  out += "#MapRev=" + std::to_string(map_revision_) + kLineEnd;
  for (const Range& range : ranges) {
    if (range.first > range.last || !image_->IsValidAddress(range.first) ||
        !image_->IsValidAddress(range.last))
      break;
    ComposeRange(range, out);
  }
  return out;
}

// Every line after a range's first starts on a multiple of the bytes per line.
void cmcZcfFile::ComposeRange(const Range& range, std::string& out) const {
  for (int32_t a = range.first; a <= range.last;) {
    const int32_t n = std::min(bytes_per_line_ - a % bytes_per_line_, range.last - a + 1);
    AppendHex(out, static_cast<uint32_t>(a), 4);
    AppendHex(out, static_cast<uint32_t>(n), 2);
    for (int32_t i = 0; i < n; ++i) AppendHex(out, image_->GetByte(a + i), 2);
    out += kLineEnd;
    a += n;
  }
}

int32_t cmcZcfFile::Read(const std::string& path) {
  cmcEeprom backup;
  backup.Assign(*image_);
  coverage_.assign(static_cast<size_t>((image_->Size() + 7) / 8), 0);
  int32_t result = FE_FileOpen;
  system_error_ = 0;
  const int fd = OpenForReading(path);
  if (fd >= 0) {
    // A failing read ends the text where it stopped, as the end of the file would.
    std::string text;
    ReadRest(fd, text);
    close(fd);
    result = ReadLines(text);
  } else {
    system_error_ = errno;
  }
  if (result != FE_None) image_->Assign(backup);
  return result;
}

int32_t cmcZcfFile::ReadLines(std::string_view text) {
  LineReader lines(text);
  std::string line;
  if (!lines.Next(line)) return FE_Format;
  int32_t result = CheckHeader(line);
  bool revision_tested = false;
  while (result == FE_None && lines.Next(line)) {
    if (line[0] == '#') {
      ReadComment(line);
      continue;
    }
    if (!revision_tested) {
      revision_tested = true;
      if (!map_revision_test_ || !map_revision_test_(map_revision_)) return FE_MapRev;
    }
    result = ReadDataLine(line);
  }
  if (result != FE_None) return result;
  return FullyCovered() ? FE_None : FE_Coverage;
}

// The header must be eight decimal digits and a line feed; the first
// difference from the expected header decides between model and extra word.
int32_t cmcZcfFile::CheckHeader(const std::string& line) const {
  if (line.size() != 9) return FE_Format;
  const std::string expected = ExpectedHeader() + "\n";
  for (size_t i = 0; i < 9; ++i) {
    if (i < 8 && !IsDecimal(line[i])) return FE_Format;
    if (line[i] != expected[i]) return i < 4 ? FE_Model : FE_Extra;
  }
  return FE_None;
}

void cmcZcfFile::ReadComment(const std::string& line) {
  static const std::string kMapRev = "MapRev=";
  if (line.find(kMapRev, 1) != std::string::npos)
    map_revision_ = DecimalValue(line, 1 + kMapRev.size());
}

int32_t cmcZcfFile::ReadDataLine(std::string_view line) {
  if (line.back() == '\n') line.remove_suffix(1);
  const size_t length = line.size();
  if (length < kMinDataLine || length > kMaxDataLine) return FE_Format;
  // The address (two bytes), the count (one) and the data, in digits of either case.
  std::array<uint8_t, kMaxDataLine / 2> bytes{};
  if (!HexPairsInto(line, HexLetters::AnyCase, bytes.data())) return FE_Format;
  const int32_t start = bytes[0] << 8 | bytes[1];
  const int32_t count = bytes[2];
  if (3 + static_cast<size_t>(count) != length / 2) return FE_Format;
  if (!image_->IsValidAddress(start) || !image_->IsValidAddress(start + count - 1))
    return FE_Format;
  image_->SetBlock(start, &bytes[3], count);
  for (int32_t address = start; address < start + count; ++address)
    coverage_[address / 8] |= static_cast<uint8_t>(1u << (address % 8));
  return FE_None;
}

bool cmcZcfFile::FullyCovered() const {
  const int32_t size = image_->Size();
  const int32_t whole = size / 8;  // the bytes of eight addresses each
  if (std::any_of(coverage_.begin(), coverage_.begin() + whole,
                  [](uint8_t b) { return b != 0xFF; }))
    return false;
  for (int32_t a = whole * 8; a < size; ++a)
    if ((coverage_[a / 8] & (1u << (a % 8))) == 0) return false;
  return true;
}
