// What the window tests need from X beyond xdotool: a polite close (the
// close box's WM_DELETE_WINDOW message, as a window manager sends it) and
// moving the input focus away and back, with no window manager running.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: x-window-tool close WINDOW | unfocus | focus WINDOW\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x-window-tool: cannot open display\n");
    return 1;
  }
  const char* command = argv[1];
  const Window window = argc > 2 ? static_cast<Window>(std::strtoul(argv[2], nullptr, 0)) : 0;
  if (std::strcmp(command, "close") == 0 && window != 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
  } else if (std::strcmp(command, "unfocus") == 0) {
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
  } else if (std::strcmp(command, "focus") == 0 && window != 0) {
    XSetInputFocus(display, window, RevertToNone, CurrentTime);
  } else {
    std::fprintf(stderr, "x-window-tool: unknown command\n");
    XCloseDisplay(display);
    return 2;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
