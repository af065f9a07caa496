// What the gamepad window tests share: passes made the way the frame loop
// makes them, waiting counted in passes (a busy machine only makes a test
// slower), and a scratch folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_pad.h"

namespace padtest {

bool HaveDisplay();

// The game's keys held, by their key-script names: "left space".
std::string Names(const kit::KeySet& keys);

struct PassSeen {
  std::string keys;
  bool pause = false;
};

// One pass as the frame loop makes it: the flip, the messages, the pause
// request, then the keys.
PassSeen Pass(kit::SdlKit& kit);

// Runs passes until done() holds; false when it never did.
bool PassUntil(kit::SdlKit& kit, const std::function<bool()>& done, int passes = 600);

// SDL drops pad presses while no window of the program has the keyboard
// focus, so a test waits for it before pressing anything.
bool WindowHasFocus();

// The kit has opened the pad as a game controller.
bool KitOpened(const VirtualPad& pad);

// Starts a windowed kit and waits for its window to take the focus.
void StartKit(kit::SdlKit& kit);

// Waits for the kit to open a pad just plugged in.
void Connect(kit::SdlKit& kit, const VirtualPad& pad);

// An environment variable set (or unset, for nullopt) for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value);
  const char* name_;
  std::optional<std::string> old_;
};

using TempDir = testsupport::TempDir;

}  // namespace padtest
