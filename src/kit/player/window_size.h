// The window's size out of fullscreen, fitted to the display it opens on.
// Pure, so every display and every saved size can be checked without one.
#pragma once

namespace kit {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The picture at 1x: no window is opened or saved smaller.
inline constexpr WindowSize kSmallestWindowSize{640, 480};

// The size the window opens at, given the saved size (0 x 0 when none) and
// the usable area of the display it opens on. With no saved size: the
// largest whole multiple of 640 x 480 inside 90 % of that area. A saved size
// has each side clamped on its own to the usable area, so a size saved on a
// larger screen shrinks as little as it can; the picture's place in the
// window takes care of the shape. Never below 640 x 480, even when the usable
// area is smaller: the picture at 1x is the least the game shows, and such a
// window then reaches past the screen's edge.
WindowSize FittedWindowSize(WindowSize saved, WindowSize usable);

// The size written to the settings file for a window the player left at
// `actual` on a display with that usable area: each side clamped to the
// usable area and then up to 640 x 480. A window manager may force a window
// below the least size the game asks for (a tiling one does), and the file
// never holds a size the next start would refuse.
WindowSize SavedWindowSize(WindowSize actual, WindowSize usable);

}  // namespace kit
