// Scroll Runner on Windows: a GUI program, so it enters here rather than at
// main, and has no console. It runs the game exactly as src/main/main.cpp
// does; a failure to start is also shown in a message box, since stderr is
// seen only when someone redirects it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "kit/sdl_kit.h"
#include "main/frame_loop.h"

namespace {

std::wstring Widen(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kit::SdlKit kit;
  sr::Game game;
  const int status = sr::RunGame(kit, game);
  if (status != 0) {
    std::fprintf(stderr, "scroll-runner: %s\n", kit.LastError().c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, Widen("The game could not start:\n" + kit.LastError()).c_str(),
                L"Scroll Runner", MB_OK | MB_ICONERROR);
  }
  return status;
}
