#pragma once
#include <cstdint>

// A colour: 0x00BBGGRR, or 0x80000000 plus a system colour index that the
// window layer resolves when it draws.
using TColor = uint32_t;

constexpr TColor kSystemColorFlag = 0x80000000u;
constexpr TColor clSysWindow = 0x80000005u;
constexpr TColor clSysWindowText = 0x80000008u;
constexpr TColor clSysBtnFace = 0x8000000Fu;
constexpr TColor clSysHighlight = 0x8000000Du;
constexpr TColor clSysHighlightText = 0x8000000Eu;
constexpr TColor clRgbBlack = 0x000000u;
constexpr TColor clRgbOlive = 0x008080u;
constexpr TColor clRgbRed = 0x0000FFu;

inline bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0; }
