// scroll-runner-replay: runs the game's own frame loop on the recording kit,
// fed from a key script, and writes what happened.
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/headless_kit.h"
#include "kit/sdl_kit.h"
#include "main/frame_loop.h"
#include "tools/replay/command_line.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_format.h"

namespace replay {
namespace {

constexpr char kProgram[] = "scroll-runner-replay";
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Big enough that writes are rare, small enough not to matter in memory.
constexpr std::size_t kFlushBytes = 1 << 20;

void Complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

std::string ErrnoText() { return std::strerror(errno); }

// One output file (or standard output), written in large blocks.
class OutputSink {
 public:
  OutputSink(std::FILE* file, bool owned, std::string name)
      : file_(file), owned_(owned), name_(std::move(name)) {}
  ~OutputSink() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
  }
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  std::string& buffer() { return buffer_; }
  std::FILE* file() const { return file_; }

  void FlushIfFull() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }

  void Flush() {
    if (!buffer_.empty() && !failed_ &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      Fail();
    }
    buffer_.clear();
  }

  // Flushes and closes; false (with error() set) when anything was lost.
  bool Close() {
    Flush();
    if (file_ != nullptr && !failed_) {
      const int status = owned_ ? std::fclose(file_) : std::fflush(file_);
      if (status != 0) Fail();
    } else if (owned_ && file_ != nullptr) {
      std::fclose(file_);
    }
    if (owned_) file_ = nullptr;
    return !failed_;
  }

  bool failed() const { return failed_; }
  std::string error() const { return "cannot write " + name_ + ": " + error_; }

 private:
  void Fail() {
    if (!failed_) error_ = ErrnoText();
    failed_ = true;
  }

  std::FILE* file_;
  bool owned_;
  std::string name_;
  std::string buffer_;
  bool failed_ = false;
  std::string error_;
};

// Which file an open stream writes to, so that two names for one file can
// share a sink.
struct FileIdentity {
  bool known = false;  // a regular file whose identity was read
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

FileIdentity IdentityOf(std::FILE* file) {
  FileIdentity id;
#ifdef _WIN32
  // Windows' stat leaves the inode number 0; the file index stands for it.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
      GetFileInformationByHandle(handle, &info)) {
    id = {true, info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  }
#else
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
    id = {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  }
#endif
  return id;
}

// Opens each destination once: the trace and the call log written to the
// same file (or both to standard output) share one sink, so their lines
// interleave in order instead of overwriting each other.
class Outputs {
 public:
  OutputSink* Open(const std::string& path, std::string& error) {
    std::FILE* file = stdout;
    const bool toStdout = path == kStdoutPath;
    if (!toStdout) {
      // Binary, so that a trace has the same bytes on every system (no CRLF).
      file = std::fopen(path.c_str(), "wb");
      if (file == nullptr) {
        error = "cannot open " + path + " for writing: " + ErrnoText();
        return nullptr;
      }
    }
    const FileIdentity id = IdentityOf(file);
    for (Entry& entry : entries_) {
      const bool same = (toStdout && entry.toStdout) ||
                        (id.known && entry.id.known && entry.id.device == id.device &&
                         entry.id.inode == id.inode);
      if (same) {
        if (!toStdout) std::fclose(file);
        return entry.sink.get();
      }
    }
    entries_.push_back({std::make_unique<OutputSink>(file, !toStdout,
                                                     toStdout ? "standard output" : path),
                        toStdout, id});
    return entries_.back().sink.get();
  }

  OutputSink* Stdout() {
    std::string ignored;
    return Open(kStdoutPath, ignored);
  }

  // Closes every sink; reports each failure.
  bool CloseAll() {
    bool ok = true;
    for (Entry& entry : entries_) {
      if (!entry.sink->Close()) {
        Complain(entry.sink->error());
        ok = false;
      }
    }
    return ok;
  }

