#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/indDetachedCellHost.h"
#include "app/indTextCanvas.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcPopupService.h"
#include "memmap/indActiveCell.h"
#include "platform/MessageBox.h"

class cuiSheetTable;
class indEditedRadio;

// A user at a page of a radio that no window shows: presses keys on its cells
// and types values into them the way the window lets a user, through the
// in-place editor, the popup lists and the text popup. While it exists it is
// the popup service, so the windows that the cells open come to it, and
// every question the cells ask is answered OK.
class indCellTyping : public cmcPopupService {
 public:
  // What pressing Enter on a cell opened, and on which cell (a cell of an
  // unused row may send the key on to another one).
  struct Opened {
    enum class Window { Nothing, Editor, ChoiceList, TextPopup, CharEditor };
    Window window = Window::Nothing;
    cmcCellObj cell;
    std::string text;  // the editor's text
    std::string key;   // the choice list's overlay name
  };

  indCellTyping(indEditedRadio& radio, const cuiSheetTable& page);
  ~indCellTyping() override;
  indCellTyping(const indCellTyping&) = delete;
  indCellTyping& operator=(const indCellTyping&) = delete;

  // Presses the key (or picks the context-menu entry) on the cell and follows
  // the cell's requests to move on and repeat, as the sheet does.
  void Press(const cmcCellObj& cell, int32_t action, int32_t pick = 0);
  Opened Enter(const cmcCellObj& cell) { return Open(cell, CA_Edit); }
  // What another key opened.
  Opened Open(const cmcCellObj& cell, int32_t key);
  // Gives the value to what Enter opened: types it into the editor, picks the
  // choice whose text is the value, or answers the text popup; opened.cell
  // becomes the cell where the value landed (a list that sorts itself moves
  // it). False when the list has no such choice, or nothing takes a typed value.
  bool Give(Opened& opened, const std::string& value);
  // The choices of what Enter opened.
  std::vector<std::string> Choices(const Opened& opened) const;
  // What the cell shows.
  std::string Shown(const cmcCellObj& cell);
  // The cell of the page with the three values, with its overlay attributes.
  cmcCellObj PageCell(uint32_t category, int32_t cell_id, int32_t row) const;

  bool OpenChoiceList(const cmcCellCapsule& opener, const std::string& key, int32_t initialCellId,
                      int32_t initialRow) override;
  bool OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>& text, bool selectAll,
                     int32_t maxLength, const uint8_t* userPatterns) override;
  bool OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize, int32_t columns, int32_t rows,
                      const std::vector<uint8_t>& dots) override;
  int32_t FontSizePercentage() const override { return 100; }

 private:
  class Agreeing : public MessageBox {
   public:
    Answer Show(const void*, const std::string&, const std::string&, Icon, Buttons buttons) override {
      return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
  };

  // One action on the cell and the repetitions it asks for; text is typed input.
  cmcCellObj Run(cmcCellObj cell, int32_t action, int32_t pick, const std::string* text,
                 uint8_t* result, std::string* editor_text = nullptr);
  void Answer(const std::optional<int32_t>& choice, const std::string& text);

  const cuiSheetTable& page_;
  indDetachedCellHost host_;
  indActiveCell cells_;
  indTextCanvas canvas_;
  Agreeing agreeing_;
  MessageBox& previous_messages_;
  cmcPopupService* previous_popups_;
  cmcCellObj acting_;  // the cell of the capsules, which openers keep
  std::optional<Opened::Window> opened_;
  std::string opened_key_;
  cmcCellCapsule opener_;
  const int grid_ = 0;  // a grid for the cells' eyes only
};
