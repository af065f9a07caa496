#include "game/held_screens.h"

#include <string>
#include <utility>
#include <vector>

#include "game/editor_trial.h"
#include "game/motion.h"
#include "game/run_time.h"
#include "shared/texts.h"
#include "stage/scrolling.h"
#include "stage/stage_draw.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

// The round as it stood, for the pause menu to sit over once the options
// covered the last picture.
void DrawHeldRound(kit::Kit& kit, const Game& game) {
  kit.ClearBackBuffer();
  DrawStage(kit, *game.stage, game.round.scrollX, game.images);
  DrawHeroAsShown(kit, game, game.round);
  DrawTimerCorner(kit, game);
}

// The keys the menus choose, leave and move with. Pressed in a menu and
// still down when it closes, they read as up in the game until let go;
// walking keys held ready through a pause walk at once. The pause key acts
// before them: one pressed in the very pass that the pause key resumes was
// no choice in the menu, and counts in the round from the next pass.
constexpr Key kMenuKeys[] = {Key::Up, Key::Down, Key::Space, Key::Enter, Key::Backspace};

bool PracticeOffered(const Game& game) {
  return game.extras.practice != nullptr && !game.extras.practice->empty();
}

std::vector<PracticeSpot> PracticeSpots(const Game& game) {
  std::vector<PracticeSpot> spots;
  for (const PracticePoint& point : *game.extras.practice) spots.push_back(point.spot);
  return spots;
}

bool StagesOffered(const Game& game) {
  return game.extras.stages != nullptr && !game.extras.stages->stages.empty();
}

// The best time, the ghost and the practice points of the stage in play,
// when the stage select knows it.
void TakeStageExtras(Game& game) {
  if (!StagesOffered(game)) return;
  const StageChoices& choices = *game.extras.stages;
  for (std::size_t i = 0; i < choices.stages.size(); ++i) {
    if (choices.stages[i] != game.stage) continue;
    if (i < choices.rows.size()) game.extras.bestTime = choices.rows[i].bestPasses;
    if (i < choices.ghosts.size()) game.extras.companion = choices.ghosts[i];
    if (i < choices.practice.size()) game.extras.practice = choices.practice[i];
  }
}

OptionsScreen FreshOptions(const Game& game) {
  OptionsScreen options;
  options.practice = PracticeOffered(game);
  return options;
}

// freshKeysUnused: the menu was left by the pause key, acting on no key
// that went down in this pass.
void Show(Game& game, HeldMenu screen, bool freshKeysUnused = false) {
  if (game.paused && screen == HeldMenu::None) {
    game.ignoredKeys = {};
    for (const Key key : kMenuKeys) {
      const std::size_t at = kit::Index(key);
      const bool unused = freshKeysUnused && Pressed(game.pauseInput, key);
      game.ignoredKeys[at] = game.pauseInput.keyState[at] && !game.input.keyState[at] && !unused;
    }
  }
  game.held.shown = screen;
  game.paused = screen != HeldMenu::None;
}

// Opens a held menu when the pass asks for one; false when the game goes on.
bool Open(kit::Kit& kit, Game& game, const kit::Requests& requests) {
  HeldMenu screen = HeldMenu::None;
  if (game.extras.chooseLanguage) {
    game.extras.chooseLanguage = false;
    screen = HeldMenu::Language;
  } else if ((requests.pause || requests.hidden) && game.scene == Scene::Playing) {
    screen = HeldMenu::Pause;
    game.held.pause = PauseMenu{};
    game.held.pause.practice = PracticeOffered(game);
  } else if (requests.stages && game.scene == Scene::Menu && StagesOffered(game)) {
    screen = HeldMenu::Stages;
    game.held.stages.top = 0;
    game.held.stages.editor = game.extras.workshop != nullptr;
    game.held.stages.opening = false;
    game.held.stages.note.clear();
  } else if (requests.options && game.scene == Scene::Menu && game.extras.choices != nullptr) {
    screen = HeldMenu::Options;
    game.held.options = FreshOptions(game);
    game.held.optionsFromPause = false;
  }
  if (screen == HeldMenu::None) return false;
  // Starts from the game's keys, so that a key already held is no fresh
  // press; the opening pass itself acts on nothing (a pad's Start both
  // pauses and confirms). The first start's question, asked before any
  // key, takes its answer from the first pass on.
  game.pauseInput = game.input;
  if (screen != HeldMenu::Language) UpdateKeyHold(kit, game.pauseInput);
  Show(game, screen);
  if (screen != HeldMenu::Pause) kit.ClearBackBuffer();
  return true;
}

