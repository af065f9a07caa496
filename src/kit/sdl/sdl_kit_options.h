// How an SdlKit is started: on screen or off, where its images and font are,
// the player's choices it plays by and where it saves them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_saver.h"

namespace kit {

struct SdlKitOptions {
  // Draw into a 640 x 480 surface with SDL's software renderer: no window, no
  // pacing, keys always up, PresentFrame never waits.
  bool offscreen = false;
  // Folders searched for images, in order; "" is the working directory.
  // Empty means the default: the working directory, then the assets folder
  // that belongs to the executable (built or installed).
  std::vector<std::string> imageDirs;
  // Font file; empty means the default search.
  std::string fontPath;
  // Which keys and pad buttons press the game's keys; the volume and mute.
  settings::Settings settings = settings::DefaultSettings();
  // Where the player's choices in the window go: M, F11 and Alt+Enter, a
  // resized window. None saves nothing.
  std::shared_ptr<settings::SettingsSaver> settingsSaver;
  // Extra controller descriptions, read when the file exists.
  std::string controllerMappings;
  // Esc closes the window, whatever it is bound to: watching a record, where
  // Esc stops rather than pauses.
  bool escapeCloses = false;
  // Called once InitKit has SDL's core up, before the window opens: the first
  // moment another thread of the game's may run. SDL may start a helper
  // program while its core starts (the D-Bus session bus), and a child forked
  // beside a running thread can wait forever on a lock that thread held.
  std::function<void()> onceSdlStarts;
  // Open every window able to draw with a GPU renderer and with SDL's
  // software one, and keep the cheaper at each size, whatever the display
  // (the kit's tests, on a display that names no refresh rate).
  bool tryBothRenderers = false;
};

}  // namespace kit
