/*
 * Copies the format in one pass and swaps each valid conversion for the next argument; text put in
 * is not scanned again, so a % inside an argument stays plain.
 */
#include "app/FormatText.h"

#include <cctype>
#include <cstdio>

std::string FormatText(const std::string& format, const std::vector<FormatArg>& args) {
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    const bool zero = j < format.size() && format[j] == '0';
    int width = 0;
    // Stopping once width reaches 100 keeps it at 999 or less, so it cannot overflow.
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && width < 100)
      width = width * 10 + (format[j++] - '0');
    const char conversion = j < format.size() ? format[j] : '\0';
    const bool numeric = conversion == 'd' || conversion == 'X';
    // Only the % is copied here and next stays put: with a text as first argument, "%d %s" gives
    // "%d " and then that text.
    if ((!numeric && conversion != 's') || next >= args.size() ||
        std::holds_alternative<int64_t>(args[next]) != numeric) {
      text += '%';
      continue;
    }
    std::string value;
    if (numeric) {
      char buf[160];
      const long long n = static_cast<long long>(std::get<int64_t>(args[next]));
      std::snprintf(buf, sizeof buf, zero ? (conversion == 'd' ? "%0*lld" : "%0*llX") : (conversion == 'd' ? "%*lld" : "%*llX"),
                    width, n);
      value = buf;
    } else {
      value = std::get<std::string>(args[next]);
      if (static_cast<int>(value.size()) < width) value.insert(0, static_cast<size_t>(width) - value.size(), ' ');
    }
    ++next;
    text += value;
    // i moves to the conversion letter, and the loop's own step passes it.
    i = j;
  }
  return text;
}
