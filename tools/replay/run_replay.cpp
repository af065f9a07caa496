#include "tools/replay/run_replay.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/descriptor_io.h"
#include "base/log_line.h"
#include "base/printable_text.h"
#include "base/readable_file.h"
#include "base/system.h"
#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/asset_paths.h"
#include "kit/sdl/sdl_kit.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/script_player.h"
#include "record/script_reader.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"
#include "tools/replay/outputs.h"
#include "tools/replay/pass_outputs.h"
#include "tools/replay/replay_format.h"

namespace replay {
namespace {

constexpr char kProgram[] = "scroll-runner-replay";

// The script file, read as the run goes.
class ScriptFile final : public sr::ByteSource {
 public:
  explicit ScriptFile(int fd) : fd_(fd) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got) override {
    return base::ReadSome(fd_, buffer, size, got, why_, base::StopSignals::Heeded);
  }
  const std::string& why() const { return why_; }

 private:
  int fd_;
  std::string why_;
};

// The message for a script that cannot be played, or "".
std::string ScriptProblem(const std::string& path, const sr::KeyScriptReader& reader,
                          const ScriptFile& file) {
  if (const std::optional<sr::ScriptError>& error = reader.error()) {
    return base::Printable(path) + ":" + std::to_string(error->lineNumber) + ": \"" +
           base::Excerpt(error->text) + "\": " + error->message;
  }
  if (reader.readFailed()) return base::Printable(path) + ": cannot read the script: " + file.why();
  return "";
}

std::string AssetsProblem(const std::string& dir) {
  base::PathInfo info;
  std::string why;
  if (!base::Examine(dir, info, why)) return "--assets " + base::Printable(dir) + ": " + why;
  if (info.kind == base::PathKind::Missing)
    return "--assets " + base::Printable(dir) + ": no such folder";
  if (info.kind != base::PathKind::Directory) {
    return "--assets " + base::Printable(dir) + ": not a folder";
  }
  return "";
}

std::vector<OutputRequest> Requests(const ReplayOptions& options) {
  std::vector<OutputRequest> requests;
  if (options.tracePath) requests.push_back({"--trace ", *options.tracePath});
  if (options.callsPath) requests.push_back({"--calls ", *options.callsPath});
  if (options.soundsPath) requests.push_back({"--sounds ", *options.soundsPath});
  if (options.musicPath) requests.push_back({"--music ", *options.musicPath});
  for (const ShotRequest& shot : options.shots) {
    requests.push_back({"--shot " + std::to_string(shot.pass) + ":", shot.path});
  }
  return requests;
}

// Plays the script into the open outputs; returns the exit status and adds
// the messages of what went wrong.
int Play(const ReplayOptions& options, const sr::Stage* stage, sr::KeyScriptReader& script,
         const ScriptFile& file, const Outputs& outputs, std::vector<std::string>& errors) {
  std::size_t next = 0;
  OutputFile* trace = options.tracePath ? outputs.Sink(next++) : nullptr;
  OutputFile* calls = options.callsPath ? outputs.Sink(next++) : nullptr;
  OutputFile* sounds = options.soundsPath ? outputs.Sink(next++) : nullptr;
  OutputFile* music = options.musicPath ? outputs.Sink(next++) : nullptr;
  std::vector<ShotOutput> shots;
  for (const ShotRequest& shot : options.shots) {
    shots.push_back({shot.pass, shot.path, outputs.Sink(next++)});
  }
  if (trace != nullptr) trace->buffer() += kTraceHeader;

  kit::SdlKitOptions screenOptions;
  screenOptions.offscreen = true;
  if (options.assetsDir) screenOptions.imageDirs = {*options.assetsDir};
  kit::SdlKit screen(screenOptions);
  kit::HeadlessKit kit(&screen);
  // The call log is the only reader of the recorded calls.
  kit.SetRecording(calls != nullptr);
  // Off unless asked for, so that every other output stays as it was.
  kit.SetMusicLog(music != nullptr);

  PassOutputs passOutputs(kit, screen, {trace, calls, sounds, music}, std::move(shots));
  sr::ScriptCursor cursor(script);
  sr::ScriptPlayer player(cursor, kit, &passOutputs);
  sr::Game game;
  if (stage != nullptr) game.stage = stage;
  game.extras.settings.language = options.language.value_or(sr::Language::Japanese);
  game.extras.settings.motion = options.motion.value_or(false);
  if (sr::RunGame(kit, game, &player) != 0) {
    errors.push_back("cannot start the off-screen renderer: " + (screen.LastError().empty()
                                                                     ? std::string("unknown error")
                                                                     : screen.LastError()));
    return kExitFailure;
  }
  if (base::StopSignal() != 0) return kExitFailure;  // said by the caller
  if (const std::string problem = ScriptProblem(options.scriptPath, script, file);
      !problem.empty()) {
    errors.push_back(problem);
    return kExitUsage;
  }
  if (!passOutputs.error().empty()) {
    errors.push_back(passOutputs.error());
    return kExitFailure;
  }
  for (const ShotOutput& shot : passOutputs.MissedShots()) {
    errors.push_back("no screenshot for " + base::Printable(shot.path) + ": pass " +
                     std::to_string(shot.pass) + " never ran (the run ended after pass " +
                     std::to_string(player.passes()) + ")");
  }
  return errors.empty() ? 0 : kExitFailure;
}

// The script checked and played into the outputs; returns the exit status
// and adds the messages of what went wrong.
int ReplayScript(const ReplayOptions& options, const sr::Stage* stage, int scriptFd,
                 Outputs& outputs, std::vector<std::string>& errors) {
  base::PathInfo scriptInfo;
  std::string why;
  if (!base::ExamineDescriptor(scriptFd, scriptInfo, why)) {
    errors.push_back(base::Printable(options.scriptPath) + ": cannot read the script: " + why);
    return kExitUsage;
  }
  ScriptFile file(scriptFd);
  // A file is checked whole before the run, so that a mistake anywhere in it
  // costs no time and leaves no output; a pipe is checked as it plays.
  if (scriptInfo.kind == base::PathKind::Regular) {
    sr::KeyScriptReader check(file);
    while (check.Next()) {
    }
    std::string problem = ScriptProblem(options.scriptPath, check, file);
    if (problem.empty() && !base::Rewind(scriptFd, why)) {
      problem = base::Printable(options.scriptPath) + ": cannot read the script: " + why;
    }
    if (!problem.empty()) {
      errors.push_back(problem);
      return kExitUsage;
    }
  }
  std::string error;
  if (const int status = outputs.Open(scriptInfo, Requests(options), error); status != 0) {
    errors.push_back(error);
    return status;
  }
  sr::KeyScriptReader script(file);
  const int status = Play(options, stage, script, file, outputs, errors);
  return status == 0 && !outputs.Commit(errors) ? kExitFailure : status;
}

// The record is read a line at a time as it plays, key lines and check
// lines side by side, so that any file costs the same memory; only a regular
// file is read, without waiting on a pipe or a device.
int VerifyRecord(const std::string& path, const std::optional<std::string>& stagePath) {
  if (stagePath) {
    sr::StageRead read = sr::ReadStageFile(*stagePath);
    if (!read.stage) {
      Complain(base::Printable(read.error));
      return kExitUsage;
    }
    sr::KnownStages().Add(std::move(*read.stage), false, *stagePath);
  }
  const base::ReadableFile file = base::OpenReadableFile(path);
  if (!file || file.size() > sr::kMaxRecordBytes) {
    Complain(
        base::Printable(path) + ": cannot read the record: " +
        (file ? "larger than " + std::to_string(sr::kMaxRecordBytes >> 20) + " MiB" : file.why()));
    return kExitUsage;
  }
  const sr::RecordVerdict verdict = sr::VerifyRecord(sr::FileBytes(file.fd(), file.size()));
  if (verdict.status == kExitUsage) {
    Complain(base::Printable(path) + ": " + verdict.message);
    return kExitUsage;
  }
  std::printf("%s: %s\n", base::Printable(path).c_str(), verdict.message.c_str());
  return std::fflush(stdout) == 0 ? verdict.status : kExitFailure;
}

}  // namespace

