/*
 * Fills the places of a text in one pass from left to right. At each % PlaceAt parses the place
 * and Shown renders the next value; only when both succeed does FillPlaces move on to the
 * following value. What is inserted goes straight to the output and is not scanned again.
 */
#include "overlay/FillPlaces.h"

#include <cstddef>

#include "overlay/HexCodec.h"

namespace {
constexpr size_t kMostWidthDigits = 2;

struct Place {
  size_t end = 0;  // the index after the place
  bool zeros = false;
  size_t width = 0;
  char kind = '\0';
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The place whose % is at index at, or none when no place begins there.
std::optional<Place> PlaceAt(std::string_view text, size_t at) {
  Place place;
  size_t i = at + 1;
  place.zeros = i < text.size() && text[i] == '0';
  // A leading 0 also counts as a width digit, so %04X has width 4. In %123d the third digit stands
  // where the kind is expected, so it is no place.
  for (; i < text.size() && IsDigit(text[i]) && i - at <= kMostWidthDigits; ++i)
    place.width = place.width * 10 + static_cast<size_t>(text[i] - '0');
  if (i >= text.size() || (text[i] != 'd' && text[i] != 'X' && text[i] != 's')) return std::nullopt;
  place.kind = text[i];
  place.end = i + 1;
  return place;
}

std::string NumberText(char kind, int64_t number) {
  if (kind == 'd') return std::to_string(number);
  std::string hex;
  // A negative number is shown as its 64-bit two's complement, so -1 gives sixteen F digits.
  AppendHex(hex, static_cast<uint64_t>(number), 1);
  return hex;
}

// The value as the place shows it; none when the value is of the other kind.
std::optional<std::string> Shown(const Place& place, const PlaceValue& value) {
  const bool numeric = place.kind != 's';
  if (std::holds_alternative<int64_t>(value) != numeric) return std::nullopt;
  std::string shown =
      numeric ? NumberText(place.kind, std::get<int64_t>(value)) : std::get<std::string>(value);
  if (shown.size() >= place.width) return shown;
  const size_t padding = place.width - shown.size();
  if (!numeric || !place.zeros) return shown.insert(0, padding, ' ');
  // Zeros go in behind a minus sign: -5 in %04d becomes -005.
  return shown.insert(shown[0] == '-' ? 1 : 0, padding, '0');
}
}  // namespace

std::string FillPlaces(std::string_view text, const std::vector<PlaceValue>& values) {
  std::string filled;
  size_t next = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      filled += '%';
      i += 2;
      continue;
    }
    const std::optional<Place> place = text[i] == '%' ? PlaceAt(text, i) : std::nullopt;
    const std::optional<std::string> shown =
        place && next < values.size() ? Shown(*place, values[next]) : std::nullopt;
    if (!shown) {
      // Only this character is copied, so the rest of an unfilled place follows as ordinary text.
      filled += text[i++];
      continue;
    }
    filled += *shown;
    ++next;
    i = place->end;
  }
  return filled;
}
