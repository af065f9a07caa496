#include "shared/input.h"

#include <limits>

namespace sr {

int UpdateKeyHold(kit::Kit& kit, Input& input, kit::KeySet* ignored) {
  kit::KeySet live{};
  kit.ReadKeys(live);
  if (ignored != nullptr) {
    for (std::size_t key = 0; key < live.size(); ++key) {
      if (!live[key]) (*ignored)[key] = false;
      if ((*ignored)[key]) live[key] = false;
    }
  }
  input.keyState = live;
  for (std::size_t key = 0; key < input.keyHold.size(); ++key) {
    std::int32_t& hold = input.keyHold[key];
    if (live[key]) {
      // Saturate: a key held for years must never wrap round to "pressed".
      if (hold < std::numeric_limits<std::int32_t>::max()) ++hold;
    } else {
      hold = 0;
    }
  }
  return 0;
}

}  // namespace sr
