#include "main/keyboard.h"

#include <limits>

namespace sr {

int UpdateKeyHold(kit::Kit& kit, Keyboard& keyboard) {
  std::uint8_t live[kit::kKeyCount] = {};
  kit.ReadAllKeys(live);
  for (std::size_t code = 0; code < keyboard.keyHold.size(); ++code) {
    std::int32_t& hold = keyboard.keyHold[code];
    if (live[code] != 0) {
      // Saturate: a key held for years must never wrap round to "pressed".
      if (hold < std::numeric_limits<std::int32_t>::max()) ++hold;
    } else {
      hold = 0;
    }
  }
  return 0;
}

}  // namespace sr
