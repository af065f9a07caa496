/*
 * Plugs virtual joysticks into SDL and holds a handle to each until it is pulled out. The two
 * factories fill in a description and the private constructor attaches it, so SDL's joystick
 * subsystem must be running by then. A failed attach leaves joystick_ null, which Detach takes as
 * nothing to do. Later lookups go by instance id, because SDL's device indexes shift as joysticks
 * come and go.
 */
#include "tests/support/virtual_pad.h"

#include <utility>

namespace padtest {

VirtualPad VirtualPad::Controller(const char* name) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  // Button numbers start at 0, so the count is the last one plus one: 14 for DPAD_RIGHT gives 15
  // buttons.
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.name = name;
  return VirtualPad(desc);
}

VirtualPad VirtualPad::PlainJoystick(const char* name, Uint16 vendor, Uint16 product) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = 2;
  desc.nbuttons = 4;
  desc.vendor_id = vendor;
  desc.product_id = product;
  desc.name = name;
  return VirtualPad(desc);
}

VirtualPad::VirtualPad(const SDL_VirtualJoystickDesc& desc) {
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return;
  // The test's own handle, for setting the state; the kit opens its own.
  joystick_ = SDL_JoystickOpen(index);
  if (joystick_ == nullptr) {
    // Detach returns early without a handle, so the device has to be unplugged here or it would
    // stay listed.
    SDL_JoystickDetachVirtual(index);
    return;
  }
  id_ = SDL_JoystickInstanceID(joystick_);
}

// The source is left with null, so its destructor does not unplug the device the new object now
// holds.
VirtualPad::VirtualPad(VirtualPad&& other) noexcept
    : joystick_(std::exchange(other.joystick_, nullptr)), id_(std::exchange(other.id_, -1)) {}

VirtualPad::~VirtualPad() { Detach(); }

std::string VirtualPad::Guid() const {
  char text[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
  return text;
}

int VirtualPad::DeviceIndex() const {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id_) return index;
  }
  return -1;
}

void VirtualPad::Button(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualPad::Detach() {
  if (joystick_ == nullptr) return;
  // SDL shut down (the last kit ended) has closed and unplugged it already.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
    joystick_ = nullptr;
    return;
  }
  const int index = DeviceIndex();
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
}

}  // namespace padtest