// A fresh start from a held menu: the menu keys still down when it closes
// read as up on the title until let go, so the Enter that chose "Title"
// does not choose again there.
void FreshStartFromMenu(Game& game) {
  kit::KeySet held{};
  for (const Key key : kMenuKeys) {
    held[kit::Index(key)] = game.pauseInput.keyState[kit::Index(key)];
  }
  FreshStart(game);
  game.ignoredKeys = held;
}

void RunPause(kit::Kit& kit, Game& game, const MenuKeys& keys, bool pauseKey) {
  switch (RunPauseMenu(kit, keys, pauseKey, game.held.pause, WordingOf(game))) {
    case PauseChoice::None:
      break;
    case PauseChoice::Resume:
      Show(game, HeldMenu::None, pauseKey);  // the round goes on from the next pass
      break;
    case PauseChoice::Restart:
      if (game.extras.watching) break;
      Show(game, HeldMenu::None);
      game.retryNext = true;
      break;
    case PauseChoice::Options:
      if (game.extras.choices == nullptr) break;
      Show(game, HeldMenu::Options);
      game.held.options = FreshOptions(game);
      game.held.optionsFromPause = true;
      break;
    case PauseChoice::Title:
      FreshStartFromMenu(game);
      break;
    case PauseChoice::Practice:
      if (!PracticeOffered(game)) break;
      Show(game, HeldMenu::Practice);
      game.held.practice = PracticeMenu{};
      game.held.practiceFromPause = true;
      break;
  }
}

void RunOptionsScreen(Game& game, OptionsOutcome outcome) {
  switch (outcome) {
    case OptionsOutcome::Stay:
      break;
    case OptionsOutcome::Changed:
      TakeChoices(game);
      break;
    case OptionsOutcome::Controls:
      Show(game, HeldMenu::Controls);
      game.held.controls = ControlsScreen{};
      break;
    case OptionsOutcome::Back:
      if (!game.held.optionsFromPause) {
        Show(game, HeldMenu::None);  // the title menu comes back from the next pass
        break;
      }
      Show(game, HeldMenu::Pause);
      break;
    case OptionsOutcome::Practice:
      Show(game, HeldMenu::Practice);
      game.held.practice = PracticeMenu{};
      game.held.practiceFromPause = false;
      break;
  }
}

// A practice starts as a fresh start does, so the session's record ends
// here; the loop then runs the route up to the point before the next
// picture. Menu keys still held read as up in the game until let go.
void StartPractice(Game& game, const PracticePoint& point) {
  const Stage* const stage = game.stage;  // the points are this stage's
  const bool chosen = game.stageChosen;
  FreshStartFromMenu(game);
  game.stage = stage;
  game.stageChosen = chosen;
  TakeStageExtras(game);
  game.practice.point = point;
}

void RunPractice(Game& game, const PracticeMenuOutcome& outcome) {
  if (outcome.back) {
    Show(game, game.held.practiceFromPause ? HeldMenu::Pause : HeldMenu::Options);
  } else if (outcome.chosen) {
    const PracticePoint point = (*game.extras.practice)[*outcome.chosen];
    StartPractice(game, point);
  }
}

// The stage select's line of the stage under its cursor, from the history
// the game keeps; none where it keeps none.
StageTallies TalliesOf(const Game& game) {
  const HistoryBook* const book = game.extras.history;
  if (book == nullptr) return {};
  const StageChoices* const choices = game.extras.stages;
  return [book, choices](std::size_t row) -> std::optional<StageTally> {
    if (!book->RecordsRead()) return std::nullopt;
    const ShelfStage* const entry = KnownStages().EntryOf(*choices->stages[row]);
    if (entry == nullptr) return StageTally{};
    const StageHistory history = book->Of(entry->hash);
    return StageTally{history.attempts, history.clears};
  };
}

