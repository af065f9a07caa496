#include "main/watch_program.h"

#include "base/log_line.h"
#include "base/printable_text.h"
#include "base/readable_file.h"
#include "game/frame_loop.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "record/record_watch.h"

namespace sr {
namespace {

// Why the record open as file cannot be watched, "" when it can; length is
// set to its whole lines.
std::string WatchedFileProblem(const base::ReadableFile& file, std::uint64_t& length) {
  if (!file) return "cannot read the record: " + file.why();
  if (file.size() > kMaxRecordBytes) {
    return "larger than " + std::to_string(kMaxRecordBytes >> 20) + " MiB";
  }
  std::string why;
  if (!WholeLinesLength(file.fd(), file.size(), length, why)) {
    return "cannot read the record: " + why;
  }
  return WatchProblem(FileBytes(file.fd(), length));
}

}  // namespace

ProgramEnd WatchRecordInWindow(const std::string& path, WatchSpeed speed, kit::SdlKitOptions window,
                               const GameSettings& looks) {
  const std::string name = base::Excerpt(path);
  // Read without waiting: a pipe or a device is no record.
  const base::ReadableFile file = base::OpenReadableFile(path);
  std::uint64_t length = 0;
  if (const std::string problem = WatchedFileProblem(file, length); !problem.empty()) {
    base::Log(name + ": " + problem);
    return {2, name + ": " + problem, {}};
  }
  const FileBytes record(file.fd(), length);

  // Esc stops the watch; the other pause keys still pause.
  window.escapeCloses = true;
  kit::SdlKit screen(window);
  RecordKeysKit kit(screen, speed);
  RecordWatcher watcher(
      record, kit, [&name](const std::string& line) { base::Log(name + ": " + line); },
      [&screen](int percent) { screen.SetGameSpeed(percent); });
  Game game;
  game.stage = StageOfRecord(record);  // WatchProblem found it
  game.extras.watching = true;
  // Drawn as the player asked: the language, the keys the record holds in
  // each pass when the input display is on, and motion (whose beat holds
  // the watch as a pause does, between two of the record's passes).
  game.extras.settings.language = looks.language;
  game.extras.settings.input = looks.input;
  game.extras.settings.motion = looks.motion;
  game.extras.reducedMotion = kit::SdlKit::ReducedMotionAsked();
  if (RunGame(kit, game, &watcher) == 0) return {};
  base::Log(screen.LastError());
  return {1, screen.LastError(), {}};
}

}  // namespace sr
