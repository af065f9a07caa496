// The manual page and the player's settings document name every row of the
// settings tables, the kit's and the game's: a new setting fails here until
// both say what it is.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/game_settings.h"
#include "settings/settings.h"

namespace sr {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `word` stands alone in `text`, not inside a longer word.
bool HasWord(const std::string& text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool startsAlone = at == 0 || !IsWordCharacter(text[at - 1]);
    const bool endsAlone = end == text.size() || !IsWordCharacter(text[end]);
    if (startsAlone && endsAlone) return true;
  }
  return false;
}

// The manual page's FILES section, where the settings file is described.
std::string ManualFilesSection() {
  const std::string page = FileText(PACKAGING_DIR "/scroll-runner.6.in");
  const std::size_t start = page.find(".SH FILES");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

// Every row of both tables, the kit's first, as the file holds them.
std::vector<const settings::SettingEntry*> AllEntries() {
  std::vector<const settings::SettingEntry*> entries;
  for (const auto& row : settings::KitSettingsTable().rows()) entries.push_back(&row.entry);
  for (const auto& row : GameSettingsTable().rows()) entries.push_back(&row.entry);
  return entries;
}

std::string Section(const settings::SettingEntry& entry) {
  return "[" + std::string(entry.section) + "]";
}

TEST(SettingsDocuments, TheManualPageNamesEveryEntryItsSectionAndItsWords) {
  const std::string files = ManualFilesSection();
  ASSERT_FALSE(files.empty()) << "no FILES section in the manual page";
  for (const settings::SettingEntry* entry : AllEntries()) {
    EXPECT_NE(files.find(Section(*entry)), std::string::npos) << Section(*entry);
    EXPECT_TRUE(HasWord(files, entry->name)) << Section(*entry) << " " << entry->name;
    for (const settings::ChoiceWord& word : entry->rule.words) {
      EXPECT_TRUE(HasWord(files, word.word)) << entry->name << " accepts " << word.word;
    }
  }
}

// An entry is found on a line that names it in backticks, with its section
// on that line or in the heading above it, and its default in backticks.
TEST(SettingsDocuments, TheSettingsDocumentHasALineForEveryEntry) {
  const std::vector<std::string> lines = Lines(FileText(DOCS_DIR "/settings.md"));
  ASSERT_FALSE(lines.empty()) << "no docs/settings.md";
  for (const settings::SettingEntry* entry : AllEntries()) {
    const std::string section = Section(*entry);
    const std::string name = "`" + std::string(entry->name) + "`";
    const std::string defaultText = "`" + std::string(entry->defaultText) + "`";
    bool found = false;
    std::string heading;
    for (const std::string& line : lines) {
      if (line.rfind('#', 0) == 0) heading = line;
      const bool inSection =
          line.find(section) != std::string::npos || heading.find(section) != std::string::npos;
      const bool hasDefault =
          entry->defaultText.empty() || line.find(defaultText) != std::string::npos;
      if (inSection && hasDefault && line.find(name) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "docs/settings.md has no line for " << section << " " << entry->name
                       << " (default " << defaultText << ")";
  }
}

}  // namespace
}  // namespace sr
