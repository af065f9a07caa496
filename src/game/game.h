// The program-wide state, in one record owned by whoever runs the game (the
// entry point, the replay tool, a test), so that each can start afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/loss_hold_state.h"
#include "game/motion_state.h"
#include "game/music_asked.h"
#include "game/play_history.h"
#include "game/practice.h"
#include "game/round_companion.h"
#include "game/stage_editor.h"
#include "game/stage_workshop.h"
#include "screens/controls_screen.h"
#include "screens/language_choice.h"
#include "screens/options_screen.h"
#include "screens/pause_menu.h"
#include "screens/practice_menu.h"
#include "screens/stage_select.h"
#include "screens/title_menu.h"
#include "settings/game_settings.h"
#include "settings/language.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/player_choices.h"
#include "shared/scene.h"
#include "stage/play_pass.h"
#include "stage/round_state.h"
#include "stage/shipped_stage.h"
#include "stage/stage.h"

namespace sr {

// The stages the stage select offers, in its order, and for each what its
// row says and what races beside a round on it.
struct StageChoices {
  std::vector<const Stage*> stages;
  std::vector<StageRow> rows;
  // The ghost of each stage's best run; null where there is none or the
  // ghost is off.
  std::vector<RoundCompanion*> ghosts;
  // The points "Practice from" offers on each stage.
  std::vector<const PracticeOffer*> practice;
};

// What the player chose to see beside the game; none of it changes play.
struct Extras {
  // The game's settings as the player chose them (settings/game_setting_rows.h):
  // the language every text is drawn in, the timer, the keys held shown in a
  // corner, the game speed the window paces the passes by, the hold on loss.
  GameSettings settings;
  // The best run's time in play passes, when one is kept.
  std::optional<std::uint64_t> bestTime;
  // The session is being recorded, so that a faster run becomes the best.
  bool recording = false;
  // Runs beside the round (the best run raced in lock-step); null when off.
  RoundCompanion* companion = nullptr;
  // What the options screens change; null where there are none to change
  // (watching a record): the options key then does nothing.
  PlayerChoices* choices = nullptr;
  // Ask for the language before the title: the first start of the game.
  bool chooseLanguage = false;
  // A record is being watched: nothing the pause menu offers may press a key
  // the record does not hold, so its restart does nothing.
  bool watching = false;
  // The points "Practice from" offers; null or empty where there are none
  // (watching a record, the replay tool): the menus then leave it out.
  const PracticeOffer* practice = nullptr;
  // The stages the stage select offers; null or empty where there is none
  // (watching a record, the replay tool): the stages key then does nothing.
  const StageChoices* stages = nullptr;
  // Keeps the stages the editor saves; null where stages cannot be saved:
  // the stage select then offers no editor.
  StageWorkshop* workshop = nullptr;
  // The platform asks for less motion (a page's prefers-reduced-motion):
  // motion, when the player turns it on, then draws no flash.
  bool reducedMotion = false;
  // What the player has done on each stage, read from the records and kept
  // up as rounds end: the GAME OVER bar and the stage select's line. Null
  // where there is none (the replay tool, a watch): neither is drawn then.
  HistoryBook* history = nullptr;
};

// Which screen holds the game still.
enum class HeldMenu { None, Pause, Options, Controls, Language, Practice, Stages, Editor };

// The menus that hold the game, and where each was left.
struct HeldScreens {
  HeldMenu shown = HeldMenu::None;
  // The options were opened from the pause menu, and go back to it.
  bool optionsFromPause = false;
  // "Practice from" was opened from the pause menu (else from the options).
  bool practiceFromPause = false;
  PauseMenu pause;
  OptionsScreen options;
  ControlsScreen controls;
  LanguageChoice language;
  PracticeMenu practice;
  StageSelect stages;
  // Shared, not copied: the game is copied every pass (for its sounds).
  std::shared_ptr<StageEditor> editor;
};

struct Game {
  // The stage every round is played on; whoever runs the game owns it.
  const Stage* stage = &ShippedStage();
  Scene scene = Scene::Menu;
  Input input;
  TitleMenu menu;
  Images images;
  RoundState round;
  // What the round's pass did in the pass just run; all quiet when that pass
  // ran no play block (the sound effects read it).
  PlayPassResult playPass;
  // The loop holds the game still: no pass of it runs while a menu is over
  // it (the pause menu, the options, the first start's language choice).
  bool paused = false;
  HeldScreens held;
  // The keys as the held menus read them. The game's own record stands
  // still while paused, so that a session record replays exactly as it was
  // played.
  Input pauseInput;
  // Menu keys pressed in a held menu and still down when it closed: the game
  // reads them as up until they are let go, so the Enter that chose "back"
  // chooses nothing on the title menu (game/held_screens.cpp).
  kit::KeySet ignoredKeys{};
  // The pause menu's "restart round": the next pass of the game presses
  // retry, which a record holds like any key.
  bool retryNext = false;
  // A stage chosen in the stage select: the next pass presses Enter on the
  // title menu, which starts the round and which a record holds like any
  // key.
  bool startNext = false;
  // The stage in play was chosen for its rounds alone (in the stage select,
  // or on the command line): back on the title, "Start" plays the built-in
  // stage. A game given its stage by whoever runs it (the replay tool, the
  // record maker) plays that stage throughout.
  bool stageChosen = false;
  // Back on the title from a chosen stage: the next pass starts afresh on
  // the built-in stage, in a record of its own, so that each record is
  // played on one stage.
  bool leaveStage = false;
  // How many times the player went back to the title from a pause: each
  // starts a new session.
  std::uint64_t freshStarts = 0;
  // Play passes of the round under way, the one that ended it included: its
  // time is this / 60 seconds.
  std::uint64_t roundPasses = 0;
  // The slowest game speed any pass of that round was played at, in percent.
  int roundSpeed = 100;
  // The window holding a lost round's last picture (game/loss_hold.h).
  LossHold lossHold;
  // What motion draws from (game/motion.h).
  MotionState motion;
  // The session since the last fresh start is kept in no record: a test
  // of the stage being made from part of the way in.
  bool offTheRecord = false;
  // The practice under way: its route's passes up to its point run unseen,
  // after choosing it and after each retry.
  PracticeRun practice;
  // The last lost round's bar, made as it was lost (game/play_history.h);
  // null when the game keeps no history. Shared, not copied: the game is
  // copied every pass.
  std::shared_ptr<const LossBarPicture> lossBar;
  // What the music was last asked to do (game/music_cues.h).
  MusicAsked music = MusicAsked::Nothing;
  Extras extras;
};

// The language and the bindings the screens word their texts with.
inline Wording WordingOf(const Game& game) {
  Wording words;
  words.language = game.extras.settings.language;
  if (game.extras.choices != nullptr) words.names = &game.extras.choices->Names();
  return words;
}

}  // namespace sr
