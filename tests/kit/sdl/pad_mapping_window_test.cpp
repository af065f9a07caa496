// Controller descriptions the player adds: a joystick SDL does not know
// becomes a pad once a mapping line names its GUID, whether the line is in
// the file SDL_GAMECONTROLLERCONFIG_FILE names (SDL reads it itself when the
// kit starts its pads) or in the gamecontrollerdb.txt the kit is given.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/virtual_pad.h"

namespace {

using padtest::VirtualPad;

constexpr char kStickName[] = "Unknown Test Stick";
constexpr Uint16 kVendor = 0x1234, kProduct = 0x5678;

// The GUID SDL gives the test stick: the same each time it is plugged in.
std::string StickGuid() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return {};
  std::string guid;
  {
    VirtualPad stick = VirtualPad::PlainJoystick(kStickName, kVendor, kProduct);
    if (stick.attached()) guid = stick.Guid();
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return guid;
}

enum class Where { EnvironmentFile, BesideSettings, Nowhere };

TEST(PadMappingWindow, AMappingLineMakesAJoystickAPad) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  const std::string guid = StickGuid();
  ASSERT_EQ(guid.size(), 32u) << SDL_GetError();
  // The stick's buttons 2 and 3 become the pad's south button and Start.
  const std::string mapping = guid + "," + kStickName + ",a:b2,b:b1,start:b3,leftx:a0,lefty:a1,";
  const std::string here = std::string("platform:") + SDL_GetPlatform();
  const std::string line = mapping + here + ",\n";
  const std::string otherPad = "030000005e0400008e02000014010000,Other Pad,a:b0," + here + ",\n";

  const struct {
    const char* name;
    Where where;
    std::string text;
    bool pad;
    const char* warning;  // what standard error says, "" for nothing
  } cases[] = {
      {"named by SDL_GAMECONTROLLERCONFIG_FILE", Where::EnvironmentFile, line, true, ""},
      {"gamecontrollerdb.txt beside the settings", Where::BesideSettings, line, true, ""},
      {"among comments, blank lines and other pads", Where::BesideSettings,
       "# my pads\r\n" + otherPad + "\n   \n  " + line, true, ""},
      {"no mapping anywhere", Where::Nowhere, line, false, ""},
      // The player's own file is read by the game, more kindly than SDL reads
      // the other: a line may leave out its platform, or its last comma.
      {"a line without a platform", Where::BesideSettings, mapping + "\n", true, ""},
      {"the platform without its comma", Where::BesideSettings, mapping + here, true, ""},
      {"a line for another system only", Where::BesideSettings,
       mapping + "platform:Nintendo Switch,\n", false, ""},
      {"lines that are not mappings, around a good one", Where::BesideSettings,
       "not a mapping\n" + line + "\x89PNG\n", true,
       ":1: not a controller mapping (.*); skipped \\(and 1 more lines like it\\)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    padtest::TempDir folder;
    const std::string file = folder / "gamecontrollerdb.txt";
    if (c.where != Where::Nowhere) {
      std::ofstream(file, std::ios::binary) << c.text;
    }
    padtest::ScopedEnv env("SDL_GAMECONTROLLERCONFIG_FILE",
                           c.where == Where::EnvironmentFile ? std::optional(file) : std::nullopt);
    kit::SdlKitOptions options;
    if (c.where == Where::BesideSettings) options.controllerMappings = file;
    kit::SdlKit kit(options);
    testing::internal::CaptureStderr();
    const int started = kit.InitKit();
    if (started == 0) padtest::Pass(kit);  // pads start with the first picture
    std::string said = testing::internal::GetCapturedStderr();
    // Which sound device there is, or is not, is not this test's business.
    said = std::regex_replace(said, std::regex("scroll-runner: no sound[^\n]*\n"), "");
    ASSERT_EQ(started, 0) << kit.LastError();
    if (*c.warning == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_TRUE(std::regex_match(
          said, std::regex("scroll-runner: " + std::regex_replace(file, std::regex("[.]"), "[.]") +
                           c.warning)))
          << said;
    }
    ASSERT_TRUE(padtest::PassUntil(kit, padtest::WindowHasFocus));

    VirtualPad stick = VirtualPad::PlainJoystick(kStickName, kVendor, kProduct);
    ASSERT_TRUE(stick.attached()) << SDL_GetError();
    EXPECT_EQ(SDL_IsGameController(stick.DeviceIndex()) == SDL_TRUE, c.pad);
    if (c.pad) {
      padtest::Connect(kit, stick);
      if (HasFatalFailure()) return;
      stick.Button(static_cast<SDL_GameControllerButton>(2), true);
      EXPECT_EQ(padtest::Pass(kit).keys, "space");
      stick.Button(static_cast<SDL_GameControllerButton>(2), false);
      stick.Button(static_cast<SDL_GameControllerButton>(3), true);
      const padtest::PassSeen start = padtest::Pass(kit);
      EXPECT_EQ(start.keys, "enter");
      EXPECT_TRUE(start.pause);
    } else {
      // Pressed all the same, it presses nothing.
      for (int button = 0; button < 4; ++button) {
        stick.Button(static_cast<SDL_GameControllerButton>(button), true);
      }
      for (int pass = 0; pass < 10; ++pass) EXPECT_EQ(padtest::Pass(kit).keys, "");
      EXPECT_FALSE(padtest::KitOpened(stick));
    }
    stick.Detach();
    EXPECT_EQ(kit.EndKit(), 0);
  }
}

}  // namespace
