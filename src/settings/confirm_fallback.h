// A way to start a round whatever the settings file binds: the title menu
// starts a round, opens the controls and resets them with the confirm key
// alone, so a file that binds no key to confirm would leave only the close
// box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace settings {

// The keys confirm falls back to, in turn: the first that no other action
// holds is taken.
inline constexpr std::string_view kConfirmFallbacks[] = {"Return", "Keypad Enter", "Space"};

// When no key confirms, gives confirm the first of kConfirmFallbacks that no
// other action holds (Return when every one is held), for this session
// only: the file stays as the player wrote it. Returns the line for the
// log, naming fileName and the key; nullopt when a key confirms already.
std::optional<std::string> KeepAKeyToConfirm(Settings& settings, std::string_view fileName);

}  // namespace settings