 private:
  struct Entry {
    std::unique_ptr<OutputSink> sink;
    bool toStdout;
    FileIdentity id;
  };
  std::vector<Entry> entries_;
};

// Appends a whole file to `text`; false with errno set when it cannot.
bool AppendWholeFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool ok = std::ferror(file) == 0;
  const int readError = errno;
  std::fclose(file);
  errno = readError;  // the caller reports the read's error, not the close's
  return ok;
}

kit::KeySet KeysOf(KeySet set) {
  kit::KeySet keys{};
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    if ((set >> i) & 1u) keys[kit::Index(kScriptKeys[i].key)] = true;
  }
  return keys;
}

// Feeds the script's keys into the loop, one pass at a time, and writes
// each pass's trace line, calls and screenshots once it has run.
class ScriptPlayer final : public sr::PassObserver {
 public:
  ScriptPlayer(const std::vector<ScriptLine>& lines, kit::HeadlessKit& kit, kit::SdlKit& screen,
               OutputSink* trace, OutputSink* calls, std::vector<ShotRequest> shots,
               OutputSink* shotStdout)
      : lines_(lines),
        kit_(kit),
        screen_(screen),
        trace_(trace),
        calls_(calls),
        shots_(std::move(shots)),
        shotStdout_(shotStdout) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ShotRequest& a, const ShotRequest& b) { return a.pass < b.pass; });
  }

  void BeforePass(sr::Game&) override {
    if (leftInLine_ == 0) {
      if (line_ >= lines_.size()) {
        // Nothing to play (an empty script): end the loop before its first
        // pass, as a closed window does.
        kit_.CloseWindow();
        return;
      }
      leftInLine_ = lines_[line_].count;
      kit_.SetKeys(KeysOf(lines_[line_].keys));
    }
    // Every pass starts by clearing, so only a pass with a shot needs the
    // renderer to draw at all.
    kit_.SetMirrorDrawing(nextShot_ < shots_.size() && shots_[nextShot_].pass == pass_ + 1);
  }

  bool AfterPass(const sr::Game& game) override {
    ++pass_;
    if (calls_ != nullptr) {
      AppendCallLog(calls_->buffer(), pass_, kit_);
      calls_->FlushIfFull();
    }
    if (trace_ != nullptr) {
      AppendTraceLine(trace_->buffer(), pass_, game);
      trace_->FlushIfFull();
    }
    while (nextShot_ < shots_.size() && shots_[nextShot_].pass == pass_) {
      if (!SaveShot(shots_[nextShot_])) return false;
      ++nextShot_;
    }
    if ((trace_ != nullptr && trace_->failed()) || (calls_ != nullptr && calls_->failed())) {
      return false;  // reported when the outputs close
    }
    if (--leftInLine_ == 0) ++line_;
    return leftInLine_ != 0 || line_ < lines_.size();
  }

  std::uint64_t passes() const { return pass_; }
  const std::string& error() const { return error_; }
  // Requests for passes that never ran.
  std::vector<ShotRequest> MissedShots() const {
    return {shots_.begin() + static_cast<std::ptrdiff_t>(nextShot_), shots_.end()};
  }

 private:
  bool SaveShot(const ShotRequest& shot) {
    if (shot.path != kStdoutPath) {
      if (screen_.SaveBackBufferPng(shot.path.c_str())) return true;
      error_ = screen_.LastError().empty() ? "cannot save " + shot.path : screen_.LastError();
      return false;
    }
    // The renderer writes files only; go through a temporary one.
    const char* tmpdir = std::getenv("TMPDIR");
#ifdef _WIN32
    if (tmpdir == nullptr || *tmpdir == '\0') tmpdir = std::getenv("TEMP");
#endif
    std::string name = std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") +
                       "/scroll-runner-replay-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
      error_ = "cannot make a temporary file for the screenshot: " + ErrnoText();
      return false;
    }
    close(fd);
    const bool ok = screen_.SaveBackBufferPng(name.c_str()) && AppendWholeFile(name, shotStdout_->buffer());
    if (!ok) error_ = "cannot write the screenshot of pass " + std::to_string(shot.pass);
    std::remove(name.c_str());
    return ok;
  }

  const std::vector<ScriptLine>& lines_;
  kit::HeadlessKit& kit_;
  kit::SdlKit& screen_;
  OutputSink* trace_;
  OutputSink* calls_;
  std::vector<ShotRequest> shots_;  // by pass
  OutputSink* shotStdout_;
  std::size_t line_ = 0;
  std::uint64_t leftInLine_ = 0;
  std::uint64_t pass_ = 0;
  std::size_t nextShot_ = 0;
  std::string error_;
};

