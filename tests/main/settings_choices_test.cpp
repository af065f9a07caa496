// The player's choices in the window game: applied to the kit and the game
// at once, saved into the player's file through the one saver with every
// other line kept, and keys bound by pressing them. The cases with a window
// skip themselves without a display; the settings_choices_window test runs
// them in a private X server.
#include "main/settings_choices.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_fixtures.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// The game as the program sets it up from the file at path: the kit, its
// saver and the choices, with what the game was told of its own choices.
struct WindowGame {
  explicit WindowGame(const fs::path& path, settings::SaverLines& lines) {
    PlayerSettings chosen;
    settings::LoadSettingsFile(path.string(), SettingsTargets(chosen));
    kit::SdlKitOptions options;
    options.settings = chosen.kit;
    options.settingsSaver = std::make_shared<settings::SettingsSaver>(
        path.string(), DefaultSettingsFileText(), lines.Log());
    kit = std::make_unique<kit::SdlKit>(options);
    choices =
        std::make_unique<SettingsChoices>(*kit, chosen.game, options.settingsSaver,
                                          [this](const GameSettings& now) { told.push_back(now); });
  }
  // The choices hold the kit, so they go first.
  std::unique_ptr<kit::SdlKit> kit;
  std::unique_ptr<SettingsChoices> choices;
  std::vector<GameSettings> told;
};

using SettingsChoicesTest = settings::SettingsFolderTest;

TEST_F(SettingsChoicesTest, ChangesApplyAtOnceAndGoIntoThePlayersFile) {
  const fs::path path = dir_ / "settings.ini";
  Write(path, "# my keys\n[keys]\njump = Z  # easy to reach\n[sound]\nvolume = 35\nbogus = 1\n");
  settings::SaverLines lines;
  {
    WindowGame game(path, lines);
    SettingsChoices& choices = *game.choices;
    Choices wanted = choices.Current();
    EXPECT_EQ(wanted.kit.volume, 35);
    EXPECT_EQ(wanted.game.language, Language::Japanese);
    EXPECT_FALSE(choices.Names().defaults);
    EXPECT_EQ(choices.Names().Keys(Control::Jump), "Z");
    EXPECT_EQ(choices.Names().Keys(Control::Pause), "Escape, P");
    EXPECT_EQ(choices.Names().Buttons(Control::Back), "B, Back");

    wanted.kit.volume = 60;
    wanted.kit.mute = true;
    wanted.kit.scaling = settings::Scaling::Fit;
    wanted.game.language = Language::English;
    wanted.game.timer = true;
    choices.Change(wanted);
    EXPECT_EQ(choices.Current(), wanted);
    const settings::Settings& now = game.kit->CurrentSettings();
    EXPECT_EQ(now.volume, 60);
    EXPECT_TRUE(now.mute);
    EXPECT_EQ(now.scaling, settings::Scaling::Fit);
    ASSERT_EQ(game.told.size(), 1u);
    EXPECT_EQ(game.told[0].language, Language::English);
    EXPECT_TRUE(game.told[0].timer);
    // The same choices again change nothing, and the game hears nothing.
    choices.Change(wanted);
    EXPECT_EQ(game.told.size(), 1u);

    choices.ResetControls();
    EXPECT_TRUE(choices.Names().defaults);
    EXPECT_EQ(choices.Names().Keys(Control::Jump), "Space");
    EXPECT_EQ(game.kit->CurrentSettings().keys, settings::DefaultSettings().keys);
  }  // the saver writes what is left before it goes
  EXPECT_EQ(Read(path),
            "# my keys\n[keys]\njump = Space # easy to reach\n[sound]\nvolume = 60\nbogus = 1\n"
            "mute = on\n\n[display]\nscaling = fit\nlanguage = en\n\n[records]\ntimer = on\n");
  EXPECT_TRUE(lines.Taken().empty());
}

TEST_F(SettingsChoicesTest, ALanguageChosenAtTheFirstStartMakesTheFile) {
  const fs::path path = dir_ / "new" / "settings.ini";
  settings::SaverLines lines;
  {
    WindowGame game(path, lines);
    Choices wanted = game.choices->Current();
    wanted.game.language = Language::English;
    game.choices->Change(wanted);
    ASSERT_TRUE(lines.AwaitCount(1));  // written at once, not at the end
    EXPECT_TRUE(fs::exists(path));
  }
  std::string expected = DefaultSettingsFileText();
  expected.replace(expected.find("language = ja"), 13, "language = en");
  EXPECT_EQ(Read(path), expected);
  EXPECT_EQ(lines.Taken(), std::vector<std::string>{"wrote " + path.string() +
                                                    ": the default settings, with language = en"});
}

