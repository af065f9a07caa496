/*
 * Draws menu texts, the lit one yellow with a marker to its left. Both forms of DrawEntry draw
 * through DrawCell and then report the spot with NoteEntry; calling DrawCell directly skips that
 * report.
 */
#include "screens/menu_list.h"

#include "screens/entry_spots.h"
#include "shared/colors.h"
#include "shared/texts.h"

namespace sr {

void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, bool lit) {
  DrawCell(kit, x, y, label, lit);
  NoteEntry(x, y, label, lit);
}

void DrawCell(kit::Kit& kit, int x, int y, const std::string& label, bool lit) {
  const kit::Color color = lit ? colorYellow : colorWhite;
  if (lit) {
    // The marker comes from the English table whatever language the label is in.
    const std::string marker(Text(Language::English, TextId::MenuMarker));
    kit.DrawTextAt(x - kMarkerGap, y, color, marker.c_str());
  }
  kit.DrawTextAt(x, y, color, label.c_str());
}

void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, int valueX,
               const std::string& value, bool lit) {
  DrawEntry(kit, x, y, label, lit);
  if (!value.empty()) kit.DrawTextAt(valueX, y, lit ? colorYellow : colorWhite, value.c_str());
}

}  // namespace sr
