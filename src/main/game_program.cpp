#include "main/game_program.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "base/log_line.h"
#include "game/frame_loop.h"
#include "game/pointer_menus.h"
#include "kit/sdl/asset_paths.h"
#include "kit/sdl/sdl_kit.h"
#include "main/best_run_refresh.h"
#include "main/command_line.h"
#include "main/player_stage_workshop.h"
#include "main/records_chores.h"
#include "main/settings_choices.h"
#include "main/timer/speedrun_link.h"
#include "main/watch_program.h"
#include "record/best_run.h"
#include "record/ghost_run.h"
#include "record/practice/practice_offer.h"
#include "record/record_check.h"
#include "record/record_file.h"
#include "record/session_record.h"
#include "record/shared_stage.h"
#include "settings/confirm_fallback.h"
#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

// Besides every record that reached GAME CLEAR.
constexpr std::size_t kKeptRecords = 200;

// The timer and the ghost, as the settings ask; both need the best run.
std::unique_ptr<GhostRun> SetUpExtras(const GameSettings& settings,
                                      const std::optional<BestRun>& best, Game& game) {
  if (!(settings.timer || settings.ghost)) return nullptr;
  if (!best) return nullptr;
  game.extras.bestTime = best->round.time;
  if (!settings.ghost) return nullptr;
  auto ghost = std::make_unique<GhostRun>(best->roundKeys, best->round);
  game.extras.companion = ghost.get();
  return ghost;
}

// The best time for a timer switched on in the options, looked up the first
// time it is needed; the game shows the language and the timer itself
// (game/held_screens.h, TakeChoices). The ghost races from the next start.
void ShowGameChoices(const GameSettings& now, RecordsChores& chores, Game& game, bool& bestLooked) {
  if (!now.timer || bestLooked) return;
  bestLooked = true;
  chores.SayHeldBestProblems();
  // A best made since the start is already there, and faster.
  if (const std::optional<BestRun>& best = chores.Best(); best && !game.extras.bestTime) {
    game.extras.bestTime = best->round.time;
  }
}

// The stages the game knows, on the program's shelf: the shipped files, the
// player's own, then the one the command line names (nullptr when it names
// none or the file is no stage, which one log line says).
const Stage* ShelveStages(const std::optional<std::string>& stagePath) {
  StageShelf& shelf = KnownStages();
  ShelveStageFolders(shelf, kit::ShippedStageDirs(kit::ExecutableFolder()), PlayerStagesFolder(),
                     base::Log);
  if (!stagePath) return nullptr;
  StageRead read = ReadStageFile(*stagePath);
  if (!read.stage) {
    base::Log(read.error);
    return nullptr;
  }
  return &shelf.Add(std::move(*read.stage), false, *stagePath);
}

// The stages on the shelf now, for a thread to look up by hash while the
// game's own thread may add more.
StageFinder ShelfAsItIs() {
  auto stages = std::make_shared<std::map<std::string, const Stage*, std::less<>>>();
  for (const ShelfStage& entry : KnownStages().entries()) (*stages)[entry.hash] = entry.stage;
  return [stages](std::string_view hash) -> const Stage* {
    const auto found = stages->find(hash);
    return found == stages->end() ? nullptr : found->second;
  };
}

// The stage select's rows, each stage's best run read and verified, and
// the ghost of each when the ghost is on. The built-in stage's comes from
// the chores, which have read it already.
struct StageSelectChoices {
  StageChoices choices;
  std::vector<std::unique_ptr<GhostRun>> ghosts;
  std::vector<std::unique_ptr<PracticeChoices>> practice;
};

