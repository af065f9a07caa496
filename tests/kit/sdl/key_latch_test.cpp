// The keys each pass sees, from the key changes that arrived since the last.
#include "kit/sdl/key_latch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kit {
namespace {

// Keys by letter: Left Right Up Down Space Enter Backspace.
constexpr std::string_view kLetters = "LRUDSEB";

KeySet KeysOf(std::string_view letters) {
  KeySet keys{};
  for (char letter : letters) keys[kLetters.find(letter)] = true;
  return keys;
}

std::string LettersOf(const KeySet& keys) {
  std::string letters;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i]) letters += kLetters[i];
  }
  return letters;
}

// "D+D-E+": Down pressed, Down released, Enter pressed.
void Apply(KeyLatch& latch, std::string_view changes) {
  for (std::size_t i = 0; i + 1 < changes.size(); i += 2) {
    latch.Change(static_cast<Key>(kLetters.find(changes[i])), changes[i + 1] == '+');
  }
}

struct Pass {
  const char* changes;  // arriving before this pass reads its keys
  const char* held;     // the keyboard state when it reads them
  const char* seen;     // what the pass must see
};

TEST(KeyLatch, EveryTapIsSeenAndHeldKeysStayHeld) {
  struct Case {
    const char* name;
    std::vector<Pass> passes;
  };
  const Case cases[] = {
      {"held across passes", {{"D+", "D", "D"}, {"", "D", "D"}, {"D-", "", ""}}},
      {"tap between two passes", {{"D+D-", "", "D"}, {"", "", ""}}},
      {"two taps read as two presses",
       {{"D+D-D+D-", "", "D"}, {"", "", ""}, {"", "", "D"}, {"", "", ""}}},
      {"Down Down Enter in the order typed",
       {{"D+D-D+D-E+E-", "", "D"}, {"", "", ""}, {"", "", "D"}, {"", "", "E"}, {"", "", ""}}},
      {"released and pressed again while held",
       {{"S+", "S", "S"}, {"S-S+", "S", ""}, {"", "S", "S"}, {"", "S", "S"}}},
      {"pressed together, seen together", {{"L+S+", "LS", "LS"}, {"S-", "L", "L"}}},
      {"a tap beside a held key", {{"R+", "R", "R"}, {"S+S-", "R", "RS"}, {"", "R", "R"}}},
      {"held with no change reported", {{"", "R", "R"}, {"", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyLatch latch;
    for (std::size_t pass = 0; pass < c.passes.size(); ++pass) {
      const Pass& p = c.passes[pass];
      Apply(latch, p.changes);
      EXPECT_EQ(LettersOf(latch.Read(KeysOf(p.held))), p.seen) << "pass " << pass + 1;
    }
  }
}

// Several changes between two reads: each pass takes them in the order they
// came, at most one per key, and a key's second change holds back every
// change after it. held is the keyboard once every change so far happened.
TEST(KeyLatch, ChangesWithinOnePassAreSeenInOrderOverTheNextPasses) {
  struct Case {
    const char* name;
    std::vector<Pass> passes;
  };
  // clang-format off
  const Case cases[] = {
      {"down-up", {{"D+D-", "", "D"}, {"", "", ""}, {"", "", ""}}},
      {"up-down of a held key", {{"S+", "S", "S"}, {"S-S+", "S", ""}, {"", "S", "S"}, {"", "S", "S"}}},
      {"down-up-down", {{"D+D-D+", "D", "D"}, {"", "D", ""}, {"", "D", "D"}, {"", "D", "D"}}},
      {"up-down-up of a held key",
       {{"S+", "S", "S"}, {"S-S+S-", "", ""}, {"", "", "S"}, {"", "", ""}, {"", "", ""}}},
      {"two keys interleaved, down down up up", {{"L+R+L-R-", "", "LR"}, {"", "", ""}}},
      {"two keys interleaved, down up down up", {{"L+L-R+R-", "", "L"}, {"", "", "R"}, {"", "", ""}}},
      {"two taps of one key among another's",
       {{"L+R+L-R-L+L-", "", "LR"}, {"", "", ""}, {"", "", "L"}, {"", "", ""}, {"", "", ""}}},
      {"a press waits behind an earlier tap", {{"D+D-E+", "E", "D"}, {"", "E", "E"}, {"", "E", "E"}}},
      {"a release beside a tap", {{"R+", "R", "R"}, {"S+R-S-", "", "S"}, {"", "", ""}}},
      {"a release waits behind a re-press",
       {{"L+R+", "LR", "LR"}, {"L-L+R-", "L", "R"}, {"", "L", "L"}, {"", "L", "L"}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyLatch latch;
    for (std::size_t pass = 0; pass < c.passes.size(); ++pass) {
      const Pass& p = c.passes[pass];
      Apply(latch, p.changes);
      EXPECT_EQ(LettersOf(latch.Read(KeysOf(p.held))), p.seen) << "pass " << pass + 1;
    }
  }
}

TEST(KeyLatch, AFloodOfChangesIsCappedAndHeldKeysStillShow) {
  KeyLatch latch;
  for (int tap = 0; tap < 100; ++tap) Apply(latch, "L+L-");
  Apply(latch, "R+");  // arrives after the kept changes are full
  int leftPresses = 0;
  bool leftWasDown = false;
  for (int pass = 0; pass < 200; ++pass) {
    const KeySet keys = latch.Read(KeysOf("R"));
    // Right never reported its change, but it is held: it shows at once.
    ASSERT_TRUE(keys[Index(Key::Right)]) << "pass " << pass;
    const bool leftDown = keys[Index(Key::Left)];
    leftPresses += leftDown && !leftWasDown;
    leftWasDown = leftDown;
  }
  EXPECT_EQ(leftPresses, static_cast<int>(KeyLatch::kMaxPending) / 2);
  EXPECT_FALSE(leftWasDown);

  Apply(latch, "E+");
  latch.Clear();
  EXPECT_EQ(LettersOf(latch.Read(KeysOf(""))), "");
}

}  // namespace
}  // namespace kit
