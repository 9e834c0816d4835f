#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shown/indDetachedCellHost.h"
#include "app/shown/indTextCanvas.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcPopupService.h"
#include "memmap/indActiveCell.h"
#include "platform/MessageBox.h"
#include "ui/cuiActionRun.h"

class cuiSheetTable;
class indEditedRadio;

// A user at the cells of a radio that no window shows: presses keys on them
// and types values into them the way the window lets a user, through the
// in-place editor, the popup lists and the text popup, and holds what a cell
// comes to show against what was typed. The table import and the
// command-line tool type through it. While it exists it is the popup
// service, so the windows that the cells open come to it.
class indCellTyping : public cmcPopupService, private cuiActionPlace {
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
  // Why a cell did not take a value or an action.
  struct Refusal {
    std::string shown;   // what the cell shows
    std::string reason;  // a line of "GI_AppMess_Table_Reason"
    // What the cell said beyond showing something else (no such choice, a row
    // not in use, no typed value); empty when it only shows something else.
    std::string why;
  };

  // The cells of a page, on a radio of their own (a copy that is thrown away
  // or taken over); every question the cells ask is answered OK.
  indCellTyping(indEditedRadio& radio, const cuiSheetTable& page);
  // The cells of the radio outside any page, with the application's host;
  // the installed message box answers the questions.
  explicit indCellTyping(indActiveCell cells);
  ~indCellTyping() override;
  indCellTyping(const indCellTyping&) = delete;
  indCellTyping& operator=(const indCellTyping&) = delete;

  // Presses the key (or picks the context-menu entry) on the cell and follows
  // the cell's requests to move on and repeat, as the sheet does.
  void Press(const cmcCellObj& cell, int32_t action, int32_t pick = 0);
  // The same; refused when the cell hands the action on to another cell (a
  // row of a list that is not in use yet). cell follows the cell's go-to
  // requests (a carried row).
  std::optional<Refusal> Act(cmcCellObj& cell, int32_t action, int32_t pick);
  // Whether a refusal says why: a caller that only needs to know whether
  // the cell took the value skips building the texts.
  enum class Reasons { Given, Skipped };
  // Types the value into the cell as a user does: Enter, then the editor,
  // the choice whose text it is, or the text popup; when the cell does not
  // come to show it, a decimal comma typed as a point, the editor's own
  // proposal or Space until it shows it. landed is where the value went (a
  // list that sorts itself moves it).
  std::optional<Refusal> Type(const cmcCellObj& cell, const std::string& value, cmcCellObj& landed,
                              Reasons reasons = Reasons::Given);
  // Empties the row of a list the way the user does: Clear, or else Delete,
  // of the cell's context menu; nothing when the menu offers neither.
  void EmptyRow(const cmcCellObj& cell);
  Opened Enter(const cmcCellObj& cell) { return Open(cell, CA_Edit); }
  // Whether Enter on the cell opens something, or hands the key on to
  // another cell.
  bool TakesInput(const cmcCellObj& cell);
  // What the cell shows.
  std::string Shown(const cmcCellObj& cell);
  // The cell of the page with the three values, with its overlay attributes;
  // without a page, the bare cell.
  cmcCellObj PageCell(uint32_t category, int32_t cell_id, int32_t row) const;

  // Whether the cell's shown text stands for the value: the same apart from
  // blanks at the ends and letter case, or the same decimal number.
  static bool SameValue(const std::string& shown, const std::string& value);
  // The same, for the value as written or with a decimal comma as a point.
  static bool Matches(const std::string& shown, const std::string& value);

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
    Answer Show(QWidget*, const std::string&, const std::string&, Icon, Buttons buttons) override {
      return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
  };

  void Install(MessageBox* answers);

  void Fill(cmcCellCapsule& capsule) override;
  uint8_t Handle(cmcCellCapsule& capsule) override;
  void GoTo(uint32_t category, int32_t cell_id, int32_t row) override;
  void Handled(uint8_t result, const cmcCellCapsule& capsule) override;
  void BeforeRepeat() override {}

  // One action on the cell and the repetitions it asks for; text is typed
  // input. acting_ ends as the cell it came to.
  cuiActionRun::Outcome Run(const cmcCellObj& cell, int32_t action, int32_t pick,
                            const std::string* text);
  // What a key opened.
  Opened Open(const cmcCellObj& cell, int32_t key);
  // Gives the value to what Enter opened: types it into the editor, picks the
  // choice whose text is the value, or answers the text popup; opened.cell
  // becomes the cell where the value landed. False when nothing took it.
  bool Give(Opened& opened, const std::string& value);
  // The choice of what Enter opened that the value stands for; else, when
  // refusal is given, the refusal naming the choices and the closest one.
  std::optional<std::string> Choose(const Opened& opened, const std::string& value,
                                    std::string* refusal) const;
  bool TypeOtherwise(const cmcCellObj& cell, const std::string& value);
  // Where the cell handed the key on to: its column heading, or its name.
  std::string NameOf(const cmcCellObj& cell) const;
  Refusal Refused(const cmcCellObj& cell, std::string why);
  // Refused with the reason that why() makes, or a refusal without texts.
  template <typename Why>
  std::optional<Refusal> Refuse(const cmcCellObj& cell, Reasons reasons, Why why);

  indDetachedCellHost host_;
  indActiveCell cells_;
  const cuiSheetTable* page_;
  indTextCanvas canvas_{RecordingCanvas::Records::kTexts};
  Agreeing agreeing_;
  MessageBox& previous_messages_;
  bool answers_installed_;
  cmcPopupService* previous_popups_;
  cmcCellObj acting_;  // the cell of the capsules, which openers keep
  uint8_t result_ = CR_None;
  std::string editor_text_;
  std::optional<Opened::Window> opened_;
  std::string opened_key_;
  cmcCellCapsule opener_;
  // The cell whose own answer TakesInput asks: the run ends on the first
  // other cell the key is handed on to, which the cell is not asked.
  const cmcCellObj* asked_ = nullptr;
  const int grid_ = 0;  // a grid for the cells' eyes only
};
