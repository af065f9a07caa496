/*
 * Implements the kit in memory: draws, sounds and music calls are kept in lists, and keys and
 * requests come from fields instead of a device. When a mirror kit is given, start, end and image
 * loading go to it too, and drawing, clearing and presenting follow while mirrorDrawing_ is set;
 * sounds and music are not passed on. InitKit has to succeed before images load or frames present.
 * Recorded draws pile up until the next clear, sounds until the next present.
 */
#include "kit/headless/headless_kit.h"

namespace kit {
namespace {

// At namespace scope because ImageName returns a reference to it, which must outlive the call.
const std::string kNoImage = "-";

}  // namespace

HeadlessKit::HeadlessKit(Kit* mirror) : mirror_(mirror) {}

// running_ is set last, so a mirror that fails to start leaves this kit stopped and EndKit will
// not end that mirror.
int HeadlessKit::InitKit() {
  if (failInit_) return -1;
  if (mirror_ != nullptr && mirror_->InitKit() != 0) return -1;
  running_ = true;
  return 0;
}

// With a mirror its handle is used, so that later draws mean the same image in both kits. Such
// handles may skip numbers: handle 5 on an empty table grows it to six entries, the first five
// holding kNoImage.
int HeadlessKit::LoadImageFile(const char* fileName) {
  if (!running_) return -1;
  int handle = static_cast<int>(imageNames_.size());
  if (mirror_ != nullptr) {
    handle = mirror_->LoadImageFile(fileName);
    if (handle < 0) return -1;
  }
  if (imageNames_.size() <= static_cast<std::size_t>(handle)) {
    imageNames_.resize(static_cast<std::size_t>(handle) + 1, kNoImage);
  }
  imageNames_[static_cast<std::size_t>(handle)] = fileName;
  return handle;
}

int HeadlessKit::PresentFrame() {
  Log(FrameOp::Present);
  // Dropped before the running check, so even a failing present empties the list; the draws stay
  // readable until the next clear.
  sounds_.clear();
  if (!running_ || closed_) return -1;
  ++presentCount_;
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->PresentFrame();
  return 0;
}

int HeadlessKit::PumpMessages() {
  Log(FrameOp::Pump);
  return !running_ || closed_ ? -1 : 0;
}

int HeadlessKit::ClearBackBuffer() {
  Log(FrameOp::Clear);
  // Unlike the sounds at a present, the recorded draws survive a clear that fails here.
  if (!running_ || closed_) return -1;
  calls_.clear();
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->ClearBackBuffer();
  return 0;
}

int HeadlessKit::EndKit() {
  // Counts every call, while the mirror is ended only by the first one after a successful start.
  ++endKitCount_;
  if (!running_) return 0;
  running_ = false;
  if (mirror_ != nullptr) mirror_->EndKit();
  return 0;
}

// Hands each request out once: a second call in a row returns a default Requests.
Requests HeadlessKit::TakeRequests() {
  const Requests requested = requests_;
  requests_ = {};
  return requested;
}

int HeadlessKit::ReadKeys(KeySet& keys) {
  Log(FrameOp::ReadKeys);
  // The keys are filled in even when the kit is not running and -1 is returned.
  keys = keys_;
  return running_ ? 0 : -1;
}

int HeadlessKit::DrawImage(int x, int y, int handle) {
  Log(FrameOp::Draw);
  // A plain draw is recorded with opacity 255, so it looks the same in the list as a faded draw at
  // 255. The draw calls return 0 whether or not the kit is running.
  if (recording_) calls_.push_back({DrawCall::Kind::Image, x, y, 0, 0, handle, 0, {}, 255, {}});
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->DrawImage(x, y, handle);
  return 0;
}

int HeadlessKit::DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) {
  Log(FrameOp::Draw);
  if (recording_) calls_.push_back({DrawCall::Kind::Image, x, y, 0, 0, handle, 0, {}, opacity, {}});
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->DrawImageFaded(x, y, handle, opacity);
  return 0;
}

int HeadlessKit::DrawImagePart(int x, int y, int handle, const ImagePart& part) {
  Log(FrameOp::Draw);
  if (recording_) {
    calls_.push_back({DrawCall::Kind::Part, x, y, 0, 0, handle, 0, {}, 255, part});
  }
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->DrawImagePart(x, y, handle, part);
  return 0;
}

int HeadlessKit::DrawTextAt(int x, int y, Color color, const char* text) {
  Log(FrameOp::Draw);
  if (recording_) calls_.push_back({DrawCall::Kind::Text, x, y, 0, 0, -1, color, text, 255, {}});
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->DrawTextAt(x, y, color, text);
  return 0;
}

int HeadlessKit::DrawFilledBox(int x1, int y1, int x2, int y2, Color color) {
  Log(FrameOp::Draw);
  if (recording_) calls_.push_back({DrawCall::Kind::Box, x1, y1, x2, y2, -1, color, {}, 255, {}});
  if (mirror_ != nullptr && mirrorDrawing_) mirror_->DrawFilledBox(x1, y1, x2, y2, color);
  return 0;
}

int HeadlessKit::PlaySound(Sound sound) {
  sounds_.push_back(sound);
  return running_ ? 0 : -1;
}

int HeadlessKit::PlayMusic(Tune tune) {
  if (musicLogOn_) musicLog_.push_back(std::string("play ") + TuneName(tune));
  return running_ ? 0 : -1;
}

int HeadlessKit::StopMusic() {
  if (musicLogOn_) musicLog_.emplace_back("stop");
  return running_ ? 0 : -1;
}

int HeadlessKit::PauseMusic(bool paused) {
  if (musicLogOn_) musicLog_.emplace_back(paused ? "pause" : "resume");
  return running_ ? 0 : -1;
}

// The reference points into the name table, so loading another image may invalidate it.
const std::string& HeadlessKit::ImageName(int handle) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= imageNames_.size()) return kNoImage;
  return imageNames_[static_cast<std::size_t>(handle)];
}

}  // namespace kit
