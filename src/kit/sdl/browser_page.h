// The page around the game when it runs in a web browser: the player's
// folders kept in the browser's storage, the display's frames, and records
// dropped on the page. Built only for the browser.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/sdl/frame_pacer.h"

namespace kit::browser {

// Puts each folder in the browser's own storage (IndexedDB) and loads what
// earlier visits kept there; returns once it is loaded. False (and a line
// on standard error) when the storage cannot be used: the game then plays
// with files that last until the page closes.
bool MountPlayerFolders(const std::vector<std::string>& folders);

// Copies what changed in those folders into the storage, soon and in the
// background. Cheap to call often: copies that are asked for while one runs
// become one more.
void KeepPlayerFiles();

// Lets the page run until its next animation frame, the browser's refresh;
// returns the time on the kit's clock. Never returns while the page is
// hidden: the browser shows no frames then.
FramePacer::TimePoint AwaitAnimationFrame();

// The page in fullscreen or not, with the canvas (the game's window) filling
// it. Browsers allow fullscreen only just after a key or a click.
void SetPageFullscreen(bool on);
// Whether the page is in fullscreen now: the browser may end it itself (Esc).
bool PageFullscreen();

// The menu entries drawn in this pass, each in the picture's pixels (a
// touch on the page chooses the one under it), and the picture's place in
// the canvas. ShowMenuEntries, at each present, makes the entries noted
// since the last one the page's.
void NoteMenuEntry(int x, int y, int width, int height, bool lit);
void ShowMenuEntries();
void NotePicturePlace(int x, int y, int width, int height);

// The next change of an action a touch control holds (web/touch_controls.js):
// the action's number times two, plus one for down; -1 when none waits.
int TakeTouchChange();

// Whether the page was hidden since the last call.
bool TakePageHidden();

// Starts fetching the tunes (music/NAME.wav beside the page) into the
// page's files at music/NAME.wav, one after another in this order; a page
// that fetched them already offers them again. Never waits.
void FetchTunes(const std::vector<std::string>& names);
// The name of a tune fetched since the last call, once; "" when none.
std::string TakeArrivedTune();

// The page's prefers-reduced-motion media query asks for reduced motion.
bool ReducedMotionAsked();

// Files dropped on the page larger than this are refused before the page
// reads them into memory: no record is that large.
void LimitDroppedRecords(std::size_t maxBytes);
// A record the player dropped on the page waits to be watched.
bool RecordDropped();
// Its path in the page's files, once; "" when none waits.
std::string TakeDroppedRecord();

}  // namespace kit::browser
