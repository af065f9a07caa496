// The editor's route finder beside the game's passes, through the real
// frame loop on the recording kit with the session recorder writing, as in
// the window:
// - test from here on the farthest column of a 1,000-column stage, from the
//   pass whose Enter chooses it to the pass that presents the test's first
//   picture (goal: under 50 ms), once the finder is done with the stage
//   (the player took the time to move the cursor there), with no time at
//   all (chosen in the editor's first pass), and right after an edit near
//   the cursor that the finder has not taken up yet;
// - the editor's passes on a 60 Hz schedule while the finder searches a
//   300-column stage: how late a pass ends after its frame began (goal: at
//   most 2 ms), and how long the finder takes to answer (goal: under 3 s);
//   without a finder, the same schedule's own lateness on this machine;
//   and with edits while it searches, how soon after the last the finder
//   answers.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/frame_loop.h"
#include "game/held_screens.h"
#include "game/stage_editor.h"
#include "kit/headless/headless_kit.h"
#include "record/session_record.h"
#include "stage/stage_edit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Holes and spikes a jump clears, every 12 columns.
sr::Stage LongStage(int columns) {
  sr::StageEdit edit(sr::NewStage(columns));
  for (int column = 12; column + 8 < columns; column += 12) {
    edit.Paint(sr::kGrassRow, column, sr::Hole);
    edit.Paint(sr::kStartRow, column + 6, sr::Spike);
  }
  return edit.stage();
}