void OfferStages(const std::string& folder, const GameSettings& settings,
                 const std::optional<BestRun>& builtInBest, RoundCompanion* builtInGhost,
                 const PracticeOffer* builtInPractice, StageSelectChoices& offer) {
  for (const ShelfStage& entry : KnownStages().entries()) {
    const Stage& stage = *entry.stage;
    std::optional<BestRun> best;
    RoundCompanion* ghost = nullptr;
    const PracticeOffer* practice = builtInPractice;
    if (IsBuiltInStage(stage)) {
      best = builtInBest;
      ghost = builtInGhost;
    } else {
      if (!folder.empty()) best = LoadBestRun(folder, base::Log, stage);
      if (best && settings.ghost) {
        offer.ghosts.push_back(std::make_unique<GhostRun>(best->roundKeys, best->round));
        ghost = offer.ghosts.back().get();
      }
      auto points = std::make_unique<PracticeChoices>();
      OfferPracticeOn(stage, best, *points);
      practice = &points->offer;
      offer.practice.push_back(std::move(points));
    }
    StageRow row{
        stage.header.nameJa, stage.header.nameEn, stage.columns, best.has_value(), {}, false};
    if (best) row.bestPasses = best->round.time;
    offer.choices.stages.push_back(&stage);
    offer.choices.rows.push_back(std::move(row));
    offer.choices.ghosts.push_back(ghost);
    offer.choices.practice.push_back(practice);
  }
}

}  // namespace

