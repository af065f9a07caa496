// Window messages and keys: the close box, losing and regaining the focus,
// repainting while held, the key changes the game's keys are built from, and
// text typed while a screen takes it.
#include <SDL2/SDL.h>

#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/typing_keys.h"
#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif

namespace kit {

void SdlKitImpl::HandleEvent(const SDL_Event& event) {
  if (HandleAudioEvent(event)) return;
  if (event.type == SDL_QUIT) {
    closed = true;
    return;
  }
  if (options.escapeCloses && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
      event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
    if (event.type == SDL_KEYDOWN) closed = true;
    return;
  }
  if (HandleDisplayEvent(event)) return;
  if (CaptureTakes(event)) return;
  if (event.type == SDL_TEXTINPUT) {
    // A bound on what waits, should the game not take it for a while.
    constexpr std::size_t kMaxTypedBytes = 256;
    if (typing && typed.size() < kMaxTypedBytes) typed += event.text.text;
    return;
  }
  // Only the press is kept from the game: a key let go while typing still
  // lets go of what it held before.
  if (typing && event.type == SDL_KEYDOWN && TypesText(event.key.keysym.scancode)) return;
  const ActionSet before = actions.Held();
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
    actions.KeyChanged(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    if (frameLog.On()) frameLog.Key(event.key.timestamp, SDL_GetTicks(), event.type == SDL_KEYDOWN);
    return NoteActions(before);
  }
  if (pads.Handle(event, actions)) return NoteActions(before);
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window's surface is made afresh: where the next pass draws is
      // chosen again, and a picture drawn straight into it is gone.
      targetStale = true;
      if (direct) pictureLost = true;
      break;
    case SDL_WINDOWEVENT_RESIZED:
      if (!fullscreen && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        resized =
            resized || event.window.data1 != windowedWidth || event.window.data2 != windowedHeight;
        windowedWidth = event.window.data1;
        windowedHeight = event.window.data2;
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      inactive = true;
      // Whatever was held when the focus went is let go: the keys' release
      // may go to another window, and nothing must come back stuck down.
      actions.ReleaseAll();
      capture.ForgetHeld();
      NoteActions(before);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      inactive = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // While held nobody presents, so repaint the last pass; the software
      // renderer's surface still holds it (a GL back buffer would not).
      if (inactive && !drawnSincePresent) ShowCanvas();
      break;
    default:
      break;
  }
}

void SdlKitImpl::NoteKeys(const ActionSet& before, const ActionSet& now) {
  for (int i = 0; i < kKeyCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (now[at] != before[at]) keys.Change(static_cast<Key>(i), now[at]);
  }
}

void SdlKitImpl::NoteActions(const ActionSet& before) {
  const ActionSet now = actions.Held();
  NoteKeys(before, now);
  const auto wentDown = [&](settings::Action action) {
    const auto at = static_cast<std::size_t>(action);
    return now[at] && !before[at];
  };
  if (wentDown(settings::Action::Pause)) requests.pause = true;
  if (wentDown(settings::Action::Options)) requests.options = true;
  if (wentDown(settings::Action::Stages)) requests.stages = true;
}

bool SdlKitImpl::CaptureTakes(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return capture.Key(event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                         event.key.repeat != 0);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return capture.Button(event.cbutton.which, event.cbutton.button,
                            event.type == SDL_CONTROLLERBUTTONDOWN);
    default:
      return false;
  }
}

void SdlKitImpl::DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
#ifdef __EMSCRIPTEN__
  // A record dropped on the page ends the game (or the watch) as the close
  // box does; the page's program watches the record next.
  if (browser::RecordDropped()) closed = true;
  // Back from another tab or app, the player finds the round paused.
  if (browser::TakePageHidden()) requests.hidden = true;
  for (int change = browser::TakeTouchChange(); change >= 0; change = browser::TakeTouchChange()) {
    const int action = change / 2;
    if (action >= settings::kActionCount) continue;
    const ActionSet before = actions.Held();
    actions.TouchChanged(static_cast<settings::Action>(action), change % 2 == 1);
    NoteActions(before);
  }
  TakeArrivedTunes();
#endif
}

void SdlKitImpl::HoldWhileInactive() {
  if (!inactive || closed) return;
  // Polled, never waited for with SDL_WaitEvent: while SDL waits, every event
  // it takes in (the close box's among them) makes it send a wake-up message
  // to the window over a second X connection. That message can reach the X
  // server after the game has closed the window, and the X error it causes
  // ends the game with status 1. Polling every few milliseconds costs next to
  // nothing while the game is held.
  constexpr Uint32 kHeldPollMs = 10;
  // A resize while held would lose a picture drawn straight into the window.
  if (direct && !keptValid) KeepPicture();
  while (inactive && !closed) {
    DrainEvents();
    if (inactive && !closed) SDL_Delay(kHeldPollMs);
  }
  // The time spent held is not a backlog of passes to catch up on.
  pacer.Reanchor();
  probe.Restart();
}

}  // namespace kit
