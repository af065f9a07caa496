/*
 * Start opens a wait, Key or Button closes it by storing a capture, and Take hands that capture
 * out once. The press that ends a wait is remembered as held, so its repeats and release are taken
 * too, even though the wait is already over. A true return means the event stops here.
 */
#include "kit/sdl/binding_capture.h"

namespace kit {

void BindingCapture::Start(settings::BindingKind kind, Clock::time_point now) {
  waiting_ = kind;
  startedAt_ = now;
  caught_.reset();
}

void BindingCapture::Stop() {
  waiting_.reset();
  caught_.reset();
}

bool BindingCapture::Key(int scanCode, bool down, bool repeat) {
  if (!down) {
    if (heldKey_ != scanCode) return false;
    heldKey_.reset();
    return true;
  }
  if (repeat) return heldKey_ == scanCode;
  // A key that went down anew acts as it should, release included.
  if (heldKey_ == scanCode) heldKey_.reset();
  if (!waiting_) return false;
  const bool cancel = scanCode == escape_;
  // A key other than escape passes through during a button wait, which goes on.
  if (*waiting_ != settings::BindingKind::Key && !cancel) return false;
  caught_ =
      cancel ? Captured{*waiting_, 0, true} : Captured{settings::BindingKind::Key, scanCode, false};
  waiting_.reset();
  heldKey_ = scanCode;
  return true;
}

bool BindingCapture::Button(int pad, int button, bool down) {
  const std::pair<int, int> which{pad, button};
  if (!down) {
    if (heldButton_ != which) return false;
    heldButton_.reset();
    return true;
  }
  if (heldButton_ == which) heldButton_.reset();
  if (waiting_ != settings::BindingKind::Button) return false;
  caught_ = Captured{settings::BindingKind::Button, button, false};
  waiting_.reset();
  heldButton_ = which;
  return true;
}

void BindingCapture::ForgetHeld() {
  heldKey_.reset();
  heldButton_.reset();
}

std::optional<Captured> BindingCapture::Take(Clock::time_point now) {
  // Only a button wait times out; a key wait lasts until a key or Stop ends it.
  if (waiting_ == settings::BindingKind::Button && now - startedAt_ >= kPadWait) {
    caught_ = Captured{settings::BindingKind::Button, 0, true};
    waiting_.reset();
  }
  std::optional<Captured> caught = caught_;
  caught_.reset();
  return caught;
}

}  // namespace kit
