// Reading the settings file into the structs of several tables, and the
// commented default file they make together. Every bad entry is one warning
// and falls back to its default, so a damaged file never stops the game.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_table.h"

namespace settings {

// Fills every target: each entry the text sets well, the default for the
// rest. fileName only names the file in the warnings, "FILE:LINE: what is
// wrong; what the game does instead", one per problem.
std::vector<std::string> ReadSettings(std::string_view text, std::string_view fileName,
                                      std::span<const SettingsTarget> targets);

// The commented file written for a player who has none: each target's
// sections in order, each with its notes and its entries at their defaults.
// A section two targets name is written once, with the notes and entries of
// each in turn.
std::string DefaultSettingsText(std::span<const SettingsTarget> targets);

}  // namespace settings
