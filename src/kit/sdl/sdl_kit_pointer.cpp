// The mouse and the touch screen. The pointer's place on the picture, its
// buttons and wheel wait for the loop to take them once a pass; keys tapped
// for a pointer's choice go into the keys read as the keyboard's would. The
// touch controls hold the game's actions as keys do, so a round played by
// touch is recorded as any other; they are drawn in the window beside the
// picture (or see-through over its corners) from the first touch on, and
// go when a key or a pad's button is used.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>

#include "kit/player/pointer_place.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {
namespace {

constexpr int kMaxWheelSteps = 1000;

int ButtonIndex(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return static_cast<int>(PointerButton::Left);
  if (button == SDL_BUTTON_RIGHT) return static_cast<int>(PointerButton::Right);
  return -1;
}

settings::Action ActionOf(TouchButton button) {
  switch (button) {
    case TouchButton::Left:
      return settings::Action::Left;
    case TouchButton::Right:
      return settings::Action::Right;
    case TouchButton::Jump:
      return settings::Action::Jump;
    case TouchButton::Back:
      return settings::Action::Back;
    case TouchButton::Pause:
    case TouchButton::None:
      break;
  }
  return settings::Action::Pause;
}

void MoveTo(Pointer& pointer, const PicturePoint& point) {
  pointer.x = point.x;
  pointer.y = point.y;
  pointer.inside = point.inside;
}

// A press outside the picture holds the button but presses nothing there.
void Press(Pointer& pointer, int button, bool down, const PicturePoint& point) {
  const auto at = static_cast<std::size_t>(button);
  pointer.held[at] = down;
  if (!down) {
    pointer.released[at] = true;
  } else if (point.inside) {
    pointer.pressed[at] = true;
    pointer.pressX[at] = point.x;
    pointer.pressY[at] = point.y;
  }
}

void AddWheel(int& steps, int more) {
  steps = std::clamp(steps + more, -kMaxWheelSteps, kMaxWheelSteps);
}

#ifndef __EMSCRIPTEN__
// The signs on the buttons, in the box's middle.
void FillTriangle(SDL_Renderer* renderer, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c,
                  SDL_Color color) {
  const SDL_Vertex corners[3] = {{a, color, {0, 0}}, {b, color, {0, 0}}, {c, color, {0, 0}}};
  SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
}

void DrawSign(SDL_Renderer* renderer, const TouchBox& box, SDL_Color color) {
  const float cx = static_cast<float>(box.x) + static_cast<float>(box.width) / 2.0f;
  const float cy = static_cast<float>(box.y) + static_cast<float>(box.height) / 2.0f;
  const float r = static_cast<float>(std::min(box.width, box.height)) / 5.0f;
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  switch (box.button) {
    case TouchButton::Left:
      FillTriangle(renderer, {cx - r, cy}, {cx + r, cy - r}, {cx + r, cy + r}, color);
      break;
    case TouchButton::Right:
      FillTriangle(renderer, {cx + r, cy}, {cx - r, cy - r}, {cx - r, cy + r}, color);
      break;
    case TouchButton::Jump:
      FillTriangle(renderer, {cx, cy - r}, {cx - r, cy + r}, {cx + r, cy + r}, color);
      break;
    case TouchButton::Back: {
      const float half = r / 2.0f;
      FillTriangle(renderer, {cx - r, cy}, {cx, cy - half}, {cx, cy + half}, color);
      const SDL_FRect shaft{cx, cy - half / 3.0f, r, half * 2.0f / 3.0f};
      SDL_RenderFillRectF(renderer, &shaft);
      break;
    }
    case TouchButton::Pause: {
      const float w = r / 3.0f;
      const SDL_FRect bars[2] = {{cx - r / 2.0f - w / 2.0f, cy - r / 2.0f, w, r},
                                 {cx + r / 2.0f - w / 2.0f, cy - r / 2.0f, w, r}};
      SDL_RenderFillRectsF(renderer, bars, 2);
      break;
    }
    case TouchButton::None:
      break;
  }
}

#endif

}  // namespace

bool SdlKitImpl::HandlePointerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      HandleMouseEvent(event);
      return false;  // the cursor's showing follows it too
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      HandleMouseEvent(event);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFingerEvent(event);
      return true;
    default:
      return false;
  }
}

PicturePlace SdlKitImpl::ShownPlace() {
  if (direct) {
    return PicturePlace{directPlace.x, directPlace.y, kScreenWidth, kScreenHeight, 1};
  }
  const SDL_Point out = OutputSize();
  return PlacePicture(out.x, out.y, options.settings.scaling);
}

TouchLayout SdlKitImpl::CurrentTouchLayout() {
  const SDL_Point out = OutputSize();
  return LayOutTouchControls({out.x, out.y}, ShownPlace(), leastTouchSide);
}

void SdlKitImpl::HandleMouseEvent(const SDL_Event& event) {
  if (!Windowed()) return;
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  const SDL_Point out = OutputSize();
  const auto at = [&](int x, int y) {
    return WindowPointToPicture(x, y, {pointsWide, pointsHigh}, {out.x, out.y}, ShownPlace());
  };
  // A finger's own events are taken as a finger's (HandleFingerEvent).
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      MoveTo(pointer, at(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonIndex(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) return;
      const PicturePoint point = at(event.button.x, event.button.y);
      MoveTo(pointer, point);
      Press(pointer, button, event.type == SDL_MOUSEBUTTONDOWN, point);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      AddWheel(pointer.wheelUp, event.wheel.y * sign);
      AddWheel(pointer.wheelRight, event.wheel.x * sign);
      return;
    }
    default:
      return;
  }
}

