// The mouse and taps on the menus. A click on a menu entry (title, stage
// select, options, pause menu, language choice, the editor's menu) moves the
// highlight there and chooses it with the very keys a player would press,
// Up or Down a step at a time and then Enter, tapped through the kit; so a
// record holds them as keys and replays exactly. A click goes on from GAME
// OVER and GAME CLEAR as Enter does, and leaves the instructions as
// Backspace does; the right button goes back (Backspace) wherever a menu is.
// Hovering moves nothing.
#pragma once

#include <vector>

#include "game/game.h"
#include "kit/kit.h"
#include "screens/entry_spots.h"

namespace sr {

// From now on, where the menu entries of each pass are drawn is kept for
// the next pass's pointer, beside any listener already there (the page's).
void WatchEntriesForPointer();

// The entries the pass just run drew, taken: the picture now on screen.
std::vector<EntrySpot> TakeEntriesShown();

// The keys that choose the entry under (x, y), in the order the entries
// were told: Up or Down from the lit one to it, then Enter. None when no
// entry's row is there. A row is its label's line and half the gap to the
// next, the marker and a value beside the label included.
std::vector<kit::Key> KeysToChoose(const std::vector<EntrySpot>& entries, int x, int y);

// Takes the pass's pointer from the kit and acts on what the last picture
// showed: the editor (game/editor_pointer.h), else the menus. Once a pass,
// after the kit's messages.
void ActOnPointer(kit::Kit& kit, Game& game);

// The pass's pointer on whatever menu the last picture showed: asks the kit
// to tap the keys that a click chooses with.
void ChooseByPointer(kit::Kit& kit, const Game& game, const std::vector<EntrySpot>& shown,
                     const kit::Pointer& pointer);

}  // namespace sr