int Run(const ReplayOptions& options) {
  std::string text;
  std::string error;
  if (!AppendWholeFile(options.scriptPath, text)) {
    Complain(options.scriptPath + ": cannot read the script: " + ErrnoText());
    return kExitUsage;
  }
  const ParsedScript script = ParseKeyScript(text);
  if (script.error) {
    Complain(options.scriptPath + ":" + std::to_string(script.error->lineNumber) + ": \"" +
             Printable(script.error->text) + "\": " + script.error->message);
    return kExitUsage;
  }

  // Every output is opened before the first pass, so a bad path costs no run.
  Outputs outputs;
  OutputSink* trace = nullptr;
  OutputSink* calls = nullptr;
  OutputSink* shotStdout = nullptr;
  if (options.tracePath && (trace = outputs.Open(*options.tracePath, error)) == nullptr) {
    Complain(error);
    return kExitFailure;
  }
  if (options.callsPath && (calls = outputs.Open(*options.callsPath, error)) == nullptr) {
    Complain(error);
    return kExitFailure;
  }
  for (const ShotRequest& shot : options.shots) {
    if (shot.path == kStdoutPath) {
      shotStdout = outputs.Stdout();
      continue;
    }
    std::FILE* file = std::fopen(shot.path.c_str(), "wb");
    if (file == nullptr) {
      Complain("cannot open " + shot.path + " for writing: " + ErrnoText());
      return kExitFailure;
    }
    std::fclose(file);
  }
  if (trace != nullptr) trace->buffer() += kTraceHeader;

  kit::SdlKitOptions screenOptions;
  screenOptions.offscreen = true;
  if (options.assetsDir) screenOptions.imageDirs = {*options.assetsDir};
  kit::SdlKit screen(screenOptions);
  kit::HeadlessKit kit(&screen);
  // The call log is the only reader of the recorded calls.
  kit.SetRecording(calls != nullptr);

  ScriptPlayer player(script.lines, kit, screen, trace, calls, options.shots, shotStdout);
  sr::Game game;
  const int status = sr::RunGame(kit, game, &player);

  int exitStatus = 0;
  if (status != 0) {
    Complain("cannot start the off-screen renderer: " +
             (screen.LastError().empty() ? std::string("unknown error") : screen.LastError()));
    exitStatus = kExitFailure;
  } else if (!player.error().empty()) {
    Complain(player.error());
    exitStatus = kExitFailure;
  } else {
    for (const ShotRequest& shot : player.MissedShots()) {
      Complain("no screenshot for " + shot.path + ": pass " + std::to_string(shot.pass) +
               " never ran (the run ended after pass " + std::to_string(player.passes()) + ")");
      if (shot.path != kStdoutPath) std::remove(shot.path.c_str());
      exitStatus = kExitFailure;
    }
  }
  if (!outputs.CloseAll()) exitStatus = kExitFailure;
  return exitStatus;
}

}  // namespace
}  // namespace replay

int main(int argc, char** argv) {
#ifdef _WIN32
  // Traces and screenshots written to standard output are bytes as well.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const replay::ParsedCommandLine parsed = replay::ParseCommandLine(args);
  if (parsed.options.help) {
    std::fputs(replay::kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : replay::kExitFailure;
  }
  if (parsed.error) {
    replay::Complain(*parsed.error + " (try --help)");
    return replay::kExitUsage;
  }
  return replay::Run(parsed.options);
}
