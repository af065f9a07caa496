// The kit as a practice route's unseen pass sees it: the route's keys, no
// requests, no sound, and drawing only when the pass's picture is the one to
// show; everything else goes to the real kit, when there is one. The loop
// never presents or pumps messages in such a pass.
#pragma once

#include "kit/kit.h"

namespace sr {

class RouteKit final : public kit::Kit {
 public:
  RouteKit(kit::Kit* real, const kit::KeySet& keys, bool draws)
      : real_(real), keys_(keys), draws_(draws && real != nullptr) {}

  int InitKit() override { return 0; }
  int LoadImageFile(const char* fileName) override {
    return real_ != nullptr ? real_->LoadImageFile(fileName) : -1;
  }
  int PresentFrame() override { return 0; }
  int PumpMessages() override { return 0; }
  int ClearBackBuffer() override { return draws_ ? real_->ClearBackBuffer() : 0; }
  int EndKit() override { return 0; }
  int ReadKeys(kit::KeySet& keys) override {
    keys = keys_;
    return 0;
  }
  kit::Requests TakeRequests() override { return {}; }
  void SetJumpButtonsConfirm(bool on) override {
    if (real_ != nullptr) real_->SetJumpButtonsConfirm(on);
  }
  bool DrawingSeen() const override { return draws_ && real_->DrawingSeen(); }
  int DrawImage(int x, int y, int handle) override {
    return draws_ ? real_->DrawImage(x, y, handle) : 0;
  }
  int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) override {
    return draws_ ? real_->DrawImageFaded(x, y, handle, opacity) : 0;
  }
  int DrawImagePart(int x, int y, int handle, const kit::ImagePart& part) override {
    return draws_ ? real_->DrawImagePart(x, y, handle, part) : 0;
  }
  int DrawTextAt(int x, int y, kit::Color color, const char* text) override {
    return draws_ ? real_->DrawTextAt(x, y, color, text) : 0;
  }
  int DrawFilledBox(int x1, int y1, int x2, int y2, kit::Color color) override {
    return draws_ ? real_->DrawFilledBox(x1, y1, x2, y2, color) : 0;
  }
  int PlaySound(kit::Sound) override { return 0; }

 private:
  kit::Kit* real_;
  kit::KeySet keys_;
  bool draws_;
};

}  // namespace sr
