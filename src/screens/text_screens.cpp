/*
 * Draws the text screens and then reads the keys that leave them, reporting through the scene or,
 * when the game is won, a BlockResult. ShippedJapanese picks between texts at fixed places and
 * DrawRoundEnd, which centres them and fills in the names of the bound keys.
 */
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

// A Japanese text at its own place.
void DrawAt(kit::Kit& kit, int x, int y, TextId id) {
  kit.DrawTextAt(x, y, colorWhite, std::string(Text(Language::Japanese, id)).c_str());
}

// A round's end: its title and what the keys do now.
void DrawRoundEnd(kit::Kit& kit, const Wording& words, TextId title, TextId promptKeys) {
  const Language lang = words.language;
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, title));
  const std::string confirm = BoundText(*words.names, Control::Confirm, lang);
  const std::string retry = BoundText(*words.names, Control::Retry, lang);
  DrawCentred(kit, kPromptY, colorWhite, Text(lang, promptKeys, {confirm}));
  // Retry gets a line of its own here; the fixed Japanese layout draws just a title and one
  // prompt.
  DrawCentred(kit, kRetryY, colorWhite, Text(lang, TextId::RetryPrompt, {retry}));
}

}  // namespace

BlockResult RunGameClear(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene) {
  if (ShippedJapanese(words)) {
    DrawAt(kit, 265, 200, TextId::GameClear);
    DrawAt(kit, 195, 240, TextId::ClearPrompt);
  } else {
    DrawRoundEnd(kit, words, TextId::GameClear, TextId::ClearPromptKeys);
  }
  // Enter is tested first, so when both keys are pressed the loop ends and the scene is left as it
  // was.
  if (Pressed(input, Key::Enter)) return BlockResult::LeaveLoop;
  if (Pressed(input, Key::Retry)) scene = Scene::Playing;
  return BlockResult::Continue;
}

void RunGameOver(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene) {
  if (ShippedJapanese(words)) {
    DrawAt(kit, 270, 200, TextId::GameOver);
    DrawAt(kit, 165, 240, TextId::OverPrompt);
  } else {
    DrawRoundEnd(kit, words, TextId::GameOver, TextId::OverPromptKeys);
  }
  // Enter wins over retry when both are pressed in the same call.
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
  // The text is drawn whatever the scene, but Backspace counts only while the scene is still
  // HowToPlay, so a different scene set before this call isn't overwritten.
  if (scene == Scene::HowToPlay && Pressed(input, Key::Backspace)) scene = Scene::Menu;
}

}  // namespace sr