void SdlKitImpl::HandleFingerEvent(const SDL_Event& event) {
#ifdef __EMSCRIPTEN__
  // The page has touch controls of its own (web/touch_controls.js).
  static_cast<void>(event);
#else
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID || !Windowed()) return;
  if (!touchShown) {
    // The first touch only brings the controls: it presses nothing that was
    // not yet there to see.
    if (event.type == SDL_FINGERDOWN) ShowTouchControls(true);
    return;
  }
  const SDL_Point out = OutputSize();
  const int x = TouchToPixel(UnscaledTouch(finger.x, true), out.x);
  const int y = TouchToPixel(UnscaledTouch(finger.y, false), out.y);
  const std::int64_t id = finger.fingerId;
  const TouchLayout layout = CurrentTouchLayout();
  const PicturePoint point = PixelToPicture(x, y, ShownPlace());
  const auto left = static_cast<int>(PointerButton::Left);
  switch (event.type) {
    case SDL_FINGERDOWN:
      fingers.Down(id, x, y, layout);
      if (fingers.Touches().back().button == TouchButton::None && point.inside && !pictureFinger) {
        pictureFinger = id;
        MoveTo(pointer, point);
        Press(pointer, left, true, point);
      }
      break;
    case SDL_FINGERMOTION:
      fingers.Moved(id, x, y, layout);
      if (pictureFinger == id) MoveTo(pointer, point);
      break;
    default:
      fingers.Up(id);
      if (pictureFinger == id) {
        pictureFinger.reset();
        MoveTo(pointer, point);
        Press(pointer, left, false, point);
      }
      break;
  }
  NoteTouchHolds();
#endif
}

float SdlKitImpl::UnscaledTouch(float share, bool across) {
  // SDL's renderer has already taken the touch onto its viewport, measured
  // by its output's size, which while the canvas is the target is the
  // canvas's on some renderers: the share of the window is had back from
  // the same sizes.
  int outputWidth = 0, outputHeight = 0;
  if (renderer == nullptr ||
      SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
    return share;
  }
  const SDL_Point whole = OutputSize();
  const SDL_Rect view = direct ? directPlace : SDL_Rect{0, 0, whole.x, whole.y};
  const float output = static_cast<float>(across ? outputWidth : outputHeight);
  if (output <= 0.0f) return share;
  const float viewStart = static_cast<float>(across ? view.x : view.y);
  const float viewSize = static_cast<float>(across ? view.w : view.h);
  const float inView = share * viewSize;
  return (inView + viewStart) / output;
}

void SdlKitImpl::NoteTouchHolds() {
  const ActionSet before = actions.Held();
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto button = static_cast<TouchButton>(i);
    actions.TouchChanged(ActionOf(button), fingers.Holds(button));
  }
  NoteActions(before);
}

void SdlKitImpl::NoteKeyOrPadUsed(const SDL_Event& event) {
  const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0;
  if (touchShown && (key || event.type == SDL_CONTROLLERBUTTONDOWN)) ShowTouchControls(false);
}

void SdlKitImpl::ShowTouchControls(bool on) {
  if (touchShown == on) return;
  touchShown = on;
  // They are drawn over the window, which a picture drawn straight into it
  // would not survive: the canvas takes the picture while they show.
  targetStale = true;
  if (on) {
    float dotsPerInch = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dotsPerInch, nullptr, nullptr) != 0) {
      dotsPerInch = 0.0f;
    }
    leastTouchSide = LeastTouchSide(dotsPerInch);
    return;
  }
  fingers.Clear();
  if (pictureFinger) {
    pictureFinger.reset();
    const auto left = static_cast<std::size_t>(PointerButton::Left);
    pointer.held[left] = false;
    pointer.released[left] = true;
  }
  NoteTouchHolds();
}

void SdlKitImpl::DrawTouchControls() {
#ifndef __EMSCRIPTEN__  // the page's touch controls are its own
  if (!touchShown) return;
  const TouchLayout layout = CurrentTouchLayout();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Over the stage they let it show through.
  const Uint8 alpha = layout.overPicture ? 96 : 255;
  for (const TouchBox& box : layout.boxes) {
    if (box.width <= 0 || box.height <= 0) continue;
    const bool held = fingers.Holds(box.button);
    const Uint8 fill = held ? 0x33 : 0x11;
    const SDL_Rect rect{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer, fill, fill, fill, alpha);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawColor(renderer, 0x33, 0x33, 0x33, alpha);
    SDL_RenderDrawRect(renderer, &rect);
    const Uint8 sign = held ? 0xFF : 0x99;
    DrawSign(renderer, box, SDL_Color{sign, sign, sign, layout.overPicture ? Uint8{160} : alpha});
  }
  SDL_SetRenderDrawBlendMode(renderer, mode);
#endif
}

}  // namespace kit
