// The game's keys as each pass sees them, built from the key changes that
// arrived since the last pass.
//
// The game reads its keys once per pass. A key pressed and released between
// two reads (a quick tap on a busy machine, a remote desktop or a test tool
// delivering both at once) would otherwise never be seen down. Here every
// change is kept in arrival order, and each read shows at most one change per
// key: a tap reads as down for one pass and as up in the next, and two taps
// of the same key read as two presses. A key held across passes reads as
// held, exactly as the keyboard state says.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/kit.h"

namespace kit {

class KeyLatch {
 public:
  // Changes kept between two reads; a pass that has not read its keys for
  // this long loses the newest changes, and reads then catch up with the
  // keys as they are held.
  static constexpr std::size_t kMaxPending = 64;

  // A game key went down or up, in the order the keyboard reported it.
  void Change(Key key, bool down);
  // The keys for this pass. heldNow is the keyboard state now, the end of
  // every change reported so far.
  KeySet Read(const KeySet& heldNow);
  // Forgets every change and shows all keys up.
  void Clear();

 private:
  struct KeyChange {
    Key key;
    bool down;
  };
  std::vector<KeyChange> pending_;
  KeySet shown_{};  // what the last read returned
};

}  // namespace kit