// A stage starts as a fresh start does, so the session's record ends here;
// the next pass starts the round on it from the title, in a record that
// names the stage.
void StartStage(Game& game, const Stage& stage) {
  FreshStartFromMenu(game);
  game.stage = &stage;
  game.stageChosen = !IsBuiltInStage(stage);
  game.startNext = true;
  TakeStageExtras(game);
}

// A shipped stage is edited as a new stage of the player's: saving never
// writes over the game's own files.
void OpenStageEditor(Game& game, Stage stage, std::string file) {
  game.held.editor = std::make_shared<StageEditor>(OpenEditor(std::move(stage), std::move(file)));
  Show(game, HeldMenu::Editor);
}

// "Open a stage...": the shared stage files there are, or a line saying
// there are none.
void ListSharedStages(Game& game) {
  StageSelect& menu = game.held.stages;
  menu.files = game.extras.workshop->SharedStageFiles();
  if (menu.files.empty()) {
    menu.note = Text(game.extras.settings.language, TextId::StagesNoShared,
                     {game.extras.workshop->SharedStageFolderNames()});
    return;
  }
  menu.opening = true;
  menu.fileCursor = 0;
  menu.fileTop = 0;
  menu.note.clear();
}

// Installs the chosen file's stage once its record wins on it; the list
// then lights the stage, or says in one line why nothing was installed.
void OpenSharedStage(Game& game, std::size_t file) {
  StageSelect& menu = game.held.stages;
  const Language lang = game.extras.settings.language;
  const SavedStage imported = game.extras.workshop->Import(menu.files[file]);
  if (!imported.error.empty()) {
    menu.note = Text(lang, TextId::StagesNotInstalled, {imported.error});
    return;
  }
  menu.opening = false;
  menu.note = Text(lang, imported.already ? TextId::StagesAlreadyHere : TextId::StagesInstalled,
                   {imported.name});
  const std::vector<const Stage*>& stages = game.extras.stages->stages;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (stages[i] == imported.stage) menu.cursor = static_cast<int>(i);
  }
}

void RunStages(Game& game, const StageSelectOutcome& outcome) {
  if (outcome.openShared) {
    ListSharedStages(game);
  } else if (outcome.openedFile) {
    OpenSharedStage(game, *outcome.openedFile);
  } else if (outcome.back) {
    Show(game, HeldMenu::None);  // the title menu comes back from the next pass
  } else if (outcome.chosen) {
    StartStage(game, *game.extras.stages->stages[*outcome.chosen]);
  } else if (outcome.newStage) {
    OpenStageEditor(game, NewStage(kNewStageColumns), "");
  } else if (outcome.edit) {
    const Stage& stage = *game.extras.stages->stages[*outcome.edit];
    const ShelfStage* entry = KnownStages().EntryOf(stage);
    const bool mine = entry != nullptr && !entry->shipped;
    OpenStageEditor(game, stage, mine ? entry->file : "");
  }
}

void SaveEditedStage(Game& game, SaveAs how) {
  StageEditor& editor = *game.held.editor;
  const Language lang = game.extras.settings.language;
  const SavedStage saved = game.extras.workshop->Save(editor.edit.stage(), editor.file, how);
  if (saved.clash) {
    editor.clash = saved.name;
    editor.clashCursor = 0;
    return;
  }
  editor.menuOpen = false;
  if (!saved.error.empty()) {
    editor.note = Text(lang, TextId::EditorNotSaved, {saved.error});
    return;
  }
  editor.file = saved.file;
  editor.edit.MarkSaved();
  editor.note = Text(lang, TextId::EditorSaved, {saved.name});
}

