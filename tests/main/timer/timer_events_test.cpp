// What a speedrun timer is told: each kind of pass as a row of a table, then
// whole rounds played through the frame loop.
#include "main/timer/timer_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "main/timer/timer_feed.h"
#include "record/record_format.h"
#include "tests/support/game_harness.h"
#include "tests/support/recorded_run.h"

namespace sr {
namespace {

TEST(TimerEvents, WritesTheGameTimeAsHoursMinutesSecondsAndCutHundredths) {
  // clang-format off
  const struct { std::uint64_t passes; const char* line; } cases[] = {
    {0,                   "setgametime 0:00:00.00"},
    {1,                   "setgametime 0:00:00.01"},  // 1.67 hundredths, cut
    {59,                  "setgametime 0:00:00.98"},
    {2498,                "setgametime 0:00:41.63"},  // the fastest win
    {60 * 60 * 60 - 1,    "setgametime 0:59:59.98"},
    {61 * 60 * 60 + 90,   "setgametime 1:01:01.50"},
    {100 * 3600 * 60,     "setgametime 100:00:00.00"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(TimerCommandLine({TimerCall::SetGameTime, c.passes}), c.line) << c.passes;
  }
  EXPECT_EQ(TimerCommandLine({TimerCall::InitGameTime}), "initgametime");
  EXPECT_EQ(TimerCommandLine({TimerCall::PauseGameTime}), "pausegametime");
  EXPECT_EQ(TimerCommandLine({TimerCall::UnpauseGameTime}), "unpausegametime");
}

std::string Lines(const std::vector<TimerCommand>& commands) {
  std::string text;
  for (const TimerCommand& command : commands) text += TimerCommandLine(command) + "; ";
  return text;
}

TEST(TimerEvents, FollowTheRoundPassByPass) {
  using enum Scene;
  const TimerRun idle = TimerRun::Idle, running = TimerRun::Running, ended = TimerRun::Ended;
  struct Case {
    const char* name;
    TimerProgress progress;
    TimerMoment before, after;
    const char* lines;
    TimerRun run;
  };
  // Progress: {gameTimeReady, run, paused, splits}; moments: {scene, held,
  // roundPasses, retried, landedOn}.
  // clang-format off
  const Case cases[] = {
    {"title menu",               {true, idle, false, 0},    {Menu, false, 0},     {Menu, false, 0},
     "", idle},
    {"first pass, new link",     {false, idle, false, 0},   {Menu, false, 0},     {Playing, false, 1},
     "initgametime; starttimer; setgametime 0:00:00.01; ", running},
    {"first pass",               {true, idle, false, 0},    {Menu, false, 0},     {Playing, false, 1},
     "starttimer; setgametime 0:00:00.01; ", running},
    {"play pass",                {true, running, false, 0}, {Playing, false, 59}, {Playing, false, 60},
     "setgametime 0:00:01.00; ", running},
    {"onto platform 1",          {true, running, false, 0}, {Playing, false, 9},  {Playing, false, 10, false, 1},
     "setgametime 0:00:00.16; split; ", running},
    {"platform 1 again",         {true, running, false, 1}, {Playing, false, 9},  {Playing, false, 10, false, 1},
     "setgametime 0:00:00.16; ", running},
    {"platform 2, 1 skipped",    {true, running, false, 0}, {Playing, false, 9},  {Playing, false, 10, false, 2},
     "setgametime 0:00:00.16; split; split; ", running},
    {"GAME CLEAR",               {true, running, false, 2}, {Playing, false, 2497}, {Cleared, false, 2498},
     "setgametime 0:00:41.63; split; ", ended},
    {"GAME CLEAR, no platforms", {true, running, false, 0}, {Playing, false, 2497}, {Cleared, false, 2498},
     "setgametime 0:00:41.63; split; split; split; ", ended},
    {"on GAME CLEAR",            {true, ended, false, 3},   {Cleared, false, 2498}, {Cleared, false, 2498},
     "", ended},
    {"GAME OVER",                {true, running, false, 1}, {Playing, false, 400}, {GameOver, false, 401},
     "setgametime 0:00:06.68; reset; ", idle},
    {"on GAME OVER",             {true, idle, false, 0},    {GameOver, false, 401}, {GameOver, false, 401},
     "", idle},
    {"retry from GAME OVER",     {true, idle, false, 0},    {Playing, false, 0},  {Playing, false, 1},
     "starttimer; setgametime 0:00:00.01; ", running},
    {"retry from GAME CLEAR",    {true, ended, false, 3},   {Playing, false, 0},  {Playing, false, 1},
     "reset; starttimer; setgametime 0:00:00.01; ", running},
    {"retry in play",            {true, running, false, 1}, {Playing, false, 700}, {Playing, false, 1, true},
     "reset; starttimer; setgametime 0:00:00.01; ", running},
    {"retry in a first pass",    {true, running, false, 0}, {Playing, false, 1},  {Playing, false, 1, true},
     "reset; starttimer; setgametime 0:00:00.01; ", running},
    {"paused",                   {true, running, false, 0}, {Playing, false, 90}, {Playing, true, 90},
     "pausegametime; ", running},
    {"still paused",             {true, running, true, 0},  {Playing, true, 90},  {Playing, true, 90},
     "", running},
    {"resumed",                  {true, running, true, 0},  {Playing, true, 90},  {Playing, false, 90},
     "unpausegametime; ", running},
    {"restart from the pause",   {true, running, true, 0},  {Playing, true, 90},  {Playing, false, 1, true},
     "unpausegametime; reset; starttimer; setgametime 0:00:00.01; ", running},
    {"title from the pause",     {true, running, true, 0},  {Playing, true, 90},  {Menu, false, 90},
     "unpausegametime; reset; ", idle},
    {"options on the title",     {true, idle, false, 0},    {Menu, false, 0},     {Menu, true, 0},
     "", idle},
  };
  // clang-format on
  for (const Case& c : cases) {
    TimerProgress progress = c.progress;
    EXPECT_EQ(Lines(TimerEvents(c.before, c.after, progress)), c.lines) << c.name;
    EXPECT_EQ(progress.run, c.run) << c.name;
    EXPECT_TRUE(progress.gameTimeReady) << c.name;
    EXPECT_EQ(progress.paused, c.after.held && c.run == running) << c.name;
  }
}

// Keeps what the feed sends; a new connection when told.
class ListOutlet final : public TimerOutlet {
 public:
  void Send(std::string_view line, bool replaceable) override {
    lines.emplace_back(line);
    EXPECT_EQ(replaceable, line.starts_with("setgametime")) << line;
  }
  std::uint64_t Connection() const override { return connection; }

  std::vector<std::string> lines;
  std::uint64_t connection = 1;
};

// The lines with each run of setgametime shown as its count and its last
// time: "setgametime x120 0:00:02.00".
std::string Summary(const std::vector<std::string>& lines) {
  std::string text;
  std::size_t run = 0;
  std::string last;
  const auto endRun = [&] {
    if (run > 0) text += "setgametime x" + std::to_string(run) + " " + last.substr(12) + "\n";
    run = 0;
  };
  for (const std::string& line : lines) {
    if (line.starts_with("setgametime ")) {
      ++run;
      last = line;
      continue;
    }
    endRun();
    text += line + "\n";
  }
  endRun();
  return text;
}

// Plays a key script through the frame loop with the feed attached; the
// pause key is pressed before the passes counted in pauses (from 0),
// Backspace held in those counted in backspace, and the link connects again
// before the pass counted in reconnect.
struct Extra {
  std::set<std::size_t> pauses = {};
  std::set<std::size_t> backspace = {};
  std::size_t reconnect = SIZE_MAX;
};

void Play(const std::string& script, ListOutlet& outlet, const Extra& extra = {}) {
  testing::GameHarness h;
  TimerFeed feed(outlet, nullptr);
  const std::vector<KeyMask> passes = PassKeys(script);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    if (extra.pauses.contains(i)) h.kit.RequestPause();
    if (i == extra.reconnect) ++outlet.connection;
    h.kit.SetKeys(KeysOf(passes[i]));
    if (extra.backspace.contains(i)) h.kit.SetKey(Key::Backspace, true);
    feed.BeforePass(h.game);
    RunPass(h.kit, h.game);
    feed.AfterPass(h.game);
  }
}

std::string Example(const char* name) {
  return ReadText(std::filesystem::path(EXAMPLES_DIR) / name);
}

// The winning example runs over the platforms without landing on either:
// their splits go out with GAME CLEAR's, so the timer's run ends there.
TEST(TimerFeed, TimesTheWinningExampleToTheTimeGameClearShows) {
  ListOutlet outlet;
  Play(Example("win.keys"), outlet);
  EXPECT_EQ(Summary(outlet.lines),
            "initgametime\nstarttimer\nsetgametime x2498 0:00:41.63\nsplit\nsplit\nsplit\n");
}

// Up onto platform 1 and, after a jump there, onto it again: one split.
TEST(TimerFeed, SplitsAtTheFirstLandingOnAPlatform) {
  ListOutlet outlet;
  Play("1 enter\n60 right\n1 right space\n60 right\n1 space\n10\n1 space\n80\n", outlet);
  EXPECT_EQ(Summary(outlet.lines),
            "initgametime\nstarttimer\nsetgametime x118 0:00:01.96\nsplit\n"
            "setgametime x96 0:00:03.56\n");
}

TEST(TimerFeed, ResetsOnGameOverAndStartsAgainOnRetry) {
  ListOutlet outlet;
  Play("1\n1 enter\n400 right\n1\n1 retry\n30\n", outlet);
  EXPECT_EQ(Summary(outlet.lines),
            "initgametime\nstarttimer\nsetgametime x149 0:00:02.48\nreset\n"
            "starttimer\nsetgametime x30 0:00:00.50\n");
}

TEST(TimerFeed, PausesAroundThePauseMenuAndResetsWhenLeavingForTheTitle) {
  ListOutlet outlet;
  // Paused after 60 play passes and resumed three passes later; paused
  // again, and Backspace leaves for the title.
  Play("1\n1 enter\n69\n20\n", outlet, {.pauses = {61, 64, 80}, .backspace = {82}});
  EXPECT_EQ(Summary(outlet.lines),
            "initgametime\nstarttimer\nsetgametime x60 0:00:01.00\npausegametime\n"
            "unpausegametime\nsetgametime x15 0:00:01.25\npausegametime\nunpausegametime\n"
            "reset\n");
}

// A timer that connects again has lost the game time's set-up: the next
// round gives it again, and only then.
TEST(TimerFeed, SaysInitGameTimeOnceForEachConnection) {
  ListOutlet outlet;
  Play("1\n1 enter\n5\n1 retry\n5\n1 retry\n1\n", outlet, {.reconnect = 10});
  EXPECT_EQ(Summary(outlet.lines),
            "initgametime\nstarttimer\nsetgametime x6 0:00:00.10\nreset\nstarttimer\n"
            "setgametime x6 0:00:00.10\nreset\ninitgametime\nstarttimer\n"
            "setgametime x2 0:00:00.03\n");
}

}  // namespace
}  // namespace sr
