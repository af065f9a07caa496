/*
 * Plays a key script through the frame loop, either as keys held on the recording kit or as input
 * on a virtual pad. Before a pass an observer applies the mask whose index is the number of trace
 * lines so far; afterwards Record adds a line, which moves on to the next mask. The script needs
 * at least one pass, since the first mask is read before the length is compared.
 */
#include "tests/support/pad_script_play.h"

#include <SDL2/SDL.h>

#include "game/trace_line.h"
#include "record/script_cursor.h"
#include "tests/support/pad_window_steps.h"

namespace padtest {
namespace {

// A key's bit is its position in kScriptKeys, so mask and list must keep the same order. A key not
// in the list counts as not held.
bool Holds(sr::KeyMask keys, kit::Key key) {
  for (std::size_t bit = 0; bit < sr::kScriptKeys.size(); ++bit) {
    if (sr::kScriptKeys[bit].key == key) return (keys >> bit) & 1u;
  }
  return false;
}

}  // namespace

std::vector<sr::KeyMask> PassesOf(const sr::ParsedScript& script) {
  std::vector<sr::KeyMask> passes;
  for (sr::ScriptCursor cursor(script.lines); cursor.HasPass(); cursor.Advance()) {
    passes.push_back(cursor.mask());
  }
  return passes;
}

void Run::Record(const sr::Game& game) {
  std::string line;
  sr::AppendTraceLine(line, trace.size() + 1, game);
  trace.push_back(line);
  // The new line is already in, so this is the same number, counted from 1, that the line carries.
  // Later passes leave the first value.
  if (game.scene == sr::Scene::Cleared && !clearedAt) clearedAt = trace.size();
}

void KeyScriptObserver::BeforePass(sr::Game&) {
  kit_.ReleaseAllKeys();
  for (const sr::ScriptKey& key : sr::kScriptKeys) {
    if (Holds(passes_[run.trace.size()], key.key)) kit_.SetKey(key.key, true);
  }
}

bool KeyScriptObserver::AfterPass(const sr::Game& game) {
  run.Record(game);
  return run.trace.size() < passes_.size();
}

void PadScriptObserver::BeforePass(sr::Game&) {
  if (!pad_) pad_.emplace(VirtualPad::Controller());
  if (!started_) {
    started_ = pad_->attached() && WindowHasFocus() && KitOpened(*pad_);
    if (!started_) return;
  }
  // Every control is set in each pass, so one the script no longer holds is released.
  const sr::KeyMask keys = passes_[run.trace.size()];
  pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Holds(keys, kit::Key::Left));
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTX, Holds(keys, kit::Key::Right) ? 32767 : 0);
  pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, Holds(keys, kit::Key::Up));
  pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Holds(keys, kit::Key::Down));
  pad_->Button(SDL_CONTROLLER_BUTTON_A, Holds(keys, kit::Key::Space));
  pad_->Button(SDL_CONTROLLER_BUTTON_START, Holds(keys, kit::Key::Enter));
  pad_->Button(SDL_CONTROLLER_BUTTON_B, Holds(keys, kit::Key::Backspace));
}

bool PadScriptObserver::AfterPass(const sr::Game& game) {
  // Nothing is recorded while waiting, so the script stays at its first mask. The 600th waiting
  // pass ends the loop.
  if (!started_) return ++waited_ < kMaxWait;
  run.Record(game);
  return run.trace.size() < passes_.size();
}

void PassObservers::BeforePass(sr::Game& game) {
  for (sr::PassObserver* observer : observers_) observer->BeforePass(game);
}

// Once false this stays false. AfterPass has to stand left of the &&, or a false goOn would skip
// the call.
bool PassObservers::AfterPass(const sr::Game& game) {
  bool goOn = true;
  // Every observer sees the pass, also after one has had enough.
  for (sr::PassObserver* observer : observers_) goOn = observer->AfterPass(game) && goOn;
  return goOn;
}

}  // namespace padtest
