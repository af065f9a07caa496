#include "record/session_record.h"

#include <ctime>

#include "game/trace_line.h"

namespace sr {
namespace {

// Bit i stands for kit::Key i, named as in key scripts.
constexpr const char* kKeyNames[kit::kKeyCount] = {"left",  "right", "up",       "down",
                                                   "space", "enter", "backspace"};

std::uint8_t KeyBits(const kit::KeySet& keys) {
  std::uint8_t bits = 0;
  for (int i = 0; i < kit::kKeyCount; ++i) {
    if (keys[static_cast<std::size_t>(i)]) bits = static_cast<std::uint8_t>(bits | (1u << i));
  }
  return bits;
}

// The second record of a session named by --record goes beside the first.
std::string Numbered(const std::string& path, std::size_t n) {
  const std::string suffix = "-" + std::to_string(n);
  if (path.size() > 5 && path.ends_with(".keys")) {
    return path.substr(0, path.size() - 5) + suffix + ".keys";
  }
  return path + suffix;
}

}  // namespace

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string CheckLine(std::uint64_t pass, const Game& game) {
  std::string line;
  AppendTraceLine(line, pass, game);
  line.pop_back();  // the line feed is not hashed
  static constexpr char kHex[] = "0123456789abcdef";
  const std::uint64_t hash = Fnv1a(line);
  std::string out = "# check ";
  AppendInt(out, pass);
  out += ' ';
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 0xF];
  out += '\n';
  return out;
}

void SessionResult::Note(std::uint64_t pass, Scene before, Scene after) {
  if (after == Scene::Cleared && before != Scene::Cleared && clear_ == 0) clear_ = pass;
  if (after == Scene::GameOver && before != Scene::GameOver && over_ == 0) over_ = pass;
}

std::string SessionResult::Text() const {
  if (clear_ != 0) return "clear " + std::to_string(clear_);
  if (over_ != 0) return "over " + std::to_string(over_);
  return "none";
}

SessionRecorder::SessionRecorder(RecordPlace place, std::function<void(const std::string&)> log)
    : place_(std::move(place)), log_(std::move(log)) {}

bool SessionRecorder::Start() {
  const long long now = static_cast<long long>(std::time(nullptr));
  std::string path;
  if (!place_.path.empty()) {
    path = paths_.empty() ? place_.path : Numbered(place_.path, paths_.size() + 1);
  } else {
    path = kit::FreeRecordPath(place_.folder, kit::RecordFileStamp(now));
  }
  if (!file_.Open(path)) {
    Stop(file_.error());
    return false;
  }
  paths_.push_back(path);
  recording_ = true;
  pass_ = runCount_ = lastCheck_ = 0;
  result_ = SessionResult{};
  pending_ = "# scroll-runner record 1\n# recorded " + kit::RecordHeaderStamp(now) + "\n";
  return true;
}

void SessionRecorder::BeforePass(Game& game) {
  // Only a run that is being recorded can become the best.
  game.extras.recording = !failed_;
  pausedBefore_ = game.paused;
  sceneBefore_ = game.scene;
  // The pause may end in a fresh start, which ends the record: its last
  // check is taken while the round is still there.
  if (game.paused && recording_ && lastCheckLine_.empty() && lastCheck_ != pass_) {
    lastCheckLine_ = CheckLine(pass_, game);
  }
}

bool SessionRecorder::AfterPass(const Game& game) {
  if (failed_) return true;
  if (pausedBefore_ || game.paused) {
    if (!pausedBefore_) {  // nothing more comes while paused
      EndRun();
      Flush();
    }
    const bool freshStart = pausedBefore_ && !game.paused && game.scene == Scene::Menu;
    if (freshStart && recording_) Close(lastCheckLine_);
    return true;
  }
  lastCheckLine_.clear();
  if (!recording_ && !Start()) return true;
  ++pass_;
  const std::uint8_t keys = KeyBits(game.input.keyState);
  if (runCount_ != 0 && keys != runKeys_) EndRun();
  runKeys_ = keys;
  ++runCount_;
  result_.Note(pass_, sceneBefore_, game.scene);
  if (pass_ % kFlushEvery == 0) {
    EndRun();
    if (pass_ % kCheckEvery == 0) {
      pending_ += CheckLine(pass_, game);
      lastCheck_ = pass_;
    }
    Flush();
  }
  return true;
}

void SessionRecorder::EndRun() {
  if (runCount_ == 0) return;
  AppendInt(pending_, runCount_);
  for (int i = 0; i < kit::kKeyCount; ++i) {
    if ((runKeys_ >> i) & 1u) {
      pending_ += ' ';
      pending_ += kKeyNames[i];
    }
  }
  pending_ += '\n';
  runCount_ = 0;
}

void SessionRecorder::Flush() {
  if (!recording_ || pending_.empty()) return;
  if (!file_.Append(pending_)) Stop(file_.error());
  pending_.clear();
}

void SessionRecorder::Close(const std::string& lastCheck) {
  EndRun();
  if (lastCheck_ != pass_) pending_ += lastCheck;
  pending_ += "# passes " + std::to_string(pass_) + "\n# result " + result_.Text() + "\n";
  Flush();
  if (recording_ && !file_.Finish()) Stop(file_.error());
  recording_ = false;
}

void SessionRecorder::Finish(const Game& game) {
  if (!recording_) return;
  Close(lastCheck_ != pass_ ? CheckLine(pass_, game) : std::string());
}

void SessionRecorder::Stop(const std::string& why) {
  recording_ = false;
  failed_ = true;
  if (log_) log_(why + "; the game goes on without a record");
}

}  // namespace sr
