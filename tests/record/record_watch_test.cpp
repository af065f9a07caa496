// Watching a record through the game's frame loop on the recording kit: pass
// for pass the replay tool's trace, with or without a pause in the middle, at
// every speed; the pictures shown per pass; check lines that differ; records
// that cannot be watched or were cut short.
#include "record/record_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/trace_line.h"
#include "kit/headless/headless_kit.h"
#include "main/game_program.h"
#include "record/session_record.h"
#include "record/watch_speed.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_run.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "# scroll-runner record 1\n";

// Short, so that the complaints, which shorten long paths, show the file's
// name whole.
fs::path WorkFolder() {
  static int made = 0;
  const fs::path folder = testsupport::ProcessTempDir() / ("watch-" + std::to_string(++made));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The replay tool's trace of a script, one line per pass.
std::vector<std::string> ReplayTrace(const std::string& script) {
  const fs::path folder = WorkFolder();
  std::ofstream(folder / "script.keys", std::ios::binary) << script;
  const replay::ToolResult run =
      replay::RunShell(replay::Quoted(REPLAY_EXE) + " " +
                           replay::Quoted((folder / "script.keys").string()) + " --trace -",
                       folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("#")) lines.push_back(line + "\n");  // past the column names
  }
  return lines;
}

// "# check P HASH" lines for a trace's passes, as a session record has them.
std::string CheckLines(const std::vector<std::string>& trace, std::initializer_list<int> passes) {
  std::string lines;
  for (const int pass : passes) {
    const std::string& line = trace.at(static_cast<std::size_t>(pass - 1));
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(line.substr(0, line.size() - 1))));
    lines += "# check " + std::to_string(pass) + " " + hash + "\n";
  }
  return lines;
}

std::string WinKeys() { return replay::ReadFile(fs::path(EXAMPLES_DIR) / "win.keys"); }

struct Pause {
  int from = 0;     // the loop pass (counting from 1) whose start the pause key comes before
  int passes = 0;   // loop passes paused; the pass after them resumes
  int backspaceAt;  // the loop pass in the pause whose start Backspace goes down before
};

// Watches a record on the recording kit, as the window does with the player's
// keys; pauses as told and holds keys of the player's meanwhile.
struct Watch final : PassObserver {
  Watch(const std::string& text, WatchSpeed speed, Pause pause = {})
      : whole(WholeLines(text)),
        record(whole),
        keys(inner, speed),
        watcher(record, keys, [this](const std::string& line) { warnings.push_back(line); }),
        pause_(pause) {
    EXPECT_EQ(WatchProblem(record), "");
    inner.SetRecording(false);
    RunGame(keys, game, this);
  }

  void BeforePass(Game& g) override {
    ++loopPass_;
    if (loopPass_ == pause_.from || loopPass_ == pause_.from + pause_.passes) {
      inner.RequestPause();
    }
    // The player holds Left and Right during play, and presses Backspace and
    // Enter in the pause: none of it may reach the game.
    inner.ReleaseAllKeys();
    inner.SetKey(kit::Key::Left, true);
    inner.SetKey(kit::Key::Right, true);
    if (pause_.from != 0 && loopPass_ >= pause_.backspaceAt) {
      inner.SetKey(kit::Key::Backspace, true);
      inner.SetKey(kit::Key::Enter, true);
    }
    watcher.BeforePass(g);
  }

  bool AfterPass(const Game& g) override {
    if (g.paused) ++pausedPasses;
    const std::uint64_t before = watcher.passes();
    const bool goOn = watcher.AfterPass(g);
    if (watcher.passes() != before) AppendTraceLine(trace.emplace_back(), watcher.passes(), g);
    return goOn;
  }

  kit::HeadlessKit inner;
  std::string whole;
  TextBytes record;
  RecordKeysKit keys;
  RecordWatcher watcher;
  Game game;
  std::vector<std::string> trace;
  std::vector<std::string> warnings;
  int pausedPasses = 0;

 private:
  Pause pause_;
  int loopPass_ = 0;
};

