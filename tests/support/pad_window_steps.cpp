/*
 * Drives an SDL kit one pass at a time and turns what a pass shows into values a test can compare.
 * StartKit comes first, then Connect for a pad; both wait through PassUntil, which keeps the kit
 * pumping messages while it polls a condition. ScopedEnv stands apart and swaps one environment
 * variable for as long as the object lives.
 */
#include "tests/support/pad_window_steps.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "record/record_format.h"

namespace padtest {

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

std::string Names(const kit::KeySet& keys) {
  std::string names;
  for (const sr::ScriptKey& key : sr::kScriptKeys) {
    if (!keys[kit::Index(key.key)]) continue;
    if (!names.empty()) names += ' ';
    names += key.name;
  }
  return names;
}

PassSeen Pass(kit::SdlKit& kit) {
  PassSeen seen;
  EXPECT_EQ(kit.PresentFrame(), 0);
  EXPECT_EQ(kit.PumpMessages(), 0);
  seen.pause = kit.TakeRequests().pause;
  kit::KeySet keys{};
  EXPECT_EQ(kit.ReadKeys(keys), 0);
  seen.keys = Names(keys);
  return seen;
}

// The condition is checked before each pass, so one that already holds costs no pass; the check
// after the loop sees what the last pass did.
bool PassUntil(kit::SdlKit& kit, const std::function<bool()>& done, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    if (done()) return true;
    Pass(kit);
  }
  return done();
}

bool WindowHasFocus() { return SDL_GetKeyboardFocus() != nullptr; }

bool KitOpened(const VirtualPad& pad) {
  return SDL_GameControllerFromInstanceID(pad.id()) != nullptr;
}

void StartKit(kit::SdlKit& kit) {
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  Pass(kit);  // the kit takes pads from its first picture on
  ASSERT_TRUE(PassUntil(kit, WindowHasFocus)) << "the window never took the keyboard focus";
}

void Connect(kit::SdlKit& kit, const VirtualPad& pad) {
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  ASSERT_TRUE(PassUntil(kit, [&] { return KitOpened(pad); })) << "the kit never opened the pad";
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  // The old value is copied before Set can overwrite it. A variable that was unset leaves old_
  // empty, and the destructor then unsets it again.
  if (const char* old = std::getenv(name)) old_ = old;
  Set(value);
}

ScopedEnv::~ScopedEnv() { Set(old_); }

void ScopedEnv::Set(const std::optional<std::string>& value) {
  if (value) {
    setenv(name_, value->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

}  // namespace padtest