// Plays the stage as it stands from the cursor's column: a fresh start
// whose practice route runs unseen up to there, on a copy of the stage
// that stays put while the round lasts. The route is the one to the
// farthest state the route finder knows, played on this very stage: its
// passes up to the column are a real run's, even where the finder has not
// yet taken up the last edit.
void StartTrial(Game& game) {
  StageEditor& editor = *game.held.editor;
  const Language lang = game.extras.settings.language;
  editor.tested = editor.edit.stage();
  const std::shared_ptr<const RouteProgress> known =
      editor.routeCheck ? editor.routeCheck->Progress() : nullptr;
  const TrialStart start = TrialStartOnRoute(editor.tested, editor.edit.cursorColumn(),
                                             known ? known->leader : std::vector<RouteChoice>{});
  editor.trialRoute = start.route;
  const std::string from = std::to_string(start.column + 1);
  const std::string wanted = std::to_string(editor.edit.cursorColumn() + 1);
  // Short of the column, the finder may yet find a run there.
  const bool searched = known && known->answer && known->version == editor.routeCheck->version();
  editor.note = start.reached ? Text(lang, TextId::EditorTestFrom, {from})
                : searched    ? Text(lang, TextId::EditorTestNearest, {wanted, from})
                              : Text(lang, TextId::EditorTestSoFar, {wanted, from});
  const std::shared_ptr<StageEditor> keep = game.held.editor;
  FreshStartFromMenu(game);
  game.held.editor = keep;
  editor.testing = true;
  game.stage = &editor.tested;
  game.stageChosen = true;
  if (start.pass == kRouteRoundStart) {
    // From the start: a round as any other, whose record can prove that
    // its author won the stage.
    game.startNext = true;
    return;
  }
  // A test part of the way in is practice: no session record keeps it.
  game.offTheRecord = true;
  game.practice.point = {PracticeSpot{}, &editor.trialRoute, start.pass};
}

// Losing, clearing, the title or the pause key end a test: back to the
// editor as it was left.
bool EndTrial(kit::Kit& kit, Game& game, const kit::Requests& requests) {
  if (!game.held.editor || !game.held.editor->testing || game.paused) return false;
  // On the title before the round the route is still starting it.
  const bool over = game.scene == Scene::GameOver || game.scene == Scene::Cleared ||
                    (game.scene == Scene::Menu && !game.practice.active() && !game.startNext);
  if (!over && !requests.pause && !requests.hidden) return false;
  if (game.practice.catchingUp()) return false;
  const std::shared_ptr<StageEditor> editor = game.held.editor;
  if (game.scene == Scene::Cleared) {
    const Language lang = game.extras.settings.language;
    editor->note = std::string(Text(lang, TextId::GameClear));
    // The record of a round from the start was taken at its GAME CLEAR.
    editor->provenStage.reset();
    if (game.extras.workshop != nullptr && game.extras.workshop->AuthorCleared(editor->tested)) {
      editor->note += "  ";
      editor->note += Text(lang, TextId::AuthorCleared);
    }
  }
  LeaveChosenStage(game);
  game.held.editor = editor;
  editor->testing = false;
  game.pauseInput = game.input;
  UpdateKeyHold(kit, game.pauseInput);
  Show(game, HeldMenu::Editor);
  kit.ClearBackBuffer();
  return true;
}

// Writes the stage and its author's winning record as one shared file.
void ExportEditedStage(Game& game) {
  StageEditor& editor = *game.held.editor;
  const Language lang = game.extras.settings.language;
  if (!game.extras.workshop->AuthorCleared(editor.edit.stage())) {
    editor.note = std::string(Text(lang, TextId::EditorNotClearedYet));
    return;
  }
  const SavedStage exported = game.extras.workshop->Export(editor.edit.stage());
  editor.note = exported.error.empty() ? Text(lang, TextId::EditorExported, {exported.file})
                                       : Text(lang, TextId::EditorNotExported, {exported.error});
}

// Whether the stage as it stands is cleared by its author, asked again
// only once it changed.
void TakeAuthorProof(Game& game) {
  StageEditor& editor = *game.held.editor;
  if (game.extras.workshop == nullptr) return;
  if (editor.provenStage && *editor.provenStage == editor.edit.stage()) return;
  editor.provenStage = editor.edit.stage();
  editor.authorCleared = game.extras.workshop->AuthorCleared(editor.edit.stage());
}

