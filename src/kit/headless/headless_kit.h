// The kit without a window: records every drawing call and plays key states
// set from outside. Tests and the replay tool run the game's frame loop on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace kit {

struct DrawCall {
  enum class Kind { Image, Box, Text, Part };
  Kind kind = Kind::Image;
  int x = 0;
  int y = 0;
  int x2 = 0;         // boxes only
  int y2 = 0;         // boxes only
  int handle = -1;    // images only
  Color color = 0;    // boxes and texts
  std::string text;   // texts only
  int opacity = 255;  // images only
  ImagePart part;     // parts only
};

// What the game asked of the kit, in order, for tests of a pass's order.
enum class FrameOp { Present, Pump, Clear, ReadKeys, Draw };

class HeadlessKit final : public Kit {
 public:
  // mirror, when given, also receives the image loads and (while
  // SetMirrorDrawing(true)) the drawing calls, e.g. an off-screen SdlKit for
  // screenshots. Without it every image loads successfully.
  explicit HeadlessKit(Kit* mirror = nullptr);

  int InitKit() override;
  int LoadImageFile(const char* fileName) override;
  int PresentFrame() override;
  int PumpMessages() override;
  int ClearBackBuffer() override;
  int EndKit() override;
  int ReadKeys(KeySet& keys) override;
  Requests TakeRequests() override;
  // False while nothing is recorded, logged or mirrored.
  bool DrawingSeen() const override {
    return recording_ || frameLogOn_ || (mirror_ != nullptr && mirrorDrawing_);
  }
  int DrawImage(int x, int y, int handle) override;
  int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) override;
  int DrawImagePart(int x, int y, int handle, const ImagePart& part) override;
  int DrawTextAt(int x, int y, Color color, const char* text) override;
  int DrawFilledBox(int x1, int y1, int x2, int y2, Color color) override;
  // Recorded, never played (not even on the mirror).
  int PlaySound(Sound sound) override;
  // Never played; written in the music log only while it is on.
  int PlayMusic(Tune tune) override;
  int StopMusic() override;
  int PauseMusic(bool paused) override;
  void SetTyping(bool on) override { typing_ = on; }
  std::string TakeTypedText() override { return std::exchange(typed_, {}); }

  // --- controls for tests and the replay tool ---
  // Text the keyboard types; kept only while typing is on.
  void Type(const std::string& text) {
    if (typing_) typed_ += text;
  }
  bool Typing() const { return typing_; }
  void SetKeys(const KeySet& keys) { keys_ = keys; }
  void SetKey(Key key, bool down) { keys_[Index(key)] = down; }
  void ReleaseAllKeys() { keys_.fill(false); }
  // A pause key pressed; the next TakeRequests reports it.
  void RequestPause() { requests_.pause = true; }
  // The options key pressed; the next TakeRequests reports it.
  void RequestOptions() { requests_.options = true; }
  // The page hidden; the next TakeRequests reports it.
  void RequestHidden() { requests_.hidden = true; }
  // The stages key pressed; the next TakeRequests reports it.
  void RequestStages() { requests_.stages = true; }
  // Simulates the close box: PumpMessages and PresentFrame fail from now on.
  void CloseWindow() { closed_ = true; }
  void FailInit() { failInit_ = true; }
  void SetMirrorDrawing(bool on) { mirrorDrawing_ = on; }
  // When false, calls are not recorded (fast replay without a call log).
  void SetRecording(bool on) { recording_ = on; }
  // Off unless switched on: every frame call and drawing call from now on,
  // across passes, until ClearFrameLog.
  void SetFrameLog(bool on) { frameLogOn_ = on; }
  void ClearFrameLog() { frameLog_.clear(); }
  const std::vector<FrameOp>& FrameLog() const { return frameLog_; }
  // Off unless switched on, so that no existing log changes: every music
  // call from now on, across passes, as "play title", "stop", "pause" or
  // "resume".
  void SetMusicLog(bool on) { musicLogOn_ = on; }
  const std::vector<std::string>& MusicLog() const { return musicLog_; }

  // Drawing calls since the last ClearBackBuffer, i.e. of the current pass.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  // File name an image handle was loaded from, or "-" for an invalid handle.
  const std::string& ImageName(int handle) const;
  int EndKitCount() const { return endKitCount_; }
  // The effects asked for since the last PresentFrame, i.e. in the current
  // pass, in order.
  const std::vector<Sound>& Sounds() const { return sounds_; }
  int PresentCount() const { return presentCount_; }

 private:
  void Log(FrameOp op) {
    if (frameLogOn_) frameLog_.push_back(op);
  }

  Kit* mirror_;
  KeySet keys_{};
  Requests requests_;
  bool typing_ = false;
  std::string typed_;
  std::vector<DrawCall> calls_;
  std::vector<std::string> imageNames_;  // indexed by handle
  std::vector<FrameOp> frameLog_;
  std::vector<Sound> sounds_;
  std::vector<std::string> musicLog_;
  bool running_ = false;
  bool closed_ = false;
  bool failInit_ = false;
  bool mirrorDrawing_ = false;
  bool recording_ = true;
  bool frameLogOn_ = false;
  bool musicLogOn_ = false;
  int endKitCount_ = 0;
  int presentCount_ = 0;
};

}  // namespace kit
