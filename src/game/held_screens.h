// The menus that hold the game still: the pause menu over a round, the
// options (from the title menu or the pause menu) and the first start's
// language choice. While one is shown no pass of the game runs and the
// game's input record stands still, so a session record holds none of it;
// what such a menu does to the game it does through a game key in the next
// pass (the pause menu's restart presses retry).
#pragma once

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

// Called in every pass after the kit's messages, before anything is drawn:
// true when the pass belongs to a held menu (the loop then runs no screen).
// The pause key pauses in play only; the options key opens the options from
// the title menu only.
bool RunHeldScreens(kit::Kit& kit, Game& game, const kit::Requests& requests);

// Back to the title menu as when the program starts: scene, menu, round and
// input record afresh; the images stay loaded.
void FreshStart(Game& game);

// Starts afresh on the built-in stage when a round on another ended on the
// title (Game::leaveStage); the menu keys still held read as up there.
void LeaveChosenStage(Game& game);

// The player's choices as the game shows them: language, timer, speed and
// hold on loss.
void TakeChoices(Game& game);

}  // namespace sr
