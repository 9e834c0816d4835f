#pragma once
#include <cstdint>
#include <string_view>

#include "platform/TColor.h"
#include "platform/datFont.h"

// The colour and font notation of the overlay file. All names are case-sensitive.

// Stores the value of the colour name into color; false (color unchanged) when
// the text is not exactly one of the names.
bool ColorByName(std::string_view text, TColor& color);
// The character set code, style bit or pitch of a name; false when unknown.
bool CharsetByName(std::string_view text, int32_t& charset);
bool StyleByName(std::string_view text, uint8_t& style);
bool PitchByName(std::string_view text, uint8_t& pitch);

// Changes the font by a specification of up to seven comma-separated fields:
// character set, face name, colour, height, size, styles, pitch. Missing or
// empty fields leave their attribute alone. True when every field present was
// recognised.
bool ApplyFontSpec(std::string_view spec, datFont& font);

// When both exist, the destination takes every attribute of the source.
void AssignFont(datFont* destination, const datFont* source);
