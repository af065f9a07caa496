// Scroll Runner on Windows: a GUI program, so it enters here rather than at
// main, and has no console. It runs the game exactly as src/main/main.cpp
// does; a failure to start or a bad command line is also shown in a message
// box, since stderr is seen only when someone redirects it.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

#include "main/game_program.h"

namespace {

std::wstring Widen(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  }
  return wide;
}

std::string Narrow(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

// The arguments as UTF-8, whatever the ANSI code page.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const sr::ProgramEnd end = sr::RunGameProgram(Arguments());
  if (!end.complaint.empty()) {
    const std::string title = end.status == 1 ? "The game could not start:\n" : "";
    MessageBoxW(nullptr, Widen(title + end.complaint).c_str(), L"Scroll Runner",
                MB_OK | (end.status == 1 ? MB_ICONERROR : MB_ICONWARNING));
  }
  if (!end.shown.empty()) {
    MessageBoxW(nullptr, Widen(end.shown).c_str(), L"Scroll Runner", MB_OK | MB_ICONINFORMATION);
  }
  return end.status;
}
