// Window messages and keys: the close box, losing and regaining the focus,
// repainting while held, and the key changes the game's keys are built from.
#include <SDL2/SDL.h>

#include <optional>

#include "kit/key_map.h"
#include "kit/sdl_kit_impl.h"

namespace kit {

void SdlKit::Impl::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed = true;
    return;
  }
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
    if (const std::optional<Key> key = GameKeyOf(event.key.keysym.scancode)) {
      keys.Change(*key, event.type == SDL_KEYDOWN);
    }
    return;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      inactive = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      inactive = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // While held nobody presents, so repaint the last pass; the software
      // renderer's surface still holds it (a GL back buffer would not).
      if (inactive && softwareWindow && !drawnSincePresent) SDL_RenderPresent(renderer);
      break;
    default:
      break;
  }
}

void SdlKit::Impl::DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlKit::Impl::HoldWhileInactive() {
  if (!inactive || closed) return;
  // Polled, never waited for with SDL_WaitEvent: while SDL waits, every event
  // it takes in (the close box's among them) makes it send a wake-up message
  // to the window over a second X connection. That message can reach the X
  // server after the game has closed the window, and the X error it causes
  // ends the game with status 1. Polling every few milliseconds costs next to
  // nothing while the game is held.
  constexpr Uint32 kHeldPollMs = 10;
  while (inactive && !closed) {
    DrainEvents();
    if (inactive && !closed) SDL_Delay(kHeldPollMs);
  }
  // The time spent held is not a backlog of passes to catch up on.
  pacer.Reanchor();
  probe.Restart();
}

}  // namespace kit
