// Whether this build of the game may start threads of its own. A browser
// page built without thread support runs everything on one: work that goes to
// a thread elsewhere happens at once there, and what needs a thread (the
// speedrun timer link) stays off.
#pragma once

namespace base {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace base