// The game with the editor open on a stage, as the stage select opens it.
class EditorGame {
 public:
  explicit EditorGame(const sr::Stage& stage)
      : folder_((std::filesystem::temp_directory_path() / "route-finder-bench.XXXXXX").string()) {
    if (mkdtemp(folder_.data()) == nullptr) folder_.clear();
    recorder_ = std::make_unique<sr::SessionRecorder>(sr::RecordPlace{folder_ + "/", ""}, nullptr);
    kit.SetRecording(false);
    sr::StartUp(kit, game);
    game.held.editor = std::make_shared<sr::StageEditor>(sr::OpenEditor(stage, ""));
    game.held.shown = sr::HeldMenu::Editor;
    game.paused = true;
  }
  ~EditorGame() {
    recorder_->Finish(game);
    recorder_.reset();
    game.held.editor.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  EditorGame(const EditorGame&) = delete;
  EditorGame& operator=(const EditorGame&) = delete;

  sr::StageEditor& editor() { return *game.held.editor; }
  void Pass(bool enter = false) {
    kit.ReleaseAllKeys();
    kit.SetKey(sr::Key::Enter, enter);
    recorder_->BeforePass(game);
    sr::RunPass(kit, game);
    recorder_->AfterPass(game);
  }
  // Enter on "Test from here", up to the pass that presents the round.
  void TestFromHere() {
    editor().menuOpen = true;
    editor().menuCursor = static_cast<int>(sr::EditorEntry::TestHere);
    Pass(true);
    while (game.practice.catchingUp()) Pass();
    takeOverX = game.round.worldX;
    Pass();
  }
  void BackToEditor() {
    kit.RequestPause();
    Pass();
    Pass();  // Enter let go
  }
  void AwaitFinder() {
    while (!editor().routeCheck->Answer())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  kit::HeadlessKit kit;
  sr::Game game;
  float takeOverX = 0.0f;  // where the player took over in the last test

 private:
  std::string folder_;
  std::unique_ptr<sr::SessionRecorder> recorder_;
};

constexpr int kLongColumns = 1000;

void Report(benchmark::State& state, EditorGame& g) {
  state.counters["start_column"] = static_cast<double>(g.takeOverX) / sr::kCellSize + 1;
  state.counters["unseen_passes"] = static_cast<double>(g.game.practice.point.pass);
}

void TimeTestFromHere(benchmark::State& state, EditorGame& g) {
  const Clock::time_point start = Clock::now();
  g.TestFromHere();
  state.SetIterationTime(Seconds(Clock::now() - start));
  // Past the goal's column the nearest point is a pass before the win: the
  // first picture may be GAME CLEAR's.
  if (g.game.scene == sr::Scene::Menu) state.SkipWithError("the test round did not start");
}

void BM_TestFromHereFarthestColumnFinderDone(benchmark::State& state) {
  EditorGame g(LongStage(kLongColumns));
  const Clock::time_point opened = Clock::now();
  g.AwaitFinder();
  state.counters["finder_answer_s"] = Seconds(Clock::now() - opened);
  g.editor().edit.PlaceCursor(sr::kGrassRow, kLongColumns - 1);
  g.Pass();
  for (auto _ : state) {
    TimeTestFromHere(state, g);
    Report(state, g);
    g.BackToEditor();
  }
}
BENCHMARK(BM_TestFromHereFarthestColumnFinderDone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_TestFromHereFarthestColumnNoTimeAtAll(benchmark::State& state) {
  const sr::Stage stage = LongStage(kLongColumns);
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<EditorGame>(stage);
    g->editor().edit.PlaceCursor(sr::kGrassRow, kLongColumns - 1);
    state.ResumeTiming();
    TimeTestFromHere(state, *g);
    Report(state, *g);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TestFromHereFarthestColumnNoTimeAtAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A spike painted ten columns before the cursor, tested in the next pass.
void BM_TestFromHereRightAfterAnEdit(benchmark::State& state) {
  EditorGame g(LongStage(kLongColumns));
  g.AwaitFinder();
  int row = 0;
  for (auto _ : state) {
    g.editor().edit.Paint(row, kLongColumns - 11, sr::Spike);
    g.editor().edit.PlaceCursor(sr::kGrassRow, kLongColumns - 1);
    g.Pass();
    TimeTestFromHere(state, g);
    Report(state, g);
    g.BackToEditor();
    row = (row + 1) % 4;
  }
  const Clock::time_point edited = Clock::now();
  g.AwaitFinder();
  state.counters["finder_takes_up_edit_s"] = Seconds(Clock::now() - edited);
}
BENCHMARK(BM_TestFromHereRightAfterAnEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

constexpr auto kFrame = std::chrono::microseconds(16667);

// Editor passes at 60 Hz from the editor's opening until the finder has
// answered (or, without one, for as many passes as with one); with
// `editing`, a cell painted every 20 passes for the first three seconds,
// each sending the finder back to it. Late: how long after its frame began
// a pass ended; work: how long the pass itself took.
void RunEditorFrames(benchmark::State& state, bool finder, bool editing) {
  constexpr int kEditEvery = 20;
  constexpr int kEditPasses = 180;
  for (auto _ : state) {
    EditorGame g(LongStage(300));
    if (!finder) g.editor().routeCheck.reset();
    const Clock::time_point opened = Clock::now();
    Clock::time_point lastEdit = opened;
    Clock::duration latest{};
    Clock::duration longest{};
    Clock::duration total{};
    int over1ms = 0;
    int passes = 0;
    for (;; ++passes) {
      const Clock::time_point due = opened + kFrame * passes;
      std::this_thread::sleep_until(due);
      const Clock::time_point start = Clock::now();
      if (editing && passes > 0 && passes <= kEditPasses && passes % kEditEvery == 0) {
        const int edit = passes / kEditEvery;
        g.editor().edit.Paint(edit % 4, 150 + 10 * edit, sr::Spike);
        lastEdit = start;
      }
      g.Pass();
      const Clock::time_point end = Clock::now();
      latest = std::max(latest, end - due);
      longest = std::max(longest, end - start);
      total += end - due;
      if (end - due > std::chrono::milliseconds(1)) ++over1ms;
      if (finder ? g.editor().routeCheck->Answer().has_value() : passes == 600) break;
    }
    const Clock::time_point done = Clock::now();
    state.SetIterationTime(Seconds(done - opened));
    if (editing) state.counters["answer_after_last_edit_s"] = Seconds(done - lastEdit);
    state.counters["late_ms_max"] = Seconds(latest) * 1000;
    state.counters["late_ms_mean"] = Seconds(total) * 1000 / (passes + 1);
    state.counters["work_ms_max"] = Seconds(longest) * 1000;
    state.counters["passes_late_over_1ms"] = over1ms;
    state.counters["passes"] = passes + 1;
  }
}

void BM_EditorPassesWhileFinderSearches300(benchmark::State& state) {
  RunEditorFrames(state, true, false);
}
BENCHMARK(BM_EditorPassesWhileFinderSearches300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_EditorPassesWhileFinderSearches300Editing(benchmark::State& state) {
  RunEditorFrames(state, true, true);
}
BENCHMARK(BM_EditorPassesWhileFinderSearches300Editing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EditorPassesWithoutFinder300(benchmark::State& state) {
  RunEditorFrames(state, false, false);
}
BENCHMARK(BM_EditorPassesWithoutFinder300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
