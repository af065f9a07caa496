#include "screens/text_screens.h"

#include "screens/colors.h"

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

BlockResult RunGameClear(kit::Kit& kit, const Keyboard& keyboard) {
  kit.DrawTextAt(265, 200, colorWhite, "GAME CLEAR");
  kit.DrawTextAt(195, 240, colorWhite, "エンターを押すと終了します");
  return Pressed(keyboard, kKeyEnter) ? BlockResult::LeaveLoop : BlockResult::Continue;
}

void RunGameOver(kit::Kit& kit, const Keyboard& keyboard, Scene& scene) {
  kit.DrawTextAt(270, 200, colorWhite, "GAME OVER");
  kit.DrawTextAt(165, 240, colorWhite, "エンターを押すとメニュー画面に戻ります");
  if (Pressed(keyboard, kKeyEnter)) scene = Scene::Menu;
}

void RunHowToPlay(kit::Kit& kit, const Keyboard& keyboard, Scene& scene) {
  for (const TextLine& line : kHowToPlayLines) {
    kit.DrawTextAt(0, line.y, colorWhite, line.text);
  }
  if (scene == Scene::HowToPlay && Pressed(keyboard, kKeyBackspace)) scene = Scene::Menu;
}

}  // namespace sr
