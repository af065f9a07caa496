#include "tools/replay/shot_png.h"

#include "base/system.h"
#include "kit/sdl/png_check.h"

namespace replay {

bool EncodeShotPng(kit::SdlKit& screen, std::string& png, std::string& why) {
  // The renderer saves only to a path: a scratch file nobody else sees, read
  // back and checked whole, for an encoder may not notice a short write.
  base::Scratch scratch;
  if (!base::CreateScratch(scratch, "scroll-runner-replay", why)) return false;
  bool ok = screen.SaveBackBufferPng(scratch.path.c_str());
  if (!ok) {
    why = screen.LastError().empty() ? "the renderer could not save it" : screen.LastError();
  } else {
    ok = base::ReadScratch(scratch, png, why);
  }
  if (ok) {
    const std::string damage =
        kit::CheckPngFile(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    if (!damage.empty()) {
      why = "the encoder wrote a " + damage;
      ok = false;
    }
  }
  base::DropScratch(scratch);
  return ok;
}

}  // namespace replay
