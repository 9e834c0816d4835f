#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/datRect.h"

class QWidget;
class QtImageList;
class cmcCellObj;
class cmcCanvas;

// Input kinds.
constexpr uint8_t IK_None = 0;
constexpr uint8_t IK_Typed = 1;
constexpr uint8_t IK_Picked = 2;
// Warning mark places.
constexpr uint8_t MP_Auto = 0;
constexpr uint8_t MP_Left = 1;
constexpr uint8_t MP_Right = 2;
constexpr uint8_t MP_AfterText = 3;
// Handler results.
constexpr uint8_t CR_None = 0;
constexpr uint8_t CR_Popup = 1;
constexpr uint8_t CR_EditText = 2;
// Repaint flags.
constexpr uint8_t RF_Cell = 0x01;
constexpr uint8_t RF_SameId = 0x02;
constexpr uint8_t RF_Record = 0x04;
constexpr uint8_t RF_Neighbours = 0x08;
constexpr uint8_t RF_All = 0x10;
// Actions.
constexpr int32_t CA_Backspace = 8;
constexpr int32_t CA_Edit = 13;
constexpr int32_t CA_Space = 32;
constexpr int32_t CA_Click = 256;
constexpr int32_t CA_Insert = 0x2D00;
constexpr int32_t CA_Delete = 0x2E00;
constexpr int32_t CA_Copy = 0x10001;
constexpr int32_t CA_Paste = 0x10002;
constexpr int32_t CA_CarryUp = 0x10003;
constexpr int32_t CA_CarryDown = 0x10004;

// The record through which the user interface asks the cell handler to draw,
// query or operate one cell, and through which the handler answers.
class cmcCellCapsule {
 public:
  using RepaintCallback = std::function<void(cmcCellCapsule&, uint8_t flags)>;
  using EditTextCallback = std::function<void(cmcCellCapsule&, int flag)>;

  cmcCellCapsule() = default;
  void Clear();
  void CopyFrom(const cmcCellCapsule& other) { *this = other; }
  // What the user did: a key action with its popup pick, or typed text, which
  // carries no action.
  void SetInput(int32_t action, int32_t pick, const std::string* text);

  cmcCellCapsule* Context = nullptr;
  QWidget* Owner = nullptr;  // the window control that popups belong to
  // Set only for a user action in a sheet; compared with null, never opened.
  const void* Grid = nullptr;
  cmcCellObj* Cell = nullptr;
  cmcCanvas* Canvas = nullptr;          // set only while drawing
  const QtImageList* Images = nullptr;  // the image list handed on to popups
  datRect CellRect;
  int32_t SelStart = 0;
  int32_t SelLength = 0;
  int32_t Action = 0;
  int32_t PopupPick = 0;
  std::string InputText;
  std::string DisplayText;
  bool Warning = false;
  uint8_t MarkPlace = MP_Auto;
  uint8_t InputKind = IK_None;
  int32_t GotoRequest = 0;
  uint32_t GotoCategory = 0;
  uint32_t GotoCellId = 0;
  int32_t GotoRow = 0;
  uint32_t RepeatAction = 0;
  // Only the flags are wanted now (a tool button, the items of a closed
  // menu): a caption that is costly to find may be left as it is.
  bool StateOnly = false;
  RepaintCallback OnRepaint;
  EditTextCallback OnEditText;
};