void RunEditor(Game& game, EditorOutcome outcome) {
  switch (outcome) {
    case EditorOutcome::Stay:
      break;
    case EditorOutcome::Leave:
      game.held.editor->routeCheck.reset();  // the search stops with the editor
      Show(game, HeldMenu::Stages);
      break;
    case EditorOutcome::Save:
      SaveEditedStage(game, SaveAs::Named);
      break;
    case EditorOutcome::SaveReplacing:
      SaveEditedStage(game, SaveAs::Replacing);
      break;
    case EditorOutcome::SaveAsNew:
      SaveEditedStage(game, SaveAs::NewName);
      break;
    case EditorOutcome::TestHere:
      StartTrial(game);
      break;
    case EditorOutcome::Export:
      ExportEditedStage(game);
      break;
    case EditorOutcome::FindRoute: {
      StageEditor& editor = *game.held.editor;
      if (!editor.routeCheck) editor.routeCheck = std::make_shared<RouteCheck>(editor.edit.stage());
      editor.routeAsked = true;
      editor.note = std::string(Text(game.extras.settings.language, TextId::EditorSearching));
      break;
    }
  }
}

// The route finder's answer once it has one, when the player asked for it.
void TakeRouteAnswer(Game& game) {
  StageEditor& editor = *game.held.editor;
  if (!editor.routeAsked || !editor.routeCheck) return;
  const std::optional<RouteFound> found = editor.routeCheck->Answer();
  if (!found) return;
  editor.routeAsked = false;
  const Language lang = game.extras.settings.language;
  if (!found->route.empty()) {
    editor.note = Text(lang, TextId::EditorWinnable, {std::to_string(found->passes)});
  } else {
    const int column = static_cast<int>(found->farthestX) / kCellSize + 1;
    editor.note = Text(lang, TextId::EditorNoRoute, {std::to_string(column)});
  }
}

// The finder takes up this pass's edits, if any, from the next of its own.
void FollowEdits(StageEditor& editor) {
  if (!editor.routeCheck) return;
  editor.routeCheck->Follow(editor.edit.stage());
  editor.routeCheck->Tend();
}

void ChooseLanguage(Game& game, Language language) {
  if (game.extras.choices != nullptr) game.extras.choices->ChooseLanguage(language);
  game.extras.settings.language = language;
  ChangeMenuLanguage(game.menu, language);
  Show(game, HeldMenu::None);
}

// The shown menu drawn as it stands, acting on no key.
void DrawShown(kit::Kit& kit, Game& game) {
  switch (game.held.shown) {
    case HeldMenu::None:
      break;
    case HeldMenu::Pause:
      RunPauseMenu(kit, {}, false, game.held.pause, WordingOf(game));
      break;
    case HeldMenu::Options:
      RunOptions(kit, {}, false, game.held.options, *game.extras.choices);
      break;
    case HeldMenu::Controls:
      RunControls(kit, {}, false, game.held.controls, *game.extras.choices);
      break;
    case HeldMenu::Language:
      RunLanguageChoice(kit, {}, game.held.language);
      break;
    case HeldMenu::Practice:
      RunPracticeMenu(kit, {}, false, game.held.practice, PracticeSpots(game), WordingOf(game));
      break;
    case HeldMenu::Stages:
      RunStageSelect(kit, {}, false, game.held.stages, game.extras.stages->rows, WordingOf(game),
                     TalliesOf(game));
      break;
    case HeldMenu::Editor:
      TakeAuthorProof(game);
      DrawStageEditor(kit, *game.held.editor, game.images, WordingOf(game));
      break;
  }
}

// The menus sound as the title menu does: moving, choosing, going back.
// Left and Right change values in the options and the controls only.
void PlayMenuSounds(kit::Kit& kit, const MenuKeys& keys, bool backKey, HeldMenu before,
                    HeldMenu after) {
  const bool sideways =
      (keys.left || keys.right) && (before == HeldMenu::Options || before == HeldMenu::Controls);
  if (keys.up || keys.down) kit.PlaySound(kit::Sound::MenuMove);
  if (after != before && (backKey || keys.back)) {
    kit.PlaySound(kit::Sound::Back);
  } else if (keys.choose || sideways) {
    kit.PlaySound(kit::Sound::MenuChoose);
  }
}

}  // namespace

