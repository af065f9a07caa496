// Every text the game draws, in Japanese and in English: one row per text.
// "{0}", "{1}" ... stand for key names filled in when the text is drawn.
#pragma once

#include <initializer_list>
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
  OptionLanguage,
  OptionVolume,
  OptionMute,
  OptionFullscreen,
  OptionScaling,
  OptionTimer,
  OptionGhost,
  OptionSpeed,
  OptionHoldOnLoss,
  OptionControls,
  OptionBack,
  OptionsHint,
  On,
  Off,
  ScalingInteger,
  ScalingFit,
  LanguageName,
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

// The text with "{0}", "{1}" ... replaced by the given words, in order.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> words);

inline std::string Text(Language language, TextId id,
                        std::initializer_list<std::string_view> words) {
  return Filled(Text(language, id), words);
}

}  // namespace sr