// The first start's answer makes the file at once in either language, the
// one already in use included: the next start finds it and asks no more.
TEST_F(SettingsChoicesTest, TheFirstStartsAnswerMakesTheFileInEitherLanguage) {
  for (const auto& [language, code] :
       {std::pair{Language::Japanese, "ja"}, std::pair{Language::English, "en"}}) {
    const std::string line = std::string("language = ") + code;
    SCOPED_TRACE(line);
    const fs::path path = dir_ / code / "settings.ini";
    settings::SaverLines lines;
    {
      WindowGame game(path, lines);
      game.choices->ChooseLanguage(language);
      EXPECT_EQ(game.choices->Current().game.language, language);
      ASSERT_TRUE(lines.AwaitCount(1));  // written at once, not at the end
    }
    std::string expected = DefaultSettingsFileText();
    expected.replace(expected.find("language = ja"), 13, line);
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(lines.Taken(), std::vector<std::string>{"wrote " + path.string() +
                                                      ": the default settings, with " + line});
  }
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

// A key tapped, as the window would hear it.
void Tap(Uint32 windowId, SDL_Scancode key) {
  for (const bool down : {true, false}) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
  }
}

// One pass as the frame loop makes it; what the game saw of it.
struct Seen {
  kit::KeySet keys{};
  kit::Requests requests;
};

Seen Pass(kit::SdlKit& kit) {
  Seen seen;
  EXPECT_EQ(kit.PumpMessages(), 0);
  seen.requests = kit.TakeRequests();
  EXPECT_EQ(kit.ReadKeys(seen.keys), 0);
  return seen;
}

bool Quiet(const Seen& seen) {
  return seen.keys == kit::KeySet{} && !seen.requests.pause && !seen.requests.options;
}

using SettingsChoicesWindow = settings::SettingsFolderTest;

// The key pressed while waiting binds the control and does nothing else;
// Escape gives up; a key another control held swaps.
TEST_F(SettingsChoicesWindow, AKeyPressedBindsTheControl) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  const fs::path path = dir_ / "settings.ini";
  Write(path, "# mine\n");
  settings::SaverLines lines;
  {
    WindowGame game(path, lines);
    kit::SdlKit& kit = *game.kit;
    SettingsChoices& choices = *game.choices;
    ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
    const Uint32 id = GameWindowId();
    ASSERT_NE(id, 0u);
    Pass(kit);

    choices.StartBinding(Control::Jump, BindingSource::Key);
    EXPECT_FALSE(choices.PollBinding());
    Tap(id, SDL_SCANCODE_Z);
    EXPECT_TRUE(Quiet(Pass(kit)));
    std::optional<Binding> bound = choices.PollBinding();
    ASSERT_TRUE(bound);
    EXPECT_FALSE(bound->cancelled);
    EXPECT_EQ(bound->name, "Z");
    EXPECT_FALSE(bound->swappedWith);
    EXPECT_EQ(choices.Names().Keys(Control::Jump), "Z");
    EXPECT_FALSE(choices.PollBinding());  // told once
    // Z jumps from now on.
    Tap(id, SDL_SCANCODE_Z);
    EXPECT_TRUE(Pass(kit).keys[kit::Index(kit::Key::Space)]);
    Pass(kit);

    choices.StartBinding(Control::Jump, BindingSource::Key);
    Tap(id, SDL_SCANCODE_LEFT);
    EXPECT_TRUE(Quiet(Pass(kit)));
    bound = choices.PollBinding();
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->name, "Left");
    EXPECT_EQ(bound->swappedWith, Control::Left);
    EXPECT_EQ(choices.Names().Keys(Control::Left), "Z");

    // Escape, a pause key, gives up a wait for a key or a button and asks
    // nothing of the game.
    for (const BindingSource source : {BindingSource::Key, BindingSource::Button}) {
      choices.StartBinding(Control::Retry, source);
      Tap(id, SDL_SCANCODE_ESCAPE);
      EXPECT_TRUE(Quiet(Pass(kit)));
      bound = choices.PollBinding();
      ASSERT_TRUE(bound);
      EXPECT_TRUE(bound->cancelled);
    }
    EXPECT_EQ(choices.Names().Keys(Control::Retry), "R");
    EXPECT_EQ(kit.EndKit(), 0);
  }
  EXPECT_EQ(Read(path), "# mine\n\n[keys]\njump = Left\nleft = Z\n");
  EXPECT_TRUE(lines.Taken().empty());
}

}  // namespace
}  // namespace sr
