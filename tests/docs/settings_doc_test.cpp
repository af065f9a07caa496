// docs/settings.md lists every setting the game reads, with the default and
// the help text of its row: a row missing from the player's document, one
// the document names that no table holds, or a default or help text that
// went stale fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "settings/game_settings.h"
#include "settings/settings.h"

namespace {

using DocRows = std::map<std::pair<std::string, std::string>, std::string>;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Unquoted(const std::string& cell) {
  if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') {
    return cell.substr(1, cell.size() - 2);
  }
  return cell;
}

// The lines of the settings table, "| `[section]` | `name` | values |
// default | what it does |", as (section, name) -> "default|what it does".
DocRows ReadDocRows(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  DocRows rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `[", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(line.substr(1));
    std::string cell;
    while (std::getline(cellsIn, cell, '|')) cells.push_back(Trim(cell));
    EXPECT_EQ(cells.size(), 5u) << line;
    if (cells.size() != 5) continue;
    std::string section = Unquoted(cells[0]);
    section = section.substr(1, section.size() - 2);
    const std::string defaultText = cells[3] == "(none)" ? "" : Unquoted(cells[3]);
    const bool fresh =
        rows.emplace(std::make_pair(section, Unquoted(cells[1])), defaultText + "|" + cells[4])
            .second;
    EXPECT_TRUE(fresh) << "listed twice: " << line;
  }
  return rows;
}

template <typename T>
void ExpectEveryRowListed(const settings::SettingsTable<T>& table, DocRows& doc) {
  for (const settings::SettingRow<T>& row : table.rows()) {
    const settings::SettingEntry& entry = row.entry;
    const auto key = std::make_pair(std::string(entry.section), std::string(entry.name));
    const auto found = doc.find(key);
    if (found == doc.end()) {
      ADD_FAILURE() << "docs/settings.md lacks [" << entry.section << "] " << entry.name;
      continue;
    }
    EXPECT_EQ(found->second, std::string(entry.defaultText) + "|" + entry.help)
        << "[" << entry.section << "] " << entry.name << ": default|what it does";
    doc.erase(found);
  }
}

TEST(SettingsDocument, ListsEveryRowWithItsDefaultAndHelp) {
  DocRows doc = ReadDocRows(DOCS_DIR "/settings.md");
  ExpectEveryRowListed(settings::KitSettingsTable(), doc);
  ExpectEveryRowListed(sr::GameSettingsTable(), doc);
  for (const auto& [key, rest] : doc) {
    ADD_FAILURE() << "docs/settings.md names [" << key.first << "] " << key.second
                  << ", which no settings table holds";
  }
}

}  // namespace