TEST(WatchSpeed, ParsedFromTheCommandLineWords) {
  EXPECT_EQ(ParseWatchSpeed("0.5"), WatchSpeed::Half);
  EXPECT_EQ(ParseWatchSpeed("1"), WatchSpeed::Normal);
  EXPECT_EQ(ParseWatchSpeed("2"), WatchSpeed::Double);
  EXPECT_EQ(ParseWatchSpeed("4"), WatchSpeed::Quadruple);
  for (const char* bad : {"", "3", "0", "1.0", "0.50", ".5", "4x", "-1", "8"}) {
    EXPECT_FALSE(ParseWatchSpeed(bad).has_value()) << bad;
  }
}

TEST(WatchSpeed, PicturesShownBeforeEachPass) {
  const struct {
    WatchSpeed speed;
    std::vector<int> presents;  // before passes 0, 1, 2 ...
  } cases[] = {
      {WatchSpeed::Half, {2, 2, 2, 2, 2, 2, 2, 2}},
      {WatchSpeed::Normal, {1, 1, 1, 1, 1, 1, 1, 1}},
      {WatchSpeed::Double, {1, 0, 1, 0, 1, 0, 1, 0}},
      {WatchSpeed::Quadruple, {1, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<int> presents;
    for (std::uint64_t pass = 0; pass < c.presents.size(); ++pass) {
      presents.push_back(PresentsBeforePass(c.speed, pass));
    }
    EXPECT_EQ(presents, c.presents) << static_cast<int>(c.speed);
  }
}

// The winning example with the checks its session record would carry.
class WatchWin : public ::testing::Test {
 protected:
  void SetUp() override {
    replayTrace_ = ReplayTrace(WinKeys());
    ASSERT_EQ(replayTrace_.size(), 2501u);
    record_ = kHeader + CheckLines(replayTrace_, {600, 1200}) + WinKeys() +
              CheckLines(replayTrace_, {1800, 2400, 2501}) + "# passes 2501\n# result none\n";
  }

  std::vector<std::string> replayTrace_;
  std::string record_;
};

TEST_F(WatchWin, PlaysTheReplayTraceAtEverySpeedWithOrWithoutAPause) {
  const struct {
    const char* name;
    WatchSpeed speed;
    Pause pause;
    int presents;  // the inner kit's: one pass more than the record's and the pause's
  } cases[] = {
      {"normal speed", WatchSpeed::Normal, {}, 2501},
      {"paused in play, Backspace and Enter pressed in the pause",
       WatchSpeed::Normal,
       {700, 40, 720},
       2542},
      {"half speed, paused", WatchSpeed::Half, {1500, 10, 1503}, 2 * 2512},
      {"double speed", WatchSpeed::Double, {}, 1251},
      {"four times, paused", WatchSpeed::Quadruple, {2000, 7, 2002}, 628},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Watch watch(record_, c.speed, c.pause);
    EXPECT_EQ(watch.trace, replayTrace_);
    EXPECT_EQ(watch.pausedPasses, c.pause.passes);
    EXPECT_EQ(watch.inner.PresentCount(), c.presents);
    EXPECT_EQ(watch.warnings, std::vector<std::string>{});
  }
}

// A practice's record shows from the pass where its player took over: the
// route's passes before it go by with no picture, and the trace is the
// replay tool's all the same.
TEST_F(WatchWin, APracticeRecordSkipsThePassesRunUnseen) {
  const int from = 1500;
  const std::string practice = kHeader + std::string("# practice from ") + std::to_string(from) +
                               " of 0123456789abcdef\n" + record_.substr(sizeof kHeader - 1);
  for (const WatchSpeed speed : {WatchSpeed::Normal, WatchSpeed::Double}) {
    const Watch watch(practice, speed);
    EXPECT_EQ(watch.trace, replayTrace_);
    const int shown = 2501 - from;  // before passes 1501 to 2501, showing 1500 to 2500
    EXPECT_EQ(watch.inner.PresentCount(), speed == WatchSpeed::Normal ? shown : (shown + 1) / 2);
  }
}

TEST_F(WatchWin, ACheckThatDiffersIsToldOnceAndTheWatchGoesOn) {
  std::string changed = record_;
  // The first hash digit of two checks, changed.
  for (const std::string pass : {"1200", "2400"}) {
    const std::size_t at = changed.find("# check " + pass + " ");
    ASSERT_NE(at, std::string::npos);
    char& digit = changed[at + 9 + pass.size()];
    digit = digit == '0' ? '1' : '0';
  }
  const Watch watch(changed, WatchSpeed::Normal);
  EXPECT_EQ(watch.trace, replayTrace_);
  EXPECT_EQ(watch.warnings, std::vector<std::string>{"check at pass 1200 differs; watching on"});
}

// A session that was killed leaves its last line half written; the watch
// plays the whole lines, as the replay tool plays them.
TEST_F(WatchWin, APartialRecordPlaysToItsLastWholeKeyLine) {
  const std::string keys = WinKeys();
  const std::size_t tenthLine = [&] {
    std::size_t at = 0;
    for (int line = 0; line < 10; ++line) at = keys.find('\n', at) + 1;
    return at;
  }();
  const std::string whole = keys.substr(0, tenthLine);
  for (const std::string& tail : {std::string("17 rig"), std::string("4"), std::string()}) {
    SCOPED_TRACE(tail);
    const Watch watch(kHeader + CheckLines(replayTrace_, {600}) + whole + tail, WatchSpeed::Normal);
    EXPECT_EQ(watch.trace, ReplayTrace(whole));
    EXPECT_EQ(watch.warnings, std::vector<std::string>{});
  }
}

TEST(WatchProblem, TextsThatCannotBeWatched) {
  const struct {
    std::string text;
    std::string problem;  // its start; "" for a record that can be watched
  } cases[] = {
      {"1 enter\n", "not a scroll-runner record"},
      {"", "not a scroll-runner record"},
      {"# scroll-runner record 1", "not a scroll-runner record"},  // no whole line
      {"# scroll-runner record 2\n1\n", "not a scroll-runner record"},
      {std::string(kHeader) + "1\n2 rigth\n", "line 3: unknown key"},
      {std::string(kHeader) + "1\n# check 1 xyz\n", "line 3: a check line is"},
      {std::string(kHeader) + "# recorded 2026-01-01T00:00:00Z\n", "no pass to watch"},
      {std::string(kHeader) + "1 enter\n# passes 1\n# result none\n", ""},
      {std::string(kHeader) + "1 enter\n# passes 1\n# result no", ""},  // cut while closing
  };
  for (const auto& c : cases) {
    const std::string problem = WatchProblem(TextBytes(WholeLines(c.text)));
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.text;
    } else {
      EXPECT_TRUE(problem.starts_with(c.problem)) << c.text << " -> " << problem;
    }
  }
}

// One line naming the file and the problem, status 2, and no window: without
// a display a window would have failed with status 1. The file named alone,
// as a file manager opens it, gets the very same line.
TEST(WatchProgram, AFileThatCannotBeWatchedStopsBeforeAnyWindow) {
  const fs::path folder = WorkFolder();
  std::ofstream(folder / "script.keys") << "1 enter\n";
  std::ofstream(folder / "bad.keys") << kHeader << "1\n2 jump\n";
  fs::remove(folder / "pipe.keys");
  ASSERT_EQ(mkfifo((folder / "pipe.keys").c_str(), 0600), 0);
  const struct {
    fs::path file;
    std::string complaint;
  } cases[] = {
      {folder / "missing.keys", "missing.keys: cannot read the record: "},
      {folder, "cannot read the record: "},
      {folder / "script.keys", "script.keys: not a scroll-runner record"},
      {folder / "bad.keys", "bad.keys: line 3: unknown key"},
      {folder / "pipe.keys",
       "pipe.keys: cannot read the record: not a regular file (a named pipe)"},
      {"/dev/zero", "/dev/zero: cannot read the record: not a regular file (a device)"},
  };
  ::setenv("DISPLAY", ":9999", 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  for (const auto& c : cases) {
    const ProgramEnd end = RunGameProgram(
        {"--settings", (folder / "settings.ini").string(), "--watch", c.file.string()});
    EXPECT_EQ(end.status, 2) << c.file;
    EXPECT_NE(end.complaint.find(c.complaint), std::string::npos) << end.complaint;
    EXPECT_EQ(end.complaint.find('\n'), std::string::npos) << end.complaint;
    const ProgramEnd alone =
        RunGameProgram({"--settings", (folder / "settings.ini").string(), c.file.string()});
    EXPECT_EQ(alone.status, end.status) << c.file;
    EXPECT_EQ(alone.complaint, end.complaint);
  }
  EXPECT_FALSE(fs::exists(folder / "settings.ini"));
}

}  // namespace
}  // namespace sr
