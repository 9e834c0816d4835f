#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/exchange/indRadioText.h"
#include "image/cmcEeprom.h"

class indMain;
class indPageIndex;

// A base configuration put onto radios already in service: the image a radio
// gets is a copy of what was read from it, with the base's text typed into
// every cell of the model's tree except those of the kept pages (by default
// the model's own-identity page: its prefix, ident and fleets), through the
// one typing path of the radio's text (indRadioDump), then as a save leaves
// it. Bytes that no typed cell reads stay the radio's: the base's unshown
// bytes belong to the base's own history, not to its configuration. Without
// the base's maker mode the maker pages are kept as well, and so are the
// radio's first 128 bytes (its factory adjustments), which a clone write
// then leaves alone.
class indFleetMerge {
 public:
  // The merge of the radio of base (a clone file opened as the tool opens
  // one) that keeps the pages named, by sheet name or title (the own-identity
  // page when none is named); none, with the reason and the closest names in
  // error, when a name is no page of the model's tree.
  static std::optional<indFleetMerge> Make(indMain& base, const std::vector<std::string>& kept,
                                           std::string& error);
  // The sheet of the model's page that shows the radio's own identity.
  static std::string OwnIdentitySheet(bool cps);

  // The sheets of the kept pages, in the order named.
  const std::vector<std::string>& KeptSheets() const { return kept_sheets_; }
  // The image the radio gets from what was read from it; none, with a line
  // that says why, for an image of the other model or a value of the base
  // that the radio's cell does not take. Merging the result again gives it
  // back byte for byte.
  std::optional<cmcEeprom> Merge(const cmcEeprom& read, std::string& why) const;

 private:
  indFleetMerge() = default;
  // The base's text without the lines of the cells kept, its bytes only those
  // that the typed cells read.
  void TakeText(indMain& base, const indPageIndex& pages);

  std::string data_dir_;
  int32_t model_code_ = 0;
  int32_t model_word_ = 0;
  bool cps_ = true;
  bool maker_ = false;
  std::vector<std::string> kept_sheets_;
  indRadioText::Parsed text_;
};
