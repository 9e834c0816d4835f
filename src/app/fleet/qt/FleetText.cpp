/*
 * Looks up the overlay text by the number of the FleetLine, so the order of the enum must match
 * GI_Form_Fleet, and fills in the values, converted to Latin-1.
 */
#include "app/fleet/qt/FleetText.h"

#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"

QString FleetText(FleetLine line, const std::vector<PlaceValue>& values) {
  std::vector<PlaceValue> shown = values;
  for (PlaceValue& value : shown)
    if (auto* text = std::get_if<std::string>(&value)) *text = Utf8ToLatin1(*text);
  const std::string text = cmcGTex::Global().GetText("GI_Form_Fleet", static_cast<int32_t>(line));
  return QtText(FillPlaces(text, shown));
}
