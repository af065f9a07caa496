/*
 * Bridges the game and the page's JavaScript: the C-named functions hold the script, and the
 * kit::browser functions wrap them in C++ types. Most calls return at once, but mounting folders
 * and awaiting a frame suspend the caller until a promise resolves. News from the page, such as
 * touches, tunes and dropped records, waits in page variables until the game polls for it, and
 * taking an item removes it.
 */
#include "kit/sdl/browser_page.h"

#include <emscripten/emscripten.h>

#include "base/files_written.h"
#include "base/log_line.h"

// The page's side of these lives in web/page.js (Module.scrollRunner). They
// stay outside any namespace: emscripten finds them by their C names.

// clang-format off
EM_ASYNC_JS(int, MountFolders, (const char* joined), {
  return await Module.scrollRunner.mountFolders(UTF8ToString(joined).split("\n"));
});

EM_JS(void, KeepFiles, (), {
  Module.scrollRunner.keepFiles();
});

// The C++ caller is suspended here while the browser handles its events and paints. The time of
// the first frame is stored once, while the count is still 0.
EM_ASYNC_JS(void, AwaitFrame, (), {
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  if (Module.scrollRunner.frames === 0) Module.scrollRunner.firstFrameAt = performance.now();
  Module.scrollRunner.frames += 1;
});

EM_JS(void, SetFullscreen, (int on), {
  Module.scrollRunner.setFullscreen(on !== 0);
});

EM_JS(int, IsFullscreen, (), {
  return Module.scrollRunner.isFullscreen() ? 1 : 0;
});

EM_JS(void, NoteEntry, (int x, int y, int width, int height, int lit), {
  Module.scrollRunner.entriesDrawn.push({x: x, y: y, width: width, height: height, lit: lit !== 0});
});

// The finished list is handed over whole and a new array started, so the page never sees a
// half-drawn pass and later entries cannot change the list it holds.
EM_JS(void, ShowEntries, (), {
  Module.scrollRunner.entries = Module.scrollRunner.entriesDrawn;
  Module.scrollRunner.entriesDrawn = [];
});

EM_JS(void, NotePlace, (int x, int y, int width, int height), {
  Module.scrollRunner.picturePlace = {x: x, y: y, width: width, height: height};
});

EM_JS(int, TakeHidden, (), {
  const hidden = Module.scrollRunner.wasHidden;
  Module.scrollRunner.wasHidden = false;
  return hidden ? 1 : 0;
});

// Changes come out oldest first, one per call, so a quick press and release both reach the game in
// order. Without the touch script's object the answer is -1, as for an empty queue.
EM_JS(int, TakeTouch, (), {
  const touch = window.scrollRunnerTouch;
  return touch && touch.pending.length > 0 ? touch.pending.shift() : -1;
});

EM_JS(int, ReducedMotionQuery, (), {
  return typeof matchMedia === "function" &&
      matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

EM_JS(void, StartTuneFetch, (const char* joined), {
  Module.scrollRunnerMusic.fetchTunes(UTF8ToString(joined).split("\n"));
});

// The next name's length, written into buffer when it fits; taken either way.
EM_JS(int, TakeTune, (char* buffer, int size), {
  const name = Module.scrollRunnerMusic.arrived.shift() || "";
  const length = lengthBytesUTF8(name);
  if (length < size) stringToUTF8(name, buffer, size);
  return length;
});

EM_JS(void, SetDropLimit, (double bytes), {
  Module.scrollRunner.maxRecordBytes = bytes;
});

EM_JS(int, DroppedWaiting, (), {
  return Module.scrollRunner.droppedRecord ? 1 : 0;
});

// The path's length in bytes; it is written into buffer when it fits.
EM_JS(int, TakeDropped, (char* buffer, int size), {
  const path = Module.scrollRunner.droppedRecord || "";
  const length = lengthBytesUTF8(path);
  if (length < size) {
    // The path is cleared only once it has been copied, so a caller whose buffer was too small can
    // ask again.
    stringToUTF8(path, buffer, size);
    Module.scrollRunner.droppedRecord = null;
  }
  return length;
});
// clang-format on

namespace kit::browser {

bool MountPlayerFolders(const std::vector<std::string>& folders) {
  std::string joined;
  for (const std::string& folder : folders) {
    if (!folder.empty()) joined += folder + "\n";
  }
  if (MountFolders(joined.c_str()) == 0) {
    // The hook is set only when the mount worked, so with no storage it never asks the page to
    // keep files.
    base::SetFilesWrittenHook(&KeepPlayerFiles);
    return true;
  }
  base::LogLine(
      "the browser keeps no files for this page; settings and records last until it closes");
  return false;
}

void KeepPlayerFiles() { KeepFiles(); }

FramePacer::TimePoint AwaitAnimationFrame() {
  AwaitFrame();
  // The time is read after the wait, from the clock the pacer uses, so it can be compared with the
  // pacer's deadlines.
  return FramePacer::Clock::now();
}

void SetPageFullscreen(bool on) { SetFullscreen(on ? 1 : 0); }

bool PageFullscreen() { return IsFullscreen() != 0; }

void NoteMenuEntry(int x, int y, int width, int height, bool lit) {
  NoteEntry(x, y, width, height, lit ? 1 : 0);
}

void ShowMenuEntries() { ShowEntries(); }

void NotePicturePlace(int x, int y, int width, int height) { NotePlace(x, y, width, height); }

bool TakePageHidden() { return TakeHidden() != 0; }

int TakeTouchChange() { return TakeTouch(); }

bool ReducedMotionAsked() { return ReducedMotionQuery() != 0; }

void LimitDroppedRecords(std::size_t maxBytes) { SetDropLimit(static_cast<double>(maxBytes)); }

void FetchTunes(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "\n") + name;
  StartTuneFetch(joined.c_str());
}

std::string TakeArrivedTune() {
  char name[64];
  // The name has left the page's queue even when it does not fit, so there is no second try: 63
  // bytes is the longest that gets through, leaving one for the terminator.
  const int length = TakeTune(name, static_cast<int>(sizeof name));
  // A name too long for the buffer is no tune of the game's.
  if (length <= 0 || length >= static_cast<int>(sizeof name)) return "";
  return std::string(name, static_cast<std::size_t>(length));
}

bool RecordDropped() { return DroppedWaiting() != 0; }

std::string TakeDroppedRecord() {
  std::string path(256, '\0');
  for (;;) {
    // A path of 300 bytes does not fit the first 256, so it stays with the page and 300 comes
    // back; the buffer grows to 301 and the second call succeeds. With nothing waiting the length
    // is 0 and the result is empty.
    const int length = TakeDropped(path.data(), static_cast<int>(path.size()));
    if (length < static_cast<int>(path.size())) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(static_cast<std::size_t>(length) + 1);
  }
}

}  // namespace kit::browser
