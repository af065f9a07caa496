// Scroll Runner in a web browser: the player's folders come back from the
// browser's storage, then the game plays in the page's canvas. A record
// dropped on the page ends the game and is watched, as --watch does; the
// game then starts afresh, as it does after quitting from the title menu.
#include <string>
#include <vector>

#include "kit/sdl/browser_page.h"
#include "main/game_program.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "settings/settings_file.h"

int main() {
  kit::browser::MountPlayerFolders({settings::SettingsFolder(), sr::RecordsFolder()});
  kit::browser::LimitDroppedRecords(sr::kMaxRecordBytes);
  for (;;) {
    // A page may go fullscreen only when the player asks: F11 or the
    // page's button. The settings file keeps the choice as it is.
    // A game that cannot start has said why on the console; starting it
    // again at once would only hold the page.
    if (sr::RunGameProgram({"--window"}).status != 0) return 1;
    const std::string dropped = kit::browser::TakeDroppedRecord();
    if (!dropped.empty()) sr::RunGameProgram({"--watch", dropped});
  }
}
