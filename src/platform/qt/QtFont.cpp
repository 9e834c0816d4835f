#include "platform/qt/QtFont.h"

#include <cstdlib>

#include "platform/qt/QtText.h"

namespace {
// The pixel height of the font, or 0 where its size in points is to count.
int PixelHeightOf(const datFont& font) {
  const datFont plain;
  if (font.height == plain.height && font.size != plain.size) return 0;
  return std::abs(font.height);
}
}  // namespace

QFont QtFontOf(const datFont& font) {
  QFont q(QtText(font.name));
  const int pixels = PixelHeightOf(font);
  if (pixels > 0)
    q.setPixelSize(pixels);
  else if (font.size > 0)
    q.setPointSize(font.size);
  q.setBold(font.styles & datFont::fsBold);
  q.setItalic(font.styles & datFont::fsItalic);
  q.setUnderline(font.styles & datFont::fsUnderline);
  q.setStrikeOut(font.styles & datFont::fsStrikeOut);
  if (font.pitch == datFont::fpFixed) {
    q.setFixedPitch(true);
    q.setStyleHint(QFont::Monospace);
  }
  return q;
}
