#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cells/CellIds.h"
#include "platform/TColor.h"
#include "platform/datFont.h"

// What the overlay's Flag0 to Flag3 mean, by the kind of cell that carries
// them. A menu item, context-menu entry or tool button: its state, which its
// command sets (a checked tool button is shown pressed).
enum class MenuFlag : uint8_t { Checked = 0, Hidden = 1, Disabled = 2, NewCaption = 3 };
// A tree node: the node, and the pages below it, are left out outside the
// maker mode, or for the other model.
enum class TreeFlag : uint8_t { MakerOnly = 0, CpsOnly = 1, MptOnly = 2 };

// One cell of the user interface as the overlay defines it: a sheet cell, tree
// node, menu item, tool button, context-menu entry or popup-list item.
class cmcCellObj {
 public:
  enum HAlignment : uint8_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
  enum VAlignment : uint8_t { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };

  // Style byte bits.
  static constexpr uint8_t kFitWidth = 0x10;
  static constexpr uint8_t kFitHeight = 0x20;
  static constexpr uint8_t kJoinLeft = 0x40;
  static constexpr uint8_t kUnderline = 0x80;
  // Behaviour byte bits.
  static constexpr uint8_t kSelectable = 0x01;
  static constexpr uint8_t kTail = 0x02;
  static constexpr uint8_t kFlag0 = 0x04;  // Flag1..Flag3 follow
  static constexpr uint8_t kAllFlags = 0x3C;

  cmcCellObj();
  // A cell of category, cell_id and row, everything else as a new cell has it.
  static cmcCellObj For(uint32_t category, int32_t cell_id, int32_t row);
  cmcCellObj(const cmcCellObj& other) = default;  // deep: every string and the font
  cmcCellObj& operator=(const cmcCellObj& other) = default;

  void Reset();
  // Parses the first cell definition of text into this cell and returns the rest
  // after the separating bar, a view into text. The cell takes templ as its
  // template and is reset from it first; with count_only it is only reset.
  // loop_vars (ten values, may be null) are the loop variables of the sheet
  // being built.
  std::string_view Parse(std::string_view text, int32_t* loop_vars, const cmcCellObj* templ,
                         bool count_only = false);

  void SetCaption(const std::string& text) { Caption = text; }
  const std::string& GetCaption() const { return Caption; }
  // This cell's context menu name, else its template's; empty at the end.
  std::string GetPopupMenu() const;

  // The style byte's alignment bits: horizontal in bits 0-1, vertical in 2-3.
  static constexpr uint8_t kHAlignBits = 0x03;
  static constexpr int kVAlignShift = 2;
  static constexpr uint8_t kVAlignBits = kHAlignBits << kVAlignShift;

  uint8_t HAlign() const { return style & kHAlignBits; }
  void SetHAlign(uint8_t a) {
    style = static_cast<uint8_t>((style & ~kHAlignBits) | (a & kHAlignBits));
  }
  uint8_t VAlign() const { return (style & kVAlignBits) >> kVAlignShift; }
  void SetVAlign(uint8_t a) {
    style = static_cast<uint8_t>((style & ~kVAlignBits) | ((a << kVAlignShift) & kVAlignBits));
  }
  bool StyleBit(uint8_t bit) const { return (style & bit) != 0; }
  void SetStyleBit(uint8_t bit, bool on) {
    style = static_cast<uint8_t>(on ? style | bit : style & ~bit);
  }
  bool Behaviour(uint8_t bit) const { return (behaviour & bit) != 0; }
  void SetBehaviour(uint8_t bit, bool on) {
    behaviour = static_cast<uint8_t>(on ? behaviour | bit : behaviour & ~bit);
  }
  bool Flag(MenuFlag flag) const { return Behaviour(FlagBit(static_cast<int>(flag))); }
  bool Flag(TreeFlag flag) const { return Behaviour(FlagBit(static_cast<int>(flag))); }
  void SetFlag(MenuFlag flag, bool on) { SetBehaviour(FlagBit(static_cast<int>(flag)), on); }
  // The behaviour bit of the overlay's FlagN, N from 0 to 3.
  static uint8_t FlagBit(int n) { return static_cast<uint8_t>(kFlag0 << n); }
  // Flag0 to Flag3 off.
  void ClearFlags() { behaviour = static_cast<uint8_t>(behaviour & ~kAllFlags); }
  bool Selectable() const { return Behaviour(kSelectable); }
  // CellId CL_None: shows its caption, never reaches the handler.
  bool IsLabel() const { return CellId == CL_None; }

  const cmcCellObj* Template = nullptr;
  int32_t* LoopVars = nullptr;  // only while parsing
  uint32_t Category = CT_None;
  int32_t CellId = CL_None;
  int32_t Row = 0;
  std::string Param;  // the text after the reference's colon; empty: none
  uint32_t ImageIndex = 0;
  uint8_t style = 0;
  uint8_t behaviour = 0;
  TColor Color = clSysWindow;
  std::optional<datFont> Font;  // none: the sheet's basic-cell font
  std::string PopupMenu;        // empty: none
  std::string Caption;          // empty: none
};
