#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// PDF files as poppler-utils read them: page count, text, a page as a PNG.

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The "Pages:" of pdfinfo; -1 when the file is no PDF.
inline int PdfPageCount(const std::string& path) {
  const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of one page (from 1), as pdftotext lays it out, with the fonts'
// ligatures written out; text outside the paper is not on it.
inline std::string PdfPageText(const std::string& path, int page) {
  const std::string p = std::to_string(page);
  std::string text =
      CommandOutput("pdftotext -layout -f " + p + " -l " + p + " '" + path + "' - 2>/dev/null");
  const std::pair<const char*, const char*> ligatures[] = {{"\xEF\xAC\x80", "ff"},
                                                           {"\xEF\xAC\x81", "fi"},
                                                           {"\xEF\xAC\x82", "fl"},
                                                           {"\xEF\xAC\x83", "ffi"},
                                                           {"\xEF\xAC\x84", "ffl"}};
  for (const auto& [ligature, letters] : ligatures)
    for (size_t at; (at = text.find(ligature)) != std::string::npos;) text.replace(at, 3, letters);
  return text;
}

// Renders one page (from 1) as png_path (which ends in ".png") for a reviewer.
inline bool RenderPdfPage(const std::string& path, int page, const std::string& png_path,
                          int dpi = 75) {
  const std::string base = png_path.substr(0, png_path.size() - 4);
  const std::string p = std::to_string(page);
  const std::string command = "pdftoppm -singlefile -png -r " + std::to_string(dpi) + " -f " + p +
                              " -l " + p + " '" + path + "' '" + base + "'";
  return std::system(command.c_str()) == 0;
}
