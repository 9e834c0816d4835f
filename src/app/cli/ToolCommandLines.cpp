#include "app/cli/ToolCommandLines.h"

#include <sstream>

namespace {
constexpr size_t kIndent = 2;
constexpr size_t kHelpColumn = 37;
constexpr size_t kWidth = 90;

// The words of text, an optional argument in brackets or a group in
// parentheses taken as one word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  int depth = 0;
  for (std::string word; in >> word;) {
    if (depth > 0)
      words.back() += " " + word;
    else
      words.push_back(word);
    for (const char c : word) depth += (c == '[' || c == '(') ? 1 : (c == ']' || c == ')') ? -1 : 0;
  }
  return words;
}

// The words of text on lines of at most width columns, each started by
// first (the first line) or by indent (the lines after it); a word longer
// than a line stands alone on its line.
std::vector<std::string> Wrapped(const std::string& text, const std::string& first, size_t indent,
                                 size_t width) {
  std::vector<std::string> lines{first};
  bool line_has_words = false;
  for (const std::string& word : Words(text)) {
    if (line_has_words && lines.back().size() + 1 + word.size() > width) {
      lines.emplace_back(indent, ' ');
      line_has_words = false;
    }
    lines.back() += (line_has_words ? " " : "") + word;
    line_has_words = true;
  }
  return lines;
}

std::string CommandLines(const dstToolCommand& command) {
  const std::string syntax =
      command.name + (command.arguments.empty() ? "" : " " + command.arguments);
  std::vector<std::string> lines =
      Wrapped(syntax, std::string(kIndent, ' '), kIndent + command.name.size() + 1, kWidth);
  const bool help_beside = lines.size() == 1 && lines[0].size() + 2 <= kHelpColumn;
  const std::string help_start = help_beside
                                     ? lines[0] + std::string(kHelpColumn - lines[0].size(), ' ')
                                     : std::string(kHelpColumn, ' ');
  if (help_beside) lines.pop_back();
  for (const std::string& line : Wrapped(command.help, help_start, kHelpColumn, kWidth))
    lines.push_back(line);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
}  // namespace

std::string ToolCommandLines(const std::vector<dstToolCommand>& commands) {
  std::string text;
  for (const dstToolCommand& command : commands) text += CommandLines(command);
  return text;
}
