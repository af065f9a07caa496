// A gamepad without hardware for the window tests: one of SDL's virtual
// joysticks, plugged in and pulled out while the kit runs. Its buttons and
// left stick reach the kit the way a real pad's do, through SDL's controller
// events.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace padtest {

class VirtualPad {
 public:
  // A pad SDL describes as a game controller by itself: buttons in SDL's own
  // order (a, b, x, y, back, guide, start, ..., dpright), the left stick on
  // the first two axes.
  static VirtualPad Controller(const char* name = "Virtual Test Pad");
  // A joystick SDL knows nothing about: a game controller only once a mapping
  // names its GUID.
  static VirtualPad PlainJoystick(const char* name, Uint16 vendor, Uint16 product);

  VirtualPad(VirtualPad&& other) noexcept;
  VirtualPad& operator=(VirtualPad&&) = delete;
  ~VirtualPad();

  bool attached() const { return joystick_ != nullptr; }
  SDL_JoystickID id() const { return id_; }
  // SDL's text form of the GUID, as a mapping line begins.
  std::string Guid() const;
  // Where SDL lists it now, or -1 once it is gone.
  int DeviceIndex() const;

  // The new state shows at SDL's next look at its joysticks (the kit's next
  // event poll), or at once with Report().
  void Button(SDL_GameControllerButton button, bool down);
  void Stick(SDL_GameControllerAxis axis, Sint16 value);
  // What the device reports now: queues the events for the state set so far,
  // so that a press and release both land before the next pass.
  static void Report() { SDL_JoystickUpdate(); }

  // Pulls the pad out; the kit sees it go at its next event poll.
  void Detach();

 private:
  explicit VirtualPad(const SDL_VirtualJoystickDesc& desc);

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace padtest
