// Shared by the settings tests: the kit's table alone as the file's only
// table, reading text through it, a saver's log, and a fresh folder per
// test.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_reader.h"
#include "settings/settings_saver.h"

namespace settings {

inline std::vector<int> Keys(std::initializer_list<SDL_Scancode> codes) {
  return std::vector<int>(codes.begin(), codes.end());
}

inline std::array<SettingsTarget, 1> KitTargets(Settings& into) {
  return {SettingsTarget(KitSettingsTable(), into)};
}

// The default file of a game with no entries of its own.
inline std::string KitDefaultText() {
  const std::array<SettingsTarget, 1> targets = {SettingsTarget(KitSettingsTable())};
  return DefaultSettingsText(targets);
}

struct LoadedSettings {
  Settings settings;
  std::vector<std::string> warnings;
};

inline LoadedSettings ParseSettings(std::string_view text, std::string_view fileName) {
  LoadedSettings loaded;
  loaded.warnings = ReadSettings(text, fileName, KitTargets(loaded.settings));
  return loaded;
}

// A saver's log lines, gathered from its thread.
class SaverLines {
 public:
  SettingsSaver::Log Log() {
    return [this](const std::string& line) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
      }
      added_.notify_all();
    };
  }
  std::vector<std::string> Taken() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  // Waits until there are `count` lines: the saver has settled that many
  // writes that report. A minute is more than any machine takes; a saver
  // that never reports fails the test rather than hanging it.
  bool AwaitCount(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return added_.wait_for(lock, std::chrono::minutes(1), [&] { return lines_.size() >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable added_;
  std::vector<std::string> lines_;
};

// A folder of its own for each test, removed afterwards.
class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("settings-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // The names in the folder, for checking that no temporary file is left.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::filesystem::path dir_;
};

}  // namespace settings