void FreshStart(Game& game) {
  game.scene = Scene::Menu;
  game.menu = BuildTitleMenu(game.extras.settings.language);
  game.round = RoundState{};
  // As at start-up, so that the new session's record replays exactly: a key
  // still held reads as pressed in the first pass of the menu.
  game.input = Input{};
  game.retryNext = false;
  game.startNext = false;
  game.leaveStage = false;
  // The title's "Start" plays the built-in stage once a chosen stage is
  // left; a stage the game was given stays.
  if (game.stageChosen) game.stage = &ShippedStage();
  game.stageChosen = false;
  TakeStageExtras(game);
  ++game.freshStarts;
  game.held.shown = HeldMenu::None;
  game.paused = false;
  game.ignoredKeys = {};
  game.practice = {};
  game.offTheRecord = false;
}

void LeaveChosenStage(Game& game) {
  kit::KeySet held{};
  for (const Key key : kMenuKeys) {
    held[kit::Index(key)] = game.input.keyState[kit::Index(key)];
  }
  FreshStart(game);
  game.ignoredKeys = held;
}

void TakeChoices(Game& game) {
  if (game.extras.choices == nullptr) return;
  const Choices choices = game.extras.choices->Current();
  // What the options screens change; the rest stays as the game started.
  for (const settings::SettingRow<GameSettings>& row : GameSettingsTable().rows()) {
    if (row.entry.option.place != 0)
      row.field.store(game.extras.settings, row.field.load(choices.game));
  }
  ChangeMenuLanguage(game.menu, game.extras.settings.language);
}

bool RunHeldScreens(kit::Kit& kit, Game& game, const kit::Requests& requests) {
  if (EndTrial(kit, game, requests)) {
    DrawShown(kit, game);
    return true;
  }
  if (!game.paused) {
    if (!Open(kit, game, requests)) return false;
    if (game.held.shown != HeldMenu::Language) {
      DrawShown(kit, game);
      return true;
    }
  }
  UpdateKeyHold(kit, game.pauseInput);
  const MenuKeys keys = MenuKeysOf(game.pauseInput);
  const HeldMenu before = game.held.shown;
  switch (before) {
    case HeldMenu::None:
      break;
    case HeldMenu::Pause:
      RunPause(kit, game, keys, requests.pause);
      break;
    case HeldMenu::Options:
      kit.ClearBackBuffer();
      RunOptionsScreen(game, RunOptions(kit, keys, requests.pause || requests.options,
                                        game.held.options, *game.extras.choices));
      break;
    case HeldMenu::Controls:
      kit.ClearBackBuffer();
      if (RunControls(kit, keys, requests.pause, game.held.controls, *game.extras.choices)) {
        Show(game, HeldMenu::Options);
      }
      break;
    case HeldMenu::Language:
      kit.ClearBackBuffer();
      if (const std::optional<Language> chosen = RunLanguageChoice(kit, keys, game.held.language)) {
        ChooseLanguage(game, *chosen);
      }
      break;
    case HeldMenu::Practice:
      kit.ClearBackBuffer();
      RunPractice(game, RunPracticeMenu(kit, keys, requests.pause, game.held.practice,
                                        PracticeSpots(game), WordingOf(game)));
      break;
    case HeldMenu::Stages:
      kit.ClearBackBuffer();
      RunStages(game, RunStageSelect(kit, keys, requests.pause || requests.stages, game.held.stages,
                                     game.extras.stages->rows, WordingOf(game), TalliesOf(game)));
      break;
    case HeldMenu::Editor:
      kit.ClearBackBuffer();
      TakeRouteAnswer(game);
      TakeAuthorProof(game);
      RunEditor(game, RunStageEditor(kit, game.pauseInput, requests.pause, requests.stages,
                                     *game.held.editor, game.images, WordingOf(game),
                                     kit.TakeTypedText()));
      FollowEdits(*game.held.editor);
      // The keyboard types only while the names are written.
      kit.SetTyping(game.held.shown == HeldMenu::Editor && game.held.editor &&
                    game.held.editor->naming);
      break;
  }
  PlayMenuSounds(kit, keys, requests.pause || requests.options || requests.stages, before,
                 game.held.shown);
  if (game.paused && game.held.shown != before) {
    // Back from the options the last picture is gone: the round is drawn
    // again as it stands, under the pause menu.
    if (game.held.shown == HeldMenu::Pause) {
      DrawHeldRound(kit, game);
    } else {
      kit.ClearBackBuffer();
    }
    DrawShown(kit, game);
  }
  return true;
}

}  // namespace sr
