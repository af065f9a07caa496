// The kit: the only door between the game and the platform.
//
// The game draws, reads keys and paces itself through this interface and
// nothing else. Two implementations exist: SdlKit (a real window, or an
// off-screen surface for screenshots) and HeadlessKit (records the calls and
// plays scripted keys, for tests and the replay tool).
//
// Status conventions: 0 (or an image handle of 0 or more) is success, -1 is
// failure. Colours are packed 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace kit {

using Color = std::uint32_t;

// Value for SelectDrawTarget: the back buffer, shown at PresentFrame.
inline constexpr int kBackBuffer = -2;

inline constexpr int kKeyCount = 256;

// Packs a colour; pure, so the game may call it before InitKit.
constexpr Color MakeColor(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<Color>(red & 0xFF) << 16) |
         (static_cast<Color>(green & 0xFF) << 8) | static_cast<Color>(blue & 0xFF);
}

class Kit {
 public:
  virtual ~Kit() = default;

  virtual int SetWindowMode(bool windowed) = 0;
  virtual int InitKit() = 0;
  virtual int SelectDrawTarget(int target) = 0;
  // Looks the file up in the working directory first. Returns a handle >= 0,
  // or -1 when the file is missing or cannot be decoded.
  virtual int LoadImageFile(const char* fileName, bool forSplitting) = 0;
  // Shows the back buffer and holds until it is time for the next pass.
  // -1 once the window has been closed or the kit is not running.
  virtual int PresentFrame() = 0;
  // Handles window messages; holds while the window is inactive or
  // minimised. -1 once the window has been closed.
  virtual int PumpMessages() = 0;
  virtual int ClearBackBuffer() = 0;
  virtual int EndKit() = 0;
  // Fills keys[code] with 1 for each held key by scan code set 1 (extended
  // keys at 0x80 + code), 0 otherwise.
  virtual int ReadAllKeys(std::uint8_t keys[kKeyCount]) = 0;
  // Unscaled, top-left at (x, y), clipped to the screen; an invalid handle
  // draws nothing.
  virtual int DrawImage(int x, int y, int handle, bool transparent) = 0;
  // UTF-8 text drawn literally, top-left of the first cell at (x, y).
  virtual int DrawTextAt(int x, int y, Color color, const char* text) = 0;
  // Fills [x1, x2) x [y1, y2); clipped to the screen.
  virtual int DrawFilledBox(int x1, int y1, int x2, int y2, Color color, bool filled) = 0;
};

}  // namespace kit
