#include "kit/sdl/key_latch.h"

#include <algorithm>

namespace kit {

void KeyLatch::Change(Key key, bool down) {
  if (pending_.size() < kMaxPending) pending_.push_back({key, down});
}

KeySet KeyLatch::Read(const KeySet& heldNow) {
  KeySet keys = shown_;
  std::array<bool, kKeyCount> changed{};
  std::size_t used = 0;
  for (; used < pending_.size(); ++used) {
    const std::size_t key = Index(pending_[used].key);
    const bool down = pending_[used].down;
    if (keys[key] == down) continue;
    // A second change of one key waits for the next pass, and so does every
    // change after it: passes see the keys in the order they were pressed.
    if (changed[key]) break;
    keys[key] = down;
    changed[key] = true;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));

  // A key with nothing left to show reads as it is held now. This also
  // catches up after changes that were never reported or did not fit.
  for (std::size_t key = 0; key < keys.size(); ++key) {
    const bool waiting = std::any_of(pending_.begin(), pending_.end(),
                                     [key](const KeyChange& c) { return Index(c.key) == key; });
    if (!changed[key] && !waiting) keys[key] = heldNow[key];
  }
  shown_ = keys;
  return keys;
}

void KeyLatch::Clear() {
  pending_.clear();
  shown_ = {};
}

}  // namespace kit
