// What the window tests need from X beyond xdotool: a polite close (the
// close box's WM_DELETE_WINDOW message, as a window manager sends it),
// moving the input focus away and back, with no window manager running, the
// window's icon as a picture file, and the screen caught the moment a colour
// shows on it (a picture that stays only a fraction of a second).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Writes the first icon of the window's _NET_WM_ICON (width, height, then
// ARGB pixels row by row) to path as a PAM picture ImageMagick reads. False
// when the window has no icon or the file cannot be written.
bool SaveIcon(Display* display, Window window, const char* path) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, window, icon, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return false;
  }
  // Xlib hands 32-bit items over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  const unsigned long width = count >= 2 ? items[0] : 0, height = count >= 2 ? items[1] : 0;
  bool saved = false;
  if (format == 32 && width > 0 && height > 0 && width * height <= count - 2) {
    if (std::FILE* out = std::fopen(path, "wb")) {
      std::fprintf(out,
                   "P7\nWIDTH %lu\nHEIGHT %lu\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                   width, height);
      for (unsigned long i = 0; i < width * height; ++i) {
        const unsigned long argb = items[2 + i];
        const unsigned char rgba[4] = {
            static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
            static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
        std::fwrite(rgba, 1, sizeof rgba, out);
      }
      saved = std::fclose(out) == 0;
    }
  }
  XFree(data);
  return saved;
}

// The byte a channel mask picks out of a pixel.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// Grabs the root window again and again, as fast as the server answers, until
// at least `least` pixels are colour `rgb`, for up to `seconds`; that grab is
// written to path as a PAM picture. False when the colour never showed.
bool AwaitColour(Display* display, unsigned long rgb, long least, double seconds,
                 const char* path) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes size{};
  XGetWindowAttributes(display, root, &size);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    long found = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned long seen =
            static_cast<unsigned long>(Channel(pixel, image->red_mask)) << 16 |
            static_cast<unsigned long>(Channel(pixel, image->green_mask)) << 8 |
            Channel(pixel, image->blue_mask);
        if (seen == rgb) ++found;
      }
    }
    bool saved = false;
    if (found >= least) {
      if (std::FILE* out = std::fopen(path, "wb")) {
        std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n",
                     size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
          for (int x = 0; x < size.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgbBytes[3] = {Channel(pixel, image->red_mask),
                                               Channel(pixel, image->green_mask),
                                               Channel(pixel, image->blue_mask)};
            std::fwrite(rgbBytes, 1, sizeof rgbBytes, out);
          }
        }
        saved = std::fclose(out) == 0;
      }
    }
    XDestroyImage(image);
    if (found >= least) return saved;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: x-window-tool close WINDOW | unfocus | focus WINDOW | icon WINDOW FILE |\n"
                 "       await-colour RRGGBB PIXELS SECONDS FILE\n");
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
  } else if (std::strcmp(command, "icon") == 0 && window != 0 && argc > 3) {
    const bool saved = SaveIcon(display, window, argv[3]);
    XCloseDisplay(display);
    return saved ? 0 : 1;
  } else if (std::strcmp(command, "await-colour") == 0 && argc > 5) {
    const bool seen =
        AwaitColour(display, std::strtoul(argv[2], nullptr, 16), std::strtol(argv[3], nullptr, 10),
                    std::strtod(argv[4], nullptr), argv[5]);
    XCloseDisplay(display);
    return seen ? 0 : 1;
  } else {
    std::fprintf(stderr, "x-window-tool: unknown command\n");
    XCloseDisplay(display);
    return 2;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
