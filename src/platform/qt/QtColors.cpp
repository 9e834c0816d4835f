#include "platform/qt/QtColors.h"

namespace {
struct SystemRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The system colour indexes 0 to 20 of the notation, by the palette role that
// plays the same part on this desktop.
constexpr SystemRole kSystemRoles[] = {
    {QPalette::Active, QPalette::Dark},             // 0 scroll bar
    {QPalette::Active, QPalette::Window},           // 1 desktop background
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Window},           // 10 active border
    {QPalette::Inactive, QPalette::Window},         // 11 inactive border
    {QPalette::Active, QPalette::Dark},             // 12 application work space
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlight text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Disabled, QPalette::WindowText},     // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
};
}  // namespace

QColor QtColorOf(TColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) {
    const auto channel = [color](int shift) { return static_cast<int>((color >> shift) & 0xFF); };
    return QColor(channel(0), channel(8), channel(16));
  }
  const uint32_t index = color & ~kSystemColorFlag;
  if (index >= sizeof kSystemRoles / sizeof kSystemRoles[0]) return palette.color(QPalette::Window);
  const SystemRole& r = kSystemRoles[index];
  return palette.color(r.group, r.role);
}
