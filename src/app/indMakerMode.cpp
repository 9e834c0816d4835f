/*
 * Switches the maker mode on from the command line or from typed keys and draws the panel that
 * marks it. Both ways compare their input with the access word, read afresh each time, and end in
 * the same entry step, which asks the caution and then sets the controller's flag. An empty word
 * shuts both ways. Nothing here clears the flag again.
 */
#include "app/indMakerMode.h"

#include <cctype>

#include "app/indMain.h"
#include "app/indMainView.h"
#include "memmap/UserConfirms.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/cmcCanvas.h"
#include "settings/indEnviron.h"

namespace {
std::string AsciiLower(std::string text) {
  // tolower is defined only for unsigned char values and EOF, and a UTF-8 byte can be negative in
  // a plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Counts characters, not bytes, because each history entry holds one whole character: a two-byte
// letter counts once.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i = NextChar(text, i)) ++n;
  return n;
}
}  // namespace

std::string indMakerMode::AccessWord() const {
  return main_.Environ ? main_.Environ->MakerAccessWord : indEnviron::kDefaultMakerAccessWord;
}

bool indMakerMode::IsSwitch(const std::string& argument) const {
  const std::string word = AccessWord();
  // Without the test for an empty word, a lone "/" would count as the switch.
  return !word.empty() && AsciiLower(argument) == "/" + word;
}

void indMakerMode::ApplyCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (IsSwitch(argument)) Enter();
}

void indMakerMode::KeyTyped(const std::string& character, QWidget* owner) {
  const std::string word = AccessWord();
  if (word.empty() || character.empty()) return;
  // Trimming to the word's length makes this a sliding window: with the word "abc", typing x, a,
  // b, c drops the x and matches at the c.
  history_.push_back(AsciiLower(character));
  while (history_.size() > CharacterCount(word)) history_.pop_front();
  std::string typed;
  for (const std::string& c : history_) typed += c;
  if (typed == word) Enter(owner);
}

void indMakerMode::Enter(QWidget* owner) {
  // Testing the flag first keeps the caution from coming up again once the mode is on.
  if (main_.MakerMode || !AskCaution(owner)) return;
  // Set before the view is called, since the tree is built according to the mode. Without a view
  // the flag alone changes.
  main_.MakerMode = true;
  if (indMainView* view = main_.View()) {
    view->BuildTree();
    view->ShowMakerPanel();
  }
}

bool indMakerMode::AskCaution(QWidget* owner) {
  return UserConfirms("GI_Mess_Maker_Caution", owner);
}

std::string indMakerMode::PanelText() {
  return cmcGTex::Global().GetText("GI_StatusPanel_Maker", 0);
}

// The fraction is cut off: a text 42 pixels wide gives 50.
int32_t indMakerMode::PanelWidth(int32_t text_width) {
  return static_cast<int32_t>(1.2 * text_width);
}

// The caller clips to rect; the panel is wider than its text anyway.
void indMakerMode::DrawPanel(cmcCanvas& canvas, const datRect& rect) {
  const std::string text = PanelText();
  canvas.SetBrushColor(kPanelColor);
  canvas.FillRect(rect);
  canvas.SetFontColor(kPanelTextColor);
  canvas.TextOut(rect.left + (rect.Width() - canvas.LineExtent(text).width) / 2, rect.top, text);
}
