// The picture of the current pass as the bytes of a PNG file, so that the
// tool's own checked writer puts it where it belongs.
#pragma once

#include <string>

#include "kit/sdl/sdl_kit.h"

namespace replay {

// png is a whole, undamaged PNG file when this returns true.
bool EncodeShotPng(kit::SdlKit& screen, std::string& png, std::string& why);

}  // namespace replay
