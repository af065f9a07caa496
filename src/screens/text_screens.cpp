#include "screens/text_screens.h"

#include "shared/colors.h"

namespace sr {
namespace {

struct TextLine {
  int y;
  const char* text;
};

// The second remark line starts with an ideographic space so that it lines
// up under the text after "※".
constexpr TextLine kHowToPlayLines[] = {
    {0, "・十字キーの左右で移動"},
    {20, "・スペースキーでジャンプ"},
    {40, "・穴に落ちたり、棘に当たったりしたらゲームオーバー"},
    {60, "・スクロールが終わって、背景が白い地面に立てば、ゲームクリア"},
    {100, "※台の上に乗ったとき、一度スペースキーを押しておかないと"},
    {120, "　ジャンプできない場合があります"},
    {200, "戻るときはバックスペースキーを押してください"},
};

}  // namespace

BlockResult RunGameClear(kit::Kit& kit, const Input& input) {
  kit.DrawTextAt(265, 200, colorWhite, "GAME CLEAR");
  kit.DrawTextAt(195, 240, colorWhite, "エンターを押すと終了します");
  return Pressed(input, Key::Enter) ? BlockResult::LeaveLoop : BlockResult::Continue;
}

void RunGameOver(kit::Kit& kit, const Input& input, Scene& scene) {
  kit.DrawTextAt(270, 200, colorWhite, "GAME OVER");
  kit.DrawTextAt(165, 240, colorWhite, "エンターを押すとメニュー画面に戻ります");
  if (Pressed(input, Key::Enter)) scene = Scene::Menu;
}

void RunHowToPlay(kit::Kit& kit, const Input& input, Scene& scene) {
  for (const TextLine& line : kHowToPlayLines) {
    kit.DrawTextAt(0, line.y, colorWhite, line.text);
  }
  if (scene == Scene::HowToPlay && Pressed(input, Key::Backspace)) scene = Scene::Menu;
}

}  // namespace sr
