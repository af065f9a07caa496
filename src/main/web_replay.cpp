/*
 * Plays a key script through a whole game on the headless kit, gathers a trace line per pass in
 * memory, and for the page moves script and trace through files. An empty trace is the one sign of
 * failure between the two steps.
 */
#include "main/web_replay.h"

#include <fstream>
#include <iterator>

#include "game/frame_loop.h"
#include "game/trace_line.h"
#include "kit/headless/headless_kit.h"
#include "record/script_cursor.h"
#include "record/script_player.h"
#include "record/script_reader.h"
#include "screens/entry_spots.h"

namespace sr {
namespace {

class TraceLines final : public ScriptListener {
 public:
  bool AfterScriptPass(const Game& game, std::uint64_t pass) override {
    AppendTraceLine(trace_, pass, game);
    return true;
  }

  const std::string& trace() const { return trace_; }

 private:
  std::string trace_;
};

}  // namespace

std::string ReplayTrace(const std::string& scriptText) {
  StringSource source(scriptText);
  KeyScriptReader script(source);
  kit::HeadlessKit kit;
  TraceLines trace;
  ScriptCursor cursor(script);
  ScriptPlayer player(cursor, kit, &trace);
  Game game;
  // Its menus are drawn nowhere the player sees: no touch must find them.
  const EntryListener listener = ListenToEntries(nullptr);
  const bool played = RunGame(kit, game, &player) == 0;
  // The listener that was set before is put back on success and failure alike, ahead of the return
  // below.
  ListenToEntries(listener);
  if (!played || script.error()) return {};
  return trace.trace();
}

}  // namespace sr

int ScrollRunnerReplay(const char* scriptPath, const char* tracePath) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) return -1;
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string trace = sr::ReplayTrace(script);
  // Checked before the output is opened, so a failed replay leaves an earlier trace file as it
  // was.
  if (trace.empty()) return -1;
  std::ofstream out(tracePath, std::ios::binary | std::ios::trunc);
  out << trace;
  // Closed before the test, so that a failure to write out buffered bytes counts too.
  out.close();
  if (!out) return -1;
  int passes = 0;
  for (const char c : trace) passes += c == '\n' ? 1 : 0;
  return passes;
}
