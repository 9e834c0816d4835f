#pragma once
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "ui/cuiCellHandler.h"

class QLineEdit;
class QPushButton;
class cmcGTex;
class cuiSheet;

// The text entry popup of a display text: the text in the escape form in an
// edit line, a preview with the radio's glyphs (characters beyond the field
// olive) and a sheet of every character to pick from. OK, Enter and a click
// elsewhere hand the text back to the opener's cell handler as a picked
// answer, once; Cancel and Escape close it without an answer. It belongs to
// the opener's window and destroys itself when it closes.
class cuiFText : public QWidget {
 public:
  // Opens the popup beside the opener's cell on text (display codes), all of
  // it selected with select_all, else the caret at its end. user_patterns:
  // the sixteen 22-byte records that draw the codes 16 to 31 (copied).
  static cuiFText* Open(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                        const std::vector<uint8_t>& text, bool select_all, int32_t max_length,
                        const uint8_t* user_patterns, int32_t font_percent);
  ~cuiFText() override;

  // The escape form of the code inserted at the caret, over the selection.
  void InsertChar(uint8_t code);
  // Hands the edit line's text to the opener's cell and closes; only once.
  void Accept();

  QLineEdit& EditLine() const { return *edit_; }
  QWidget& Preview() const { return *preview_; }
  cuiSheet& CharacterSheet() const { return *sheet_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }
  // The edit line's text as display codes.
  const std::vector<uint8_t>& Text() const { return text_; }

  static constexpr int kMaxEditLength = 64;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  cuiFText(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
           const std::vector<uint8_t>& text, bool select_all, int32_t max_length,
           const uint8_t* user_patterns, int32_t font_percent);
  QWidget* BuildEditPanel(const std::vector<uint8_t>& text, bool select_all);
  QWidget* BuildButtonPanel(cmcGTex& table);
  void SizeToSheet();
  // The character sheet's own cells, and the others through the memory map.
  uint8_t HandleSheetCell(cmcCellCapsule& capsule, bool notify);
  void PaintPreview(QWidget& box);
  void Deliver();
  void Cancel();

  cmcCellObj cell_;         // a copy of the opener's cell
  cmcCellCapsule capsule_;  // the opener's capsule, on that copy
  cuiCellHandler handler_;
  std::vector<uint8_t> user_patterns_;
  int32_t max_length_;
  QLineEdit* edit_ = nullptr;
  QWidget* preview_ = nullptr;
  QWidget* sheet_panel_ = nullptr;
  std::unique_ptr<cuiSheet> sheet_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::vector<uint8_t> text_;
  // The edit line's selection when the focus left it for the character
  // sheet (the line drops its selection then): a character picked there
  // replaces it.
  struct Selection {
    int start;
    int length;
  };
  std::optional<Selection> left_selection_;
  bool cancelled_ = false;
  bool done_ = false;
};
