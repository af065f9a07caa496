#include "game/pointer_menus.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/editor_pointer.h"

namespace sr {
namespace {

// A row reaches this far above and below its label's middle.
constexpr int kRowReach = 18;
// Left of the labels the marker sits; right of them a value may.
constexpr int kMarkerReach = 32;
constexpr int kValueReach = 600;

std::vector<EntrySpot> entriesDrawn;
EntryListener chainedListener = nullptr;

void KeepEntry(const EntrySpot& spot) {
  constexpr std::size_t kMaxEntries = 64;
  if (entriesDrawn.size() < kMaxEntries) entriesDrawn.push_back(spot);
  if (chainedListener != nullptr) chainedListener(spot);
}

void Tap(kit::Kit& kit, const std::vector<kit::Key>& keys) {
  if (!keys.empty()) kit.TapKeys(keys.data(), keys.size());
}

}  // namespace

void WatchEntriesForPointer() {
  const EntryListener before = ListenToEntries(&KeepEntry);
  if (before != &KeepEntry) chainedListener = before;
}

std::vector<EntrySpot> TakeEntriesShown() {
  std::vector<EntrySpot> shown;
  shown.swap(entriesDrawn);
  return shown;
}

std::vector<kit::Key> KeysToChoose(const std::vector<EntrySpot>& entries, int x, int y) {
  if (entries.empty()) return {};
  int left = std::numeric_limits<int>::max(), right = 0;
  int best = -1, bestDistance = std::numeric_limits<int>::max(), lit = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EntrySpot& entry = entries[i];
    left = std::min(left, entry.x);
    right = std::max(right, entry.x + entry.width);
    // Twice the distance from the label's middle, in whole pixels.
    const int distance = std::abs(2 * y - (2 * entry.y + entry.height));
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
    if (entry.lit) lit = static_cast<int>(i);
  }
  const bool inRow = bestDistance <= 2 * kRowReach && x >= left - kMarkerReach &&
                     x <= std::max(right + kMarkerReach, kValueReach);
  if (!inRow) return {};
  const int steps = lit < 0 ? 0 : best - lit;
  std::vector<kit::Key> keys(static_cast<std::size_t>(std::abs(steps)),
                             steps > 0 ? kit::Key::Down : kit::Key::Up);
  keys.push_back(kit::Key::Enter);
  return keys;
}

void ChooseByPointer(kit::Kit& kit, const Game& game, const std::vector<EntrySpot>& shown,
                     const kit::Pointer& pointer) {
  const auto left = kit::Index(kit::PointerButton::Left);
  const auto right = kit::Index(kit::PointerButton::Right);
  // The screens of the game itself, where no menu holds it.
  const bool instructions = !game.paused && game.scene == Scene::HowToPlay;
  const bool roundOver =
      !game.paused && (game.scene == Scene::GameOver || game.scene == Scene::Cleared);
  if (pointer.pressed[right] && (!shown.empty() || instructions)) {
    Tap(kit, {kit::Key::Backspace});
    return;
  }
  if (!pointer.pressed[left]) return;
  if (roundOver) {
    Tap(kit, {kit::Key::Enter});
  } else if (instructions) {
    Tap(kit, {kit::Key::Backspace});
  } else {
    Tap(kit, KeysToChoose(shown, pointer.pressX[left], pointer.pressY[left]));
  }
}

void ActOnPointer(kit::Kit& kit, Game& game) {
  const kit::Pointer pointer = kit.TakePointer();
  std::vector<EntrySpot> shown = TakeEntriesShown();
  // Only the title among the game's own screens has entries: those a pass
  // noted before it left the title for another are not on the picture.
  if (!game.paused && game.scene != Scene::Menu) shown.clear();
  StageEditor* editor = game.held.editor.get();
  if (game.paused && game.held.shown == HeldMenu::Editor && editor != nullptr && !editor->testing) {
    const bool menuWasOpen = editor->menuOpen;
    RunEditorPointer(*editor, pointer);
    // Its menu's entries are chosen as every menu's, while it stays open.
    if (!menuWasOpen || !editor->menuOpen) return;
  }
  ChooseByPointer(kit, game, shown, pointer);
}

}  // namespace sr
