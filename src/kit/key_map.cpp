#include "kit/key_map.h"

#include <SDL2/SDL_scancode.h>

namespace kit {
namespace {

struct KeyPair {
  SDL_Scancode sdl;
  Key key;
};

// Keys are named by position, not by the character a layout prints on them,
// so one table serves US, ISO and Japanese keyboards alike.
constexpr KeyPair kPairs[] = {
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},  // the main Enter only, not the keypad's
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
};

constexpr bool EachGameKeyListedOnce() {
  bool seen[kKeyCount] = {};
  for (const KeyPair& pair : kPairs) {
    if (seen[Index(pair.key)]) return false;
    seen[Index(pair.key)] = true;
  }
  for (bool listed : seen) {
    if (!listed) return false;
  }
  return true;
}

static_assert(EachGameKeyListedOnce(), "every game key needs exactly one physical key");

}  // namespace

std::optional<Key> GameKeyOf(int sdlScanCode) {
  for (const KeyPair& pair : kPairs) {
    if (pair.sdl == sdlScanCode) return pair.key;
  }
  return std::nullopt;
}

KeySet HeldGameKeys(const std::uint8_t* sdlState, int sdlKeyCount) {
  KeySet keys{};
  if (sdlState == nullptr) return keys;
  for (const KeyPair& pair : kPairs) {
    if (pair.sdl < sdlKeyCount && sdlState[pair.sdl] != 0) keys[Index(pair.key)] = true;
  }
  return keys;
}

}  // namespace kit
