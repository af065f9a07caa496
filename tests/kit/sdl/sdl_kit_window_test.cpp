// The kit in a real window: no display, drawing and presenting, keys tapped
// between passes, holding while inactive. The cases that need a display
// skip themselves when DISPLAY is not set; the sdl_kit_window test runs them
// in a private X server.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "kit/sdl/sdl_kit.h"
#include "tests/kit/sdl/sdl_test_files.h"

namespace {

using namespace std::chrono_literals;
using kit_test::kBlack;
using kit_test::kWhite;

constexpr char kNoDisplayError[] =
    "cannot open a window: no display (DISPLAY not set or X server unreachable)";

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlKitWindow, NoDisplayIsAClearError) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  kit::SdlKit kit;
  EXPECT_EQ(kit.InitKit(), -1);
  EXPECT_EQ(kit.LastError(), kNoDisplayError);
  EXPECT_EQ(kit.PresentFrame(), -1);
}

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

Uint32 GameWindowId() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window != nullptr && std::string(SDL_GetWindowTitle(window)) == "Scroll Runner") return id;
  }
  return 0;
}

void PushWindowEvent(Uint32 windowId, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void PushKey(Uint32 windowId, SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

TEST(SdlKitWindow, DrawsPresentsAndCloses) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const Uint32 id = GameWindowId();
  ASSERT_NE(id, 0u);
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(id), &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  // On a 640x480 desktop the first window is 1x; the player may resize it.
  EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_FALSE(SDL_IsTextInputActive());

  for (int pass = 0; pass < 5; ++pass) {
    ASSERT_EQ(kit.PumpMessages(), 0);
    ASSERT_EQ(kit.ClearBackBuffer(), 0);
    ASSERT_EQ(kit.DrawFilledBox(0, 0, 32, 32, 0xFF0080FF), 0);
    ASSERT_EQ(kit.DrawTextAt(100, 100, kWhite, "█"), 0);
    EXPECT_EQ(kit.ReadPixel(31, 31), 0xFF0080FFu);
    EXPECT_EQ(kit.ReadPixel(32, 32), kBlack);
    EXPECT_EQ(kit.ReadPixel(100, 100), kWhite);
    EXPECT_EQ(kit.ReadPixel(100, 99), kBlack);
    ASSERT_EQ(kit.PresentFrame(), 0);
  }

  PushQuit();
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.PresentFrame(), -1);
  EXPECT_EQ(kit.ClearBackBuffer(), -1);
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(SdlKitWindow, KeysTappedBetweenPassesAreSeen) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const Uint32 id = GameWindowId();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(kit.PumpMessages(), 0);

  // Down tapped twice, then Enter, all before the pass reads its keys; the
  // keypad's Enter is not the game's.
  for (SDL_Scancode key :
       {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RETURN}) {
    PushKey(id, key, true);
    PushKey(id, key, false);
  }
  ASSERT_EQ(kit.PumpMessages(), 0);  // the events may arrive here or in ReadKeys
  kit::KeySet down{}, enter{};
  down[kit::Index(kit::Key::Down)] = true;
  enter[kit::Index(kit::Key::Enter)] = true;
  for (const kit::KeySet& expected : {down, kit::KeySet{}, down, enter, kit::KeySet{}}) {
    kit::KeySet keys{};
    ASSERT_EQ(kit.ReadKeys(keys), 0);
    EXPECT_EQ(keys, expected);
  }
  EXPECT_EQ(kit.EndKit(), 0);
}

// Settings changed while the game runs apply at once: a key held when its
// action moves elsewhere lets the action go, and the window switches.
TEST(SdlKitWindow, ChangedSettingsApplyAtOnce) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const Uint32 id = GameWindowId();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(kit.PumpMessages(), 0);
  const auto read = [&] {
    kit::KeySet keys{};
    EXPECT_EQ(kit.ReadKeys(keys), 0);
    return keys;
  };
  kit::KeySet jump{};
  jump[kit::Index(kit::Key::Space)] = true;

  PushKey(id, SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(read(), jump);
  settings::Settings wanted = kit.CurrentSettings();
  wanted.keys[settings::Index(settings::Action::Jump)] = {SDL_SCANCODE_Z};
  wanted.fullscreen = true;
  wanted.scaling = settings::Scaling::Fit;
  kit.ChangeSettings(wanted);
  EXPECT_EQ(read(), kit::KeySet{});  // Space, still held, jumps no more
  PushKey(id, SDL_SCANCODE_Z, true);
  EXPECT_EQ(read(), jump);
  PushKey(id, SDL_SCANCODE_Z, false);
  PushKey(id, SDL_SCANCODE_SPACE, false);
  EXPECT_EQ(read(), kit::KeySet{});

  SDL_Window* window = SDL_GetWindowFromID(id);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_TRUE(kit.CurrentSettings().fullscreen);
  EXPECT_EQ(kit.CurrentSettings().scaling, settings::Scaling::Fit);
  wanted.fullscreen = false;
  kit.ChangeSettings(wanted);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_FALSE(kit.CurrentSettings().fullscreen);
  // Keys by what they give on the keyboard now, pad buttons by their faces.
  const settings::BindingNames names = kit.PlayerBindingNames();
  EXPECT_EQ(names.keys[settings::Index(settings::Action::Jump)], "Z");
  EXPECT_EQ(names.keys[settings::Index(settings::Action::Pause)], "Escape, P");
  EXPECT_EQ(names.buttons[settings::Index(settings::Action::Back)], "B, Back");
  EXPECT_FALSE(names.defaults);
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(SdlKitWindow, HoldsWhileInactive) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  struct Case {
    const char* name;
    SDL_WindowEventID lose;
    std::optional<SDL_WindowEventID> regain;  // none: the window is closed instead
    bool viaKeys;                             // held in ReadKeys rather than PumpMessages
  };
  const Case cases[] = {
      {"focus lost, then gained", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {"minimised, then restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, false},
      {"hidden, then shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, false},
      {"focus lost while reading keys", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
       true},
      {"closed while held", SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SdlKit kit;
    ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
    const Uint32 id = GameWindowId();
    ASSERT_NE(id, 0u);
    // Let the window's own start-up events go by first.
    for (int pass = 0; pass < 3; ++pass) {
      ASSERT_EQ(kit.PumpMessages(), 0);
      ASSERT_EQ(kit.PresentFrame(), 0);
    }

    PushWindowEvent(id, c.lose);
    std::atomic<bool> released{false};
    std::thread other([&] {
      std::this_thread::sleep_for(100ms);
      released = true;
      if (c.regain) {
        PushWindowEvent(id, *c.regain);
      } else {
        PushQuit();
      }
    });
    kit::KeySet keys{};
    const int status = c.viaKeys ? kit.ReadKeys(keys) : kit.PumpMessages();
    const bool returnedAfterRelease = released;
    other.join();

    EXPECT_TRUE(returnedAfterRelease) << "returned without holding";
    if (c.regain) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(kit.PumpMessages(), 0);
      EXPECT_EQ(kit.PresentFrame(), 0);
    } else {
      EXPECT_EQ(status, -1);
      EXPECT_EQ(kit.PresentFrame(), -1);
    }
  }
}

}  // namespace
