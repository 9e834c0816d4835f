#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/TColor.h"
#include "platform/datRect.h"

class QWidget;
class cmcCanvas;
class indMain;

// The hidden maker mode for the radio's factory adjustments: switched on by
// typing the access word in the About box or by "/" and the word on the
// command line (any case), after the maker caution, until the program ends.
// The word is the settings' MakerAccessWord.
class indMakerMode {
 public:
  explicit indMakerMode(indMain& main) : main_(main) {}

  // The access word in lower case; empty when the maker mode is shut.
  std::string AccessWord() const;
  // The argument is "/" followed by the access word, in any case.
  bool IsSwitch(const std::string& argument) const;
  // Enters the maker mode for the first argument that is the switch; the
  // program's own path (argument 0) is looked at like the others.
  void ApplyCommandLine(const std::vector<std::string>& arguments);
  // One character typed in the About box (UTF-8), which owns the caution's
  // box. The key history keeps the last ones typed, lower-cased, across
  // About boxes; when they spell the access word, the maker mode is entered.
  void KeyTyped(const std::string& character, QWidget* owner = nullptr);

  // Asks the maker caution (its box owned by owner; null: the application
  // window), unless the mode is on already; on OK switches it on, rebuilds
  // the tree with the maker pages and shows the status panel.
  void Enter(QWidget* owner = nullptr);
  // The maker caution: true when the user answered OK.
  static bool AskCaution(QWidget* owner = nullptr);

  // The status panel that marks the mode: its text, its width for a text of
  // this width in the status bar's font, and its drawing inside rect.
  static std::string PanelText();
  static int32_t PanelWidth(int32_t text_width);
  static void DrawPanel(cmcCanvas& canvas, const datRect& rect);
  static constexpr TColor kPanelColor = 0x000080u;  // maroon
  static constexpr TColor kPanelTextColor = 0xFFFFFFu;

 private:
  indMain& main_;
  std::deque<std::string> history_;  // one character each, the newest last
};
