#include "kit/sdl/gamepads.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "kit/player/utf8_path.h"

namespace kit {
namespace {

// The value of a mapping line's "platform:" field; "" when it has none.
std::string_view PlatformOf(std::string_view line) {
  constexpr std::string_view kField = "platform:";
  const std::size_t at = line.find(kField);
  if (at == std::string_view::npos) return {};
  const std::string_view value = line.substr(at + kField.size());
  return value.substr(0, value.find(','));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The player's own file, a line at a time: a line for another system is
// skipped, and a line without a platform field is taken as written for this
// one (SDL's loader would skip it without a word). Returns "" or the first
// line SDL refused.
std::string AddMappings(std::string_view text, const std::string& fileName) {
  std::string problem;
  int refused = 0;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string_view platform = PlatformOf(line);
    if (!platform.empty() && !SameIgnoringCase(platform, SDL_GetPlatform())) continue;
    if (SDL_GameControllerAddMapping(line.c_str() + first) >= 0) continue;
    if (refused++ == 0) {
      problem = fileName + ":" + std::to_string(number) + ": not a controller mapping (" +
                SDL_GetError() + "); skipped";
    }
  }
  if (refused > 1) problem += " (and " + std::to_string(refused - 1) + " more lines like it)";
  return problem;
}

}  // namespace

std::string Gamepads::Start(const std::string& mappingFile) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return std::string("no gamepads: ") + SDL_GetError();
  }
  started_ = true;
  std::error_code error;
  if (mappingFile.empty() || !std::filesystem::is_regular_file(PathFromUtf8(mappingFile), error)) {
    return {};
  }
  std::size_t size = 0;
  void* text = SDL_LoadFile(mappingFile.c_str(), &size);
  if (text == nullptr) {
    return "cannot read controller mappings from " + mappingFile + ": " + SDL_GetError();
  }
  std::string problem = AddMappings({static_cast<const char*>(text), size}, mappingFile);
  SDL_free(text);
  return problem;
}

void Gamepads::Stop() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool Gamepads::Handle(const SDL_Event& event, ActionState& actions) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (pad == nullptr) return true;  // gone again already, or not usable
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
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