void Complain(const std::string& message) { base::WriteLogLine(kProgram, message); }

int RunReplay(const ReplayOptions& options) {
  if (options.verify) {
    // The stages a record may name, as the game finds them. A file there
    // that is no stage is the game's to name; the verdict is about the record.
    sr::ShelveStageFolders(sr::KnownStages(), kit::ShippedStageDirs(kit::ExecutableFolder()),
                           sr::PlayerStagesFolder(), [](const std::string&) {});
    return VerifyRecord(options.scriptPath, options.stagePath);
  }
  base::CatchStopSignals();
  if (options.assetsDir) {
    if (const std::string problem = AssetsProblem(*options.assetsDir); !problem.empty()) {
      Complain(problem);
      return kExitUsage;
    }
  }
  std::optional<sr::Stage> stage;
  if (options.stagePath) {
    sr::StageRead read = sr::ReadStageFile(*options.stagePath);
    if (!read.stage) {
      Complain(base::Printable(read.error));
      return kExitUsage;
    }
    stage = std::move(read.stage);
  }
  std::vector<std::string> errors;
  Outputs outputs;
  int status = kExitUsage;
  std::string why;
  if (const int scriptFd = base::OpenWaitingToRead(options.scriptPath, why); scriptFd >= 0) {
    status = ReplayScript(options, stage ? &*stage : nullptr, scriptFd, outputs, errors);
    base::CloseFile(scriptFd, why);
  } else {
    errors.push_back(base::Printable(options.scriptPath) + ": cannot read the script: " + why);
  }
  outputs.Abandon(errors);
  // A stop signal explains every other failure it caused. One that came
  // after the outputs were in place changes nothing: the run is complete.
  if (const int signal = base::StopSignal(); signal != 0 && status != 0) {
    Complain("stopped by signal " + std::to_string(signal) +
             "; no output file was replaced and no temporary file is left");
    return kExitSignalBase + signal;
  }
  for (const std::string& message : errors) Complain(message);
  return status;
}

}  // namespace replay
