// `scroll-runner --watch RECORD`: the record read, then played back in the
// window at the speed asked for.
#pragma once

#include <string>

#include "kit/sdl/sdl_kit.h"
#include "main/program_end.h"
#include "record/watch_speed.h"
#include "settings/game_settings.h"

namespace sr {

// window holds the player's settings, as for play. A record that cannot be
// read or watched is one line and status 2, before any window opens. Writes
// no record and no settings of its own; the window saves what it always
// saves (fullscreen, its size, the mute).
ProgramEnd WatchRecordInWindow(const std::string& path, WatchSpeed speed, kit::SdlKitOptions window,
                               const GameSettings& looks);

}  // namespace sr
