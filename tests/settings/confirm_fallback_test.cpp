// A file that binds no key to confirm still leaves a way to start a round:
// confirm takes the first fallback key no other action holds, and one line
// says which.
#include "settings/confirm_fallback.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/settings/settings_fixtures.h"

namespace settings {
namespace {

int Code(const char* name) { return static_cast<int>(SDL_GetScancodeFromName(name)); }

TEST(ConfirmFallback, ConfirmTakesTheFirstFreeFallbackKey) {
  const struct {
    const char* name;
    const char* file;
    const char* confirms;  // the key confirm holds afterwards
    bool said;
  } cases[] = {
      {"the defaults", "", "Return", false},
      {"a key of the player's", "[keys]\nconfirm = Z\n", "Z", false},
      {"no key", "[keys]\nconfirm =\njump =\n", "Return", true},
      {"Return jumps", "[keys]\nconfirm =\njump = Return\n", "Keypad Enter", true},
      {"Return and Keypad Enter taken", "[keys]\nconfirm =\njump = Return\nleft = Keypad Enter\n",
       "Space", true},
      {"every fallback taken",
       "[keys]\nconfirm =\njump = Return\nleft = Keypad Enter\nright = Space\n", "Return", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSettings loaded = ParseSettings(c.file, "s.ini");
    ASSERT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    const std::optional<std::string> line = KeepAKeyToConfirm(loaded.settings, "s.ini");
    EXPECT_EQ(loaded.settings.keys[Index(Action::Confirm)], std::vector<int>{Code(c.confirms)});
    ASSERT_EQ(line.has_value(), c.said);
    if (line) {
      EXPECT_EQ(*line, std::string("s.ini binds no key to confirm; ") + c.confirms +
                           " confirms for this session, so that a round can start (confirm = "
                           "under [keys] binds one)");
    }
  }
}

}  // namespace
}  // namespace settings
