// Every text the game draws, in Japanese and in English: one row per text.
// "{0}", "{1}" ... stand for key names filled in when the text is drawn.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "settings/language.h"

namespace sr {

enum class TextId : int {
  MenuStart,
  MenuHowToPlay,
  MenuQuit,
  MenuMarker,
  GameClear,
  ClearPrompt,
  ClearPromptKeys,
  GameOver,
  OverPrompt,
  OverPromptKeys,
  RetryPrompt,
  Time,
  Best,
  NewBest,
  SlowerSpeed,
  Pause,
  PauseResume,
  PauseRestart,
  PauseOptions,
  PauseTitle,
  PauseResumeHint,
  PauseLeaveHint,
  OptionsTitle,
  OptionControls,
  OptionBack,
  OptionsHint,
  On,
  Off,
  ControlsTitle,
  ControlsKeys,
  ControlsPad,
  ControlsReset,
  ControlsBack,
  ControlsHint,
  ControlLeft,
  ControlRight,
  ControlUp,
  ControlDown,
  ControlJump,
  ControlConfirm,
  ControlBack,
  ControlRetry,
  ControlPause,
  ControlOptions,
  ControlStages,
  PressKey,
  PressButton,
  BoundTo,
  Swapped,
  Unbound,
  PadPrefix,
  ChooseLanguage,
  Japanese,
  English,
  HowToShippedWalk,
  HowToShippedJump,
  HowToShippedPlatform,
  HowToShippedLeave,
  HowToTitle,
  HowToWalk,
  HowToJump,
  HowToLose,
  HowToWin,
  HowToPlatform,
  HowToPlatform2,
  HowToPause,
  HowToOptions,
  HowToLeave,
  PracticeFrom,
  PracticeTitle,
  PracticeStart,
  PracticePlatform1,
  PracticePlatform2,
  PracticeFinalStretch,
  PracticeBestRun,
  PracticeHint,
  StagesTitle,
  StagesLength,
  StagesCleared,
  StagesBest,
  StagesHint,
  StagesNew,
  StagesTally,
  StagesTallyBest,
  StagesTallyReading,
  LossBarFirst,
  LossBarEarlier,
  EditorCursor,
  EditorReady,
  EditorNoGoal,
  EditorHoleUnderLanding,
  EditorSpikeOnStart,
  EditorHint,
  EditorUndo,
  EditorRedo,
  EditorTile,
  EditorLength,
  EditorOutlines,
  EditorTestHere,
  EditorFindRoute,
  EditorSave,
  EditorLeave,
  EditorMenuHint,
  TileGround,
  TileGrass,
  TileHole,
  TileSpike,
  TilePlatform,
  TileGoal,
  TileEmpty,
  TileHighPlatform,
  EditorSaved,
  EditorNotSaved,
  EditorNameClash,
  EditorReplace,
  EditorKeepBoth,
  EditorSearching,
  EditorWinnable,
  EditorNoRoute,
  EditorTestFrom,
  EditorTestNearest,
  EditorName,
  NameEntryTitle,
  NameEntryEnglish,
  NameEntryJapanese,
  NameEntrySpace,
  NameEntryErase,
  NameEntryDone,
  NameEntryEmpty,
  NameEntryPick,
  NameEntryEraseHint,
  NameEntryCancel,
  HintGap,
  AuthorCleared,
  EditorExport,
  EditorExported,
  EditorNotExported,
  EditorNotClearedYet,
  StagesOpen,
  StagesOpenTitle,
  StagesNoShared,
  StagesInstalled,
  StagesAlreadyHere,
  StagesNotInstalled,
  EditorTestSoFar,
  Count
};
inline constexpr int kTextCount = static_cast<int>(TextId::Count);

struct TextRow {
  TextId id;
  std::string_view japanese;
  std::string_view english;
};

// The row of a text; rows are in the order of TextId.
const TextRow& TextRowOf(TextId id);

std::string_view Text(Language language, TextId id);

// The options screens' words for the settings, by the names the settings
// file gives them: "hold_on_loss" for the label, "scaling=fit" for how one
// of its words reads, "speed=" for a pattern whose "{0}" is the value.
struct SettingTextRow {
  std::string_view key;
  std::string_view japanese;
  std::string_view english;
};

// Every row of the settings' words, for the tests that check them.
std::span<const SettingTextRow> SettingTextRows();

// The label of the setting `name`; empty when the table has none.
std::string_view SettingLabel(Language language, std::string_view name);

// How the value `word` of the setting `name` reads: its own text, or the
// setting's pattern with the word filled in; empty when there is neither.
std::string SettingValueText(Language language, std::string_view name, std::string_view word);

// The text with "{0}", "{1}" ... replaced by the given words, in order.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> words);

inline std::string Text(Language language, TextId id,
                        std::initializer_list<std::string_view> words) {
  return Filled(Text(language, id), words);
}

}  // namespace sr
