#include "screens/text_screens.h"

#include <string>
#include <vector>

#include "screens/how_to_play.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

constexpr int kTitleY = 200, kPromptY = 240, kRetryY = 264;

// The Japanese screens with the shipped keys keep their own places.
bool ShippedJapanese(const Wording& words) {
  return words.language == Language::Japanese && words.names->defaults;
}

// A round's end: its title and what the keys do now.
void DrawRoundEnd(kit::Kit& kit, const Wording& words, TextId title, TextId promptKeys) {
  const Language lang = words.language;
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, title));
  const std::string confirm = BoundText(*words.names, Control::Confirm, lang);
  const std::string retry = BoundText(*words.names, Control::Retry, lang);
  DrawCentred(kit, kPromptY, colorWhite, Text(lang, promptKeys, {confirm}));
  DrawCentred(kit, kRetryY, colorWhite, Text(lang, TextId::RetryPrompt, {retry}));
}

}  // namespace

BlockResult RunGameClear(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene) {
  if (ShippedJapanese(words)) {
    kit.DrawTextAt(265, 200, colorWhite, "GAME CLEAR");
    kit.DrawTextAt(195, 240, colorWhite, "エンターを押すと終了します");
  } else {
    DrawRoundEnd(kit, words, TextId::GameClear, TextId::ClearPromptKeys);
  }
  if (Pressed(input, Key::Enter)) return BlockResult::LeaveLoop;
  if (Pressed(input, Key::Retry)) scene = Scene::Playing;
  return BlockResult::Continue;
}

void RunGameOver(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene) {
  if (ShippedJapanese(words)) {
    kit.DrawTextAt(270, 200, colorWhite, "GAME OVER");
    kit.DrawTextAt(165, 240, colorWhite, "エンターを押すとメニュー画面に戻ります");
  } else {
    DrawRoundEnd(kit, words, TextId::GameOver, TextId::OverPromptKeys);
  }
  if (Pressed(input, Key::Enter)) {
    scene = Scene::Menu;
  } else if (Pressed(input, Key::Retry)) {
    scene = Scene::Playing;
  }
}

void RunHowToPlay(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene) {
  for (const PlacedText& line : HowToPlayLines(words)) {
    kit.DrawTextAt(line.x, line.y, colorWhite, line.text.c_str());
  }
  if (scene == Scene::HowToPlay && Pressed(input, Key::Backspace)) scene = Scene::Menu;
}

}  // namespace sr