ProgramEnd RunGameProgram(const std::vector<std::string>& args) {
  const ParsedGameCommandLine parsed = ParseGameCommandLine(args);
  if (parsed.error) {
    base::Log(*parsed.error);
    std::fputs(kGameUsage, stderr);
    return {2, *parsed.error + "\n\n" + kGameUsage, {}};
  }
  if (parsed.options.help || parsed.options.version) {
    const char* text = parsed.options.help ? kGameUsage : kGameVersion;
    std::fputs(text, stdout);
    return {std::fflush(stdout) == 0 ? 0 : 1, {}, text};
  }

  PlayerSettings chosen;
  const settings::SettingsSource settings =
      settings::LoadSettingsFile(parsed.options.settingsPath.value_or(""), SettingsTargets(chosen));
  for (const std::string& note : settings.notes) base::Log(note);
  for (const std::string& warning : settings.warnings) base::Log(warning);
  if (const auto fallback = settings::KeepAKeyToConfirm(chosen.kit, settings.path)) {
    base::Log(*fallback);
  }

  kit::SdlKitOptions options;
  options.settings = chosen.kit;
  if (!settings.path.empty()) {
    options.settingsSaver =
        std::make_shared<settings::SettingsSaver>(settings.path, DefaultSettingsFileText());
  }
  // For this run only: the file keeps what the player chose with M.
  if (parsed.options.mute) options.settings.mute = true;
  if (parsed.options.fullscreen) options.settings.fullscreen = *parsed.options.fullscreen;
  // Controller descriptions a player adds live beside the settings file.
  const std::size_t folderEnd = settings.path.find_last_of("/\\");
  if (folderEnd != std::string::npos) {
    options.controllerMappings = settings.path.substr(0, folderEnd + 1) + "gamecontrollerdb.txt";
  }
  // Before any record is read: a record finds its stage on the shelf.
  const Stage* namedStage = ShelveStages(parsed.options.stagePath);
  if (parsed.options.stagePath && namedStage == nullptr) {
    return {2, "no stage to play in " + *parsed.options.stagePath, {}};
  }
  // A shared stage that proves no win is refused before any window opens.
  if (parsed.options.sharedStagePath) {
    const SharedStage shared = ReadSharedStageFile(*parsed.options.sharedStagePath);
    if (!shared.stage) {
      base::Log(shared.error);
      return {2, shared.error, {}};
    }
  }
  // A watch is no session: no record, and no settings file written for it.
  if (parsed.options.watchPath) {
    return WatchRecordInWindow(*parsed.options.watchPath, parsed.options.speed, options,
                               chosen.game);
  }
  Game game;
  const std::string folder = RecordsFolder();
  std::optional<SessionRecorder> recorder;
  bool tidy = false;
  if (!parsed.options.noRecord && (parsed.options.recordPath || chosen.game.record)) {
    if (parsed.options.recordPath || !folder.empty()) {
      recorder.emplace(RecordPlace{folder, parsed.options.recordPath.value_or("")}, base::Log);
    } else {
      base::Log("no home folder for records; the game goes on without a record");
    }
    tidy = !parsed.options.recordPath;
  }
  // The best run serves the timer, the ghost and practice; one that is no
  // best is named only when the timer or the ghost asks for it. The chores
  // run while the window opens.
  // Before the chores, whose reading fills it.
  HistoryBook history;
  std::optional<RecordsChores> chores;
  const auto startChores = [&] {
    if (!chores) chores.emplace(folder, tidy, kKeptRecords, chosen.game.timer || chosen.game.ghost);
  };
  options.onceSdlStarts = startChores;
  kit::SdlKit kit(options);
  // A click or a tap on a menu entry chooses it.
  WatchEntriesForPointer();
  if (kit.InitKit() != 0) {
    base::Log(kit.LastError());
    return {1, kit.LastError(), {}};
  }
  startChores();
  chores->ReadHistory(history, ShelfAsItIs());
  game.extras.history = &history;
  const std::optional<BestRun>& best = chores->Best();
  const std::unique_ptr<GhostRun> ghost = SetUpExtras(chosen.game, best, game);
  PracticeChoices practice;
  OfferPractice(best, practice);
  game.extras.practice = &practice.offer;
  game.extras.settings = chosen.game;
  game.extras.reducedMotion = kit::SdlKit::ReducedMotionAsked();
  StageSelectChoices stages;
  OfferStages(folder, chosen.game, best, game.extras.companion, &practice.offer, stages);
  game.extras.stages = &stages.choices;
  PlayerStageWorkshop workshop(PlayerStagesFolder(), stages.choices,
                               PlayerSharedStageFolders(PlayerStagesFolder()));
  workshop.MarkAuthorCleared();
  if (parsed.options.sharedStagePath) {
    const SavedStage imported = workshop.Import(*parsed.options.sharedStagePath);
    if (!imported.error.empty()) {
      base::Log(imported.error);
      return {2, imported.error, {}};
    }
    base::Log((imported.already ? "already here as " : "installed as ") + imported.file);
    namedStage = imported.stage;
  }
  if (!parsed.options.watchPath) game.extras.workshop = &workshop;
  // A stage named on the command line is played at once.
  if (namedStage != nullptr && !parsed.options.watchPath) {
    game.stage = namedStage;
    game.stageChosen = !IsBuiltInStage(*namedStage);
    game.startNext = true;
    for (std::size_t i = 0; i < stages.choices.stages.size(); ++i) {
      if (stages.choices.stages[i] != namedStage) continue;
      game.extras.bestTime = stages.choices.rows[i].bestPasses;
      game.extras.companion = stages.choices.ghosts[i];
      game.extras.practice = stages.choices.practice[i];
    }
  }
  kit.SetGameSpeed(chosen.game.speed);
  // A first start: no settings file yet, and none named on the command line.
  game.extras.chooseLanguage = settings.missing && !parsed.options.settingsPath;
  bool bestLooked = chosen.game.timer || chosen.game.ghost;  // SetUpExtras has looked
  SettingsChoices choices(kit, chosen.game, options.settingsSaver, [&](const GameSettings& now) {
    ShowGameChoices(now, *chores, game, bestLooked);
  });
  game.extras.choices = &choices;
  PassObserver* const recording = recorder ? &*recorder : nullptr;
  const std::unique_ptr<SpeedrunLink> speedrun =
      SpeedrunLink::Open(chosen.game.livesplit, recording, base::Log);
  PassObserver* observer = speedrun ? &speedrun->observer() : recording;
  std::optional<BestRunRefresh> refresh;
  if (recorder && !folder.empty()) {
    refresh.emplace(observer, *recorder, folder, stages.choices, base::Log);
    refresh->OnClear([&workshop](const Game& played, const std::string& record) {
      workshop.TakeWin(*played.stage, record);
    });
    observer = &*refresh;
  }
  const int status = RunGame(kit, game, observer);
  if (recorder) {
    recorder->Finish(game);
    if (!folder.empty()) {
      for (const std::string& path : recorder->paths()) OfferBestRun(path, folder, base::Log);
    }
  }
  if (status == 0) {
    // Only now, so that a start that fails leaves nothing; never over the
    // file a choice of the player's has already made.
    if (settings.missing) {
      const std::string written = options.settingsSaver->WriteDefaultsIfMissing();
      if (!written.empty()) base::Log(written);
    }
    return {};
  }
  base::Log(kit.LastError());
  return {status, kit.LastError(), {}};
}

}  // namespace sr
