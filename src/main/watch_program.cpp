#include "main/watch_program.h"

#include "game/frame_loop.h"
#include "kit/player/printable_text.h"
#include "kit/player/safe_file.h"
#include "main/log_line.h"
#include "record/record_format.h"
#include "record/record_watch.h"

namespace sr {
namespace {

// The record's text, or why there is none to watch.
std::string ReadWatchedFile(const std::string& path, std::string& problem) {
  const kit::ReadResult read = kit::ReadFileStart(path, kMaxRecordBytes);
  if (read.cut) {
    problem = "larger than " + std::to_string(kMaxRecordBytes >> 20) + " MiB";
  } else if (!read.text) {
    problem = "cannot read the record: " + read.error;
  }
  return read.text.value_or("");
}

}  // namespace

ProgramEnd WatchRecordInWindow(const std::string& path, WatchSpeed speed,
                               kit::SdlKitOptions window) {
  const std::string name = kit::Excerpt(path);
  std::string problem;
  const std::string text = ReadWatchedFile(path, problem);
  RecordText record;
  if (problem.empty()) {
    record = ReadRecordToWatch(text);
    problem = record.problem;
  }
  if (!problem.empty()) {
    Log(name + ": " + problem);
    return {2, name + ": " + problem, {}};
  }

  // Esc stops the watch; the other pause keys still pause.
  window.escapeCloses = true;
  kit::SdlKit screen(window);
  RecordKeysKit kit(screen, speed);
  RecordWatcher watcher(record, kit, [&name](const std::string& line) { Log(name + ": " + line); });
  Game game;
  if (RunGame(kit, game, &watcher) == 0) return {};
  Log(screen.LastError());
  return {1, screen.LastError(), {}};
}

}  // namespace sr
