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

#include <array>
#include <cstdint>
#include <string>

namespace kit {

using Color = std::uint32_t;

// Packs a colour; pure, so the game may call it before InitKit.
constexpr Color MakeColor(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<Color>(red & 0xFF) << 16) |
         (static_cast<Color>(green & 0xFF) << 8) | static_cast<Color>(blue & 0xFF);
}

// The game's keys. Which physical keys press them is the kit's business; the
// game only ever sees these. Retry starts a fresh round at once.
enum class Key : int { Left, Right, Up, Down, Space, Enter, Backspace, Retry };
inline constexpr int kKeyCount = 8;

// One flag per Key, indexed by its value: true while held.
using KeySet = std::array<bool, kKeyCount>;

constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

// The game's sound effects. Which file plays for each, and whether anything
// is heard at all, is the kit's business.
enum class Sound : int {
  Jump,        // the hero leaves the ground or a platform
  Land,        // the hero comes down on a platform
  Drop,        // the hero starts to sink into a hole
  Spike,       // a round lost other than by a hole
  Clear,       // the goal reached
  MenuMove,    // the menu's highlight moved
  MenuChoose,  // a menu entry chosen
  Back,        // a screen left for the menu
};
inline constexpr int kSoundCount = 8;

// The name an effect goes by in files and logs: "jump" ... "back".
constexpr const char* SoundName(Sound sound) {
  constexpr const char* kNames[kSoundCount] = {"jump",  "land", "drop",   "spike",
                                               "clear", "move", "choose", "back"};
  return kNames[static_cast<std::size_t>(sound)];
}

// The game's tunes: the title's, and one for each that a stage names. Which
// file plays for each is the kit's business.
enum class Tune : int { Title, Meadow, Caves, Sky };
inline constexpr int kTuneCount = 4;

// The name a tune goes by in files, stages and logs: "title" ... "sky".
constexpr const char* TuneName(Tune tune) {
  constexpr const char* kNames[kTuneCount] = {"title", "meadow", "caves", "sky"};
  return kNames[static_cast<std::size_t>(tune)];
}

// A rectangle of an image, in the image's own pixels, and whether it is
// drawn mirrored left to right.
struct ImagePart {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool mirrored = false;
};

// Presses that ask the frame loop for something rather than a screen: no
// pass of the game reads them, so a session's record never holds them.
struct Requests {
  bool pause = false;    // a pause key: pause or resume, or back out of a menu
  bool options = false;  // the options key: the options screen
  bool hidden = false;   // the page was hidden (a browser's tab or app left): play pauses
  bool stages = false;   // the stages key: the stage select
};

class Kit {
 public:
  virtual ~Kit() = default;

  // Opens the 640 x 480 window (or the off-screen surface) and readies
  // drawing into the back buffer, which shows at PresentFrame.
  virtual int InitKit() = 0;
  // Looks the file up in the working directory first. Returns a handle >= 0,
  // or -1 when the file is missing or cannot be decoded.
  virtual int LoadImageFile(const char* fileName) = 0;
  // Shows the back buffer and holds until it is time for the next pass.
  // -1 once the window has been closed or the kit is not running.
  virtual int PresentFrame() = 0;
  // Handles window messages; holds while the window is inactive or
  // minimised. -1 once the window has been closed.
  virtual int PumpMessages() = 0;
  virtual int ClearBackBuffer() = 0;
  virtual int EndKit() = 0;
  // The game's keys as they stand for this pass. A key that went down since
  // the last call reads as held even if it was released again before it.
  virtual int ReadKeys(KeySet& keys) = 0;
  // Each request once for each press since the last call; called once a pass,
  // before ReadKeys.
  virtual Requests TakeRequests() = 0;
  // Whether a pad's jump buttons press Enter instead of Space from now on,
  // for a screen that chooses on Enter alone while Space must do nothing
  // there (the title menu). Only a press made while it is on holds Enter,
  // and only while it stays on; a kit without pads does nothing.
  virtual void SetJumpButtonsConfirm(bool on) { static_cast<void>(on); }
  // False while no drawing call has any effect (a kit that keeps and shows
  // nothing of this pass), so that a caller may leave out costly drawing.
  virtual bool DrawingSeen() const { return true; }
  // Unscaled, top-left at (x, y), with the image's alpha, clipped to the
  // screen; an invalid handle draws nothing.
  virtual int DrawImage(int x, int y, int handle) = 0;
  // As DrawImage, with every pixel's alpha scaled by opacity / 255.
  virtual int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) = 0;
  // The part of the image (cut to the image's bounds), unscaled, its
  // top-left at (x, y), with the image's alpha, clipped to the screen;
  // mirrored, the part's right column lands at x. An invalid handle or an
  // empty part draws nothing.
  virtual int DrawImagePart(int x, int y, int handle, const ImagePart& part) = 0;
  // UTF-8 text drawn literally, top-left of the first cell at (x, y).
  virtual int DrawTextAt(int x, int y, Color color, const char* text) = 0;
  // Fills [x1, x2) x [y1, y2); clipped to the screen.
  virtual int DrawFilledBox(int x1, int y1, int x2, int y2, Color color) = 0;
  // Starts an effect and returns at once; the same effect already playing
  // starts again from its beginning. 0 also when the player muted the sound;
  // -1 when no sound can be played.
  virtual int PlaySound(Sound sound) = 0;

  // Music: one tune at a time, looping, at the music's own volume, and
  // never heard in a record's passes. Every start and stop fades. Starts
  // `tune` from its beginning; the same tune already playing keeps going
  // (a retry does not start it over) and another fades out first. 0 also
  // when the player muted the sound; -1 when no sound can be played. A kit
  // without music does nothing.
  virtual int PlayMusic(Tune tune) {
    static_cast<void>(tune);
    return 0;
  }
  // Fades the tune out; the next PlayMusic starts from a tune's beginning.
  virtual int StopMusic() { return 0; }
  // Fades the tune out and keeps its place (true), or fades it back in from
  // there (false).
  virtual int PauseMusic(bool paused) {
    static_cast<void>(paused);
    return 0;
  }

  // Typing, for a screen that takes text (a stage's names): while on, the
  // keys that type characters press none of the game's keys and what they
  // type waits for TakeTypedText; pads and the other keys (Enter, the
  // arrows, Backspace) press the game's keys as ever. A kit without a
  // keyboard types nothing.
  virtual void SetTyping(bool on) { static_cast<void>(on); }
  // The UTF-8 text typed since the last call.
  virtual std::string TakeTypedText() { return {}; }
};

}  // namespace kit
