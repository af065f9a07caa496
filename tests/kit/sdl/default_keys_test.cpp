// The default bindings as the SDL kit reads the keyboard.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "kit/kit.h"
#include "kit/player/action_state.h"

namespace {

// The default bindings: each game key has its one physical key, and keys
// that look alike (the keypad's Enter, Delete) press nothing.
TEST(DefaultKeys, EachGameKeyHasItsPhysicalKey) {
  using kit::Key;
  struct Case {
    SDL_Scancode sdl;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      // Keys that look alike but are not the game's.
      {SDL_SCANCODE_KP_ENTER, std::nullopt},
      {SDL_SCANCODE_RETURN2, std::nullopt},
      {SDL_SCANCODE_KP_8, std::nullopt},
      {SDL_SCANCODE_KP_2, std::nullopt},
      {SDL_SCANCODE_DELETE, std::nullopt},
      {SDL_SCANCODE_A, std::nullopt},
      {SDL_SCANCODE_UNKNOWN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
    kit::ActionState actions(settings::DefaultSettings());
    actions.KeyChanged(c.sdl, true);
    const kit::ActionSet held = actions.Held();
    for (int i = 0; i < kit::kKeyCount; ++i) {
      const bool expected = c.key && kit::Index(*c.key) == static_cast<std::size_t>(i);
      EXPECT_EQ(held[static_cast<std::size_t>(i)], expected) << "game key " << i;
    }
  }
}

}  // namespace
