// Scroll Runner in a web browser: the player's folders come back from the
// browser's storage, then the game plays in the page's canvas. A record
// dropped on the page ends the game and is watched, as --watch does; a
// shared stage dropped there is installed and played. The game then starts
// afresh, as it does after quitting from the title menu.
// The page learns where the menus' entries are, for touches to choose them.
#include <string>
#include <vector>

#include "kit/sdl/browser_page.h"
#include "main/game_program.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/shared_stage.h"
#include "screens/entry_spots.h"
#include "settings/settings_file.h"

int main() {
  // A touch on a menu entry chooses it (web/touch_controls.js).
  sr::ListenToEntries([](const sr::EntrySpot& spot) {
    kit::browser::NoteMenuEntry(spot.x, spot.y, spot.width, spot.height, spot.lit);
  });
  kit::browser::MountPlayerFolders(
      {settings::SettingsFolder(), sr::RecordsFolder(), sr::PlayerStagesFolder()});
  kit::browser::LimitDroppedRecords(sr::kMaxRecordBytes);
  for (;;) {
    // A page may go fullscreen only when the player asks: F11 or the
    // page's button. The settings file keeps the choice as it is.
    // A game that cannot start has said why on the console; starting it
    // again at once would only hold the page.
    if (sr::RunGameProgram({"--window"}).status != 0) return 1;
    const std::string dropped = kit::browser::TakeDroppedRecord();
    if (dropped.ends_with(sr::kSharedStageEnding)) {
      // Installed once its record wins on it, then played, as the command
      // line does; else the one line why, on the page.
      kit::browser::SayOnPage("");
      const sr::ProgramEnd end = sr::RunGameProgram({"--window", dropped});
      if (end.status != 0) kit::browser::SayOnPage(end.complaint);
    } else if (!dropped.empty()) {
      sr::RunGameProgram({"--watch", dropped});
    }
  }
}
