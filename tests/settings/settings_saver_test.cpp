// The saver of the player's choices: the last value of each entry wins, a
// first session gets its folder and file, the default file written at the
// end never replaces a choice, and a failed save leaves everything as it was.
#include "settings/settings_saver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/shared_lock.h"
#include "settings/ini_text.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_fixtures.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// Files may grow only to a few bytes while it lives: every longer write
// fails, whoever runs the test (root included).
class SmallFilesOnly {
 public:
  SmallFilesOnly() {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before_;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallFilesOnly() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit before_{};
  void (*previous_)(int) = nullptr;
};

using SettingsSaverTest = SettingsFolderTest;

TEST_F(SettingsSaverTest, QuickRepeatsLeaveTheLastValueOfEachEntryAndKeepTheRest) {
  const fs::path path = dir_ / "settings.ini";
  Write(path, "# mine\n[sound]\nvolume = 35\n");
  SaverLines lines;
  {
    SettingsSaver saver(path.string(), KitDefaultText(), lines.Log());
    for (const char* muted : {"on", "off", "on", "on", "off", "on"}) {
      saver.Save({"sound", "mute", muted});
    }
    saver.Save({"display", "fullscreen", "on"});
    saver.Save({"display", "window", "800x600"});
    saver.Save({"display", "fullscreen", "off"});
    saver.Save({"display", "window", "1400x1000"});
  }  // waits for the writes
  EXPECT_EQ(Read(path),
            "# mine\n[sound]\nvolume = 35\nmute = on\n\n[display]\nfullscreen = off\n"
            "window = 1400x1000\n");
  EXPECT_EQ(lines.Taken(), std::vector<std::string>{});
  {
    SettingsSaver nowhere("", KitDefaultText(), lines.Log());
    nowhere.Save({"sound", "mute", "on"});  // no settings file: nothing is written
    EXPECT_EQ(nowhere.WriteDefaultsIfMissing(), "");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

// The very first session: no settings file and no folder for it yet.
TEST_F(SettingsSaverTest, AFirstChoiceMakesTheFolderAndTheDefaultFileWithTheChoice) {
  const fs::path path = dir_ / "config" / "scroll-runner" / "settings.ini";
  SaverLines lines;
  {
    SettingsSaver saver(path.string(), KitDefaultText(), lines.Log());
    saver.Save({"sound", "mute", "on"});
    ASSERT_TRUE(lines.AwaitCount(1));  // the file is made
    EXPECT_EQ(Read(path), ini::WithValue(KitDefaultText(), "sound", "mute", "on"));
    saver.Save({"display", "fullscreen", "on"});
  }
  const std::string expected = ini::WithValue(
      ini::WithValue(KitDefaultText(), "sound", "mute", "on"), "display", "fullscreen", "on");
  EXPECT_EQ(Read(path), expected);
  EXPECT_EQ(lines.Taken(), std::vector<std::string>{"wrote " + path.string() +
                                                    ": the default settings, with mute = on"});
}

// At the end of a first session the game writes the default file, perhaps
// while the last choices are still on their way: they stay in the file.
TEST_F(SettingsSaverTest, TheDefaultFileAtTheEndKeepsTheChoices) {
  const fs::path path = dir_ / "config" / "scroll-runner" / "settings.ini";
  {
    SettingsSaver saver(path.string(), KitDefaultText(), [](const std::string&) {});
    saver.Save({"sound", "mute", "on"});
    saver.Save({"display", "window", "800x600"});
    const std::string written = saver.WriteDefaultsIfMissing();
    EXPECT_TRUE(written.empty() || written == "wrote default settings to " + path.string())
        << written;
  }
  const std::string expected = ini::WithValue(
      ini::WithValue(KitDefaultText(), "sound", "mute", "on"), "display", "window", "800x600");
  EXPECT_EQ(Read(path), expected);
}

TEST_F(SettingsSaverTest, TheDefaultFileIsWrittenOnlyWhereThereIsNone) {
  const fs::path path = dir_ / "new" / "settings.ini";
  {
    SettingsSaver saver(path.string(), KitDefaultText());
    EXPECT_EQ(saver.WriteDefaultsIfMissing(), "wrote default settings to " + path.string());
    EXPECT_EQ(Read(path), KitDefaultText());
    Write(path, "# mine\n");  // the player's, made meanwhile
    EXPECT_EQ(saver.WriteDefaultsIfMissing(), "");
  }
  EXPECT_EQ(Read(path), "# mine\n");
}

TEST_F(SettingsSaverTest, AFailedSaveIsOneLineAndTheNextChoiceTriesAgain) {
  const fs::path path = dir_ / "settings.ini";
  // Too large to be read whole, so it cannot be rewritten without loss.
  const std::string huge = "[sound]\n" + std::string(100000, '#') + "\n";
  Write(path, huge);
  SaverLines lines;
  {
    SettingsSaver saver(path.string(), KitDefaultText(), lines.Log());
    saver.Save({"sound", "mute", "on"});
    ASSERT_TRUE(lines.AwaitCount(1));
    const std::string line = path.string() + " is too large to rewrite; not saved: mute = on";
    EXPECT_EQ(lines.Taken(), std::vector<std::string>{line});
    EXPECT_EQ(Read(path), huge);
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
    // The player trims the file; the next choice brings the first along.
    Write(path, "[sound]\nvolume = 35\n");
    saver.Save({"display", "fullscreen", "on"});
  }
  EXPECT_EQ(Read(path), "[sound]\nvolume = 35\nmute = on\n\n[display]\nfullscreen = on\n");
  EXPECT_EQ(lines.Taken().size(), 1u);
}

// A write that fails half way (the disk full, say): the file stays as it
// was and the temporary file beside it goes, for a save by hand and
// through the saver alike.
TEST_F(SettingsSaverTest, AWriteThatFailsLeavesTheFileAndNoTemporaryFile) {
  const fs::path path = dir_ / "settings.ini";
  const std::string mine = "# mine, longer than the files that may be written now\n";
  Write(path, mine);
  SaverLines lines;
  SettingsWrite byHand;
  {
    const SmallFilesOnly small;
    byHand = SaveSettings(path.string(), "", {{{"sound", "mute", "on"}}});
    SettingsSaver saver(path.string(), KitDefaultText(), lines.Log());
    saver.Save({"sound", "mute", "on"});
  }
  EXPECT_EQ(byHand.error.find("cannot write " + path.string() + ".tmp-"), 0u) << byHand.error;
  ASSERT_EQ(lines.Taken().size(), 1u);
  EXPECT_EQ(lines.Taken()[0].find("cannot write " + path.string() + ".tmp-"), 0u)
      << lines.Taken()[0];
  EXPECT_NE(lines.Taken()[0].find("; not saved: mute = on"), std::string::npos);
  EXPECT_EQ(Read(path), mine);
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

// Two copies saving at once, over and over: each sets its own choice on the
// file as the other left it, so neither choice is lost.
TEST_F(SettingsSaverTest, TwoCopiesSavingAtOnceKeepBothChoices) {
  const fs::path path = dir_ / "settings.ini";
  int lost = 0;
  for (int trial = 0; trial < 40; ++trial) {
    Write(path, "# mine\n[sound]\nvolume = 35\n");
    std::latch start(2);
    const auto save = [&](SettingChange change) {
      start.arrive_and_wait();
      EXPECT_EQ(SaveSettings(path.string(), "", {{change}}).error, "");
    };
    std::thread first(save, SettingChange{"sound", "mute", "on"});
    std::thread second(save, SettingChange{"sound", "volume", "70"});
    first.join();
    second.join();
    if (Read(path) != "# mine\n[sound]\nvolume = 70\nmute = on\n") ++lost;
  }
  EXPECT_EQ(lost, 0) << Read(path);
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

// A copy that never lets go of the folder holds a save up for a bounded
// time only: the choice is saved, and one line says why it took so long.
TEST_F(SettingsSaverTest, ALockHeldTooLongIsOneLineAndTheChoiceIsSaved) {
  const fs::path path = dir_ / "settings.ini";
  Write(path, "[sound]\n");
  const base::SharedLock other = base::SharedLock::OnFolder(dir_.string(), {});
  ASSERT_TRUE(other.held()) << other.why();
  SaverLines lines;
  {
    SettingsSaver saver(path.string(), KitDefaultText(), lines.Log());
    saver.Save({"sound", "mute", "on"});
  }
  EXPECT_EQ(Read(path), "[sound]\nmute = on\n");
  ASSERT_EQ(lines.Taken().size(), 1u);
  EXPECT_EQ(lines.Taken()[0], "another copy of the game held " + dir_.string() +
                                  " for 3000 ms; saved without the lock");
}

// A folder that is not one: the line names the file, nothing is left.
TEST_F(SettingsSaverTest, NoFolderForTheFileIsOneLine) {
  Write(dir_ / "a-file", "x");
  fs::create_directory_symlink(dir_ / "gone", dir_ / "link-to-nothing");
  const struct {
    fs::path path;
    std::string line;  // how the line starts, before the path
  } cases[] = {
      {dir_ / "a-file" / "settings.ini", "cannot read "},
      {dir_ / "link-to-nothing" / "settings.ini", "cannot make the folder for "},
  };
  for (const auto& c : cases) {
    SaverLines lines;
    {
      SettingsSaver saver(c.path.string(), KitDefaultText(), lines.Log());
      saver.Save({"sound", "mute", "on"});
    }
    ASSERT_EQ(lines.Taken().size(), 1u) << c.path;
    const std::string line = lines.Taken()[0];
    EXPECT_EQ(line.find(c.line + c.path.string() + ": "), 0u) << line;
    EXPECT_NE(line.find("; not saved: mute = on"), std::string::npos) << line;
  }
  EXPECT_EQ(Read(dir_ / "a-file"), "x");
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a-file", "link-to-nothing"}));
}

}  // namespace
}  // namespace settings
