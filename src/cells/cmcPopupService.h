#pragma once
#include <cstdint>
#include <string>
#include <vector>

class cmcCellCapsule;

// The windows that codecs open beside a cell: the popup selector of a choice
// list, the text popup and the character editor. Each opener keeps its own copy
// of the capsule and answers through the cell handler later. The window layer
// installs an implementation; without one nothing opens.
class cmcPopupService {
 public:
  virtual ~cmcPopupService() = default;

  // The popup selector showing the sheet named key, with the item of
  // initialCellId and initialRow as its current cell.
  virtual bool OpenChoiceList(const cmcCellCapsule& opener, const std::string& key,
                              int32_t initialCellId, int32_t initialRow) = 0;
  // The text popup on text (display character codes), everything selected when
  // selectAll is set, else the caret at its end; userPatterns are the sixteen
  // 22-byte pattern records the preview draws codes 16 to 31 with.
  virtual bool OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>& text,
                             bool selectAll, int32_t maxLength, const uint8_t* userPatterns) = 0;
  // The character editor on columns x rows dots (0 or 1, row by row), each
  // dotSize pixels wide.
  virtual bool OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize, int32_t columns,
                              int32_t rows, const std::vector<uint8_t>& dots) = 0;
  // The settings' font-size percentage, which scales the character editor.
  virtual int32_t FontSizePercentage() const = 0;

  // The installed service, or null.
  static cmcPopupService* Global();
  static void SetGlobal(cmcPopupService* service);
};
