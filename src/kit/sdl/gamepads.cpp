/*
 * Opens controllers as SDL reports them and turns their events into changes of the action state.
 * Start brings up SDL's controller subsystem and loads extra mappings, Handle then keeps the open
 * pads by instance id, and Stop closes them all. Handle returns true for each controller event it
 * deals with, even when no action changes.
 */
#include "kit/sdl/gamepads.h"

#include <string>
#include <vector>

#include "base/log_line.h"
#include "base/printable_text.h"
#include "kit/sdl/mapping_file.h"

namespace kit {
namespace {

// "" when SDL takes the line, otherwise SDL's reason.
std::string AddToSdl(const std::string& line) {
  return SDL_GameControllerAddMapping(line.c_str()) >= 0 ? std::string() : SDL_GetError();
}

}  // namespace

std::string Gamepads::Start(const std::string& mappingFile) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return "no gamepads: " + base::Excerpt(SDL_GetError());
  }
  // Set only after SDL's start succeeded, so Stop quits the subsystem just once for each
  // successful start, and not at all after a failed one.
  started_ = true;
  if (mappingFile.empty()) return {};
  for (const std::string& line : ReadMappingFile(mappingFile, SDL_GetPlatform(), AddToSdl)) {
    base::LogLine(line);
  }
  return {};
}

void Gamepads::Stop() {
  // Pads are closed while the subsystem still runs, since quitting it first would leave these
  // pointers stale.
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool Gamepads::Handle(const SDL_Event& event, ActionState& actions) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added pad, which is a device index; in the other events it is the instance id, so
      // the id must be looked up before the pad is stored.
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (pad == nullptr) return true;  // gone again already, or not usable
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts opens of the same pad, so this close drops only the extra one and the stored
      // pointer stays valid.
      if (!open_.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // The hero must not keep running on a button the pad held.
      actions.PadRemoved(event.cdevice.which);
      const auto found = open_.find(event.cdevice.which);
      if (found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      actions.ButtonChanged(event.cbutton.which, event.cbutton.button,
                            event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
          event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        actions.StickMoved(event.caxis.which, event.caxis.axis, event.caxis.value);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace kit
