// Game controllers: opened when they appear, closed when they go, at any
// time and in any screen. Their buttons and left stick feed ActionState.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "kit/player/action_state.h"

namespace kit {

class Gamepads {
 public:
  // Starts SDL's controller support and loads extra controller mappings
  // from mappingFile when it exists (see mapping_file.h; SDL itself also
  // reads the file named by SDL_GAMECONTROLLERCONFIG_FILE); what is wrong
  // in that file goes to the log. Returns "" or why pads are unavailable;
  // the game plays on with the keyboard either way.
  std::string Start(const std::string& mappingFile);
  void Stop();

  // Handles a controller event; false for every other event.
  bool Handle(const SDL_Event& event, ActionState& actions);

 private:
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace kit
