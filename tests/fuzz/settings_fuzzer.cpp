// libFuzzer target: any bytes as the settings file. The reader must never
// crash, hang or read out of bounds; each warning is one line naming the
// file and a line inside it; and what it read, written back as the game
// writes its choices, reads again as the same values without a warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/game_settings.h"
#include "settings/ini_text.h"
#include "settings/settings.h"
#include "settings/settings_reader.h"

namespace {

constexpr std::string_view kFileName = "fuzzed.ini";

// Every entry that differs from its default, set as a save sets it.
template <typename T>
std::string WrittenBack(std::string text, const settings::SettingsTable<T>& table,
                        const T& values) {
  for (const settings::SettingRow<T>& row : table.rows()) {
    const std::string value = settings::SettingText(row.entry, row.field.load(values));
    if (value == settings::SettingText(row.entry, settings::DefaultValue(row.entry))) continue;
    text = settings::ini::WithValue(text, row.entry.section, row.entry.name, value);
  }
  return text;
}

template <typename T>
void ExpectSame(const settings::SettingsTable<T>& table, const T& a, const T& b) {
  for (const settings::SettingRow<T>& row : table.rows()) {
    if (settings::SettingText(row.entry, row.field.load(a)) !=
        settings::SettingText(row.entry, row.field.load(b))) {
      std::abort();
    }
  }
}

void CheckWarnings(const std::vector<std::string>& warnings, std::uint64_t lines) {
  for (const std::string& warning : warnings) {
    if (warning.find('\n') != std::string::npos) std::abort();
    if (!warning.starts_with(std::string(kFileName) + ":")) std::abort();
    const std::size_t number = std::strtoull(warning.c_str() + kFileName.size() + 1, nullptr, 10);
    if (number > lines) std::abort();
    if (warning.size() > 2048) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::uint64_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;

  sr::PlayerSettings first;
  CheckWarnings(settings::ReadSettings(text, kFileName, sr::SettingsTargets(first)), lines);

  std::string saved = WrittenBack("", settings::KitSettingsTable(), first.kit);
  saved = WrittenBack(saved, sr::GameSettingsTable(), first.game);
  sr::PlayerSettings second;
  if (!settings::ReadSettings(saved, kFileName, sr::SettingsTargets(second)).empty()) std::abort();
  ExpectSame(settings::KitSettingsTable(), first.kit, second.kit);
  ExpectSame(sr::GameSettingsTable(), first.game, second.game);
  return 0;
}
