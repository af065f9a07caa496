// scroll-runner-keys: hands keys to one window, as the window benchmark's
// key presses, and writes down when each press went to the X server.
//
//   scroll-runner-keys WINDOW SENT <KEYS
//
// Each line of standard input names a key by its X keysym name (Left, space,
// Return); the key goes to WINDOW (a window id, as xdotool prints it) as a
// press and a release, and SENT gets one line: the wall-clock time, in
// seconds since the epoch, right before the press was sent. The connection
// stays open and nothing else is asked of the server, so a figure measured
// from that time holds only the key's way through the X server and what the
// receiving program does with it.
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

int Fail(const std::string& what) {
  std::cerr << "scroll-runner-keys: " << what << "\n";
  return 1;
}

// The event XSendEvent hands to the window: what a key on the keyboard would
// give it, marked as sent by a client. Each press has its own time, as a
// keyboard's have: a program that reads a release and the next press of the
// same key together, with no time between them, takes them for the key held
// down and repeating (SDL does), and the press is lost.
XKeyEvent KeyEvent(Display* display, Window window, unsigned keycode, bool press, Time time) {
  XKeyEvent key{};
  key.type = press ? KeyPress : KeyRelease;
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  key.time = time;
  key.x = key.y = key.x_root = key.y_root = 1;
  key.same_screen = True;
  key.keycode = keycode;
  return key;
}

// Milliseconds on a steady clock, as X times its events.
Time Milliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<Time>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

double EpochSeconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: scroll-runner-keys WINDOW SENT <KEYS");
  char* end = nullptr;
  errno = 0;
  const unsigned long window = std::strtoul(argv[1], &end, 0);
  if (errno != 0 || end == argv[1] || *end != '\0' || window == 0) {
    return Fail(std::string("not a window id: ") + argv[1]);
  }
  std::FILE* sent = std::fopen(argv[2], "a");
  if (sent == nullptr)
    return Fail(std::string("cannot open ") + argv[2] + ": " + std::strerror(errno));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("cannot open the display");

  std::string name;
  int status = 0;
  while (std::getline(std::cin, name)) {
    const KeySym keysym = XStringToKeysym(name.c_str());
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0) {
      status = Fail("no key named " + name);
      break;
    }
    const Time time = Milliseconds();
    XKeyEvent press = KeyEvent(display, window, keycode, true, time);
    XKeyEvent release = KeyEvent(display, window, keycode, false, time);
    const double at = EpochSeconds();
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&press));
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&release));
    XFlush(display);
    if (std::fprintf(sent, "%.6f\n", at) < 0 || std::fflush(sent) != 0) {
      status = Fail(std::string("cannot write ") + argv[2]);
      break;
    }
  }
  XCloseDisplay(display);
  if (std::fclose(sent) != 0 && status == 0) status = Fail(std::string("cannot close ") + argv[2]);
  return status;
}
