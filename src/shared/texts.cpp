/*
 * Holds the game's wording in Japanese and English and turns it into text for the screen. There
 * are two tables: one for fixed texts, reached by position through a TextId, and one for settings,
 * searched by a string key. Both hand out views of string literals, so a lookup copies nothing and
 * its result stays valid for the whole run. Patterns carry numbered slots such as {0}, which
 * Filled replaces with the caller's words; a lookup through Text returns them unfilled, while
 * SettingValueText fills its own. Nothing here changes after start-up, so calls can come in any
 * order.
 */
#include "shared/texts.h"

#include <array>

namespace sr {
namespace {

using T = TextId;

// clang-format off
constexpr std::array<TextRow, kTextCount> kTexts = {{
  // id                  Japanese                                      English
  {T::MenuStart,         "ゲームスタート",                             "Start"},
  {T::MenuHowToPlay,     "操作方法",                                   "How to play"},
  {T::MenuQuit,          "ゲーム終了",                                 "Quit"},
  {T::MenuMarker,        "▶",                                          "▶"},
  {T::GameClear,         "GAME CLEAR",                                 "GAME CLEAR"},
  {T::ClearPrompt,       "エンターを押すと終了します",                 "Press Enter to quit"},
  {T::ClearPromptKeys,   "{0}を押すと終了します",                      "Press {0} to quit"},
  {T::GameOver,          "GAME OVER",                                  "GAME OVER"},
  {T::OverPrompt,        "エンターを押すとメニュー画面に戻ります",     "Press Enter for the title menu"},
  {T::OverPromptKeys,    "{0}を押すとメニュー画面に戻ります",          "Press {0} for the title menu"},
  {T::RetryPrompt,       "{0}を押すともう一度挑戦します",              "Press {0} to try again"},
  {T::Time,              "タイム",                                     "TIME"},
  {T::Best,              "ベスト",                                     "BEST"},
  {T::NewBest,           "ベスト更新",                                 "NEW BEST"},
  {T::SlowerSpeed,       "（速さ {0}%）",                              "({0}% speed)"},
  {T::Pause,             "ポーズ",                                     "PAUSE"},
  {T::PauseResume,       "ゲームに戻る",                               "Resume"},
  {T::PauseRestart,      "最初からやり直す",                           "Restart round"},
  {T::PauseOptions,      "オプション",                                 "Options"},
  {T::PauseTitle,        "タイトルへ",                                 "Title"},
  {T::PauseResumeHint,   "{0}：再開",                                  "{0}: resume"},
  {T::PauseLeaveHint,    "{0}：タイトルへ",                            "{0}: title"},
  {T::OptionsTitle,      "オプション",                                 "OPTIONS"},
  {T::OptionControls,    "操作設定",                                   "Controls"},
  {T::OptionBack,        "戻る",                                       "Back"},
  {T::OptionsHint,       "上下：選ぶ　左右：変える　{0}：戻る",   "Up/Down: choose   Left/Right: change   {0}: back"},
  {T::On,                "オン",                                       "On"},
  {T::Off,               "オフ",                                       "Off"},
  {T::ControlsTitle,     "操作設定",                                   "CONTROLS"},
  {T::ControlsKeys,      "キー",                                       "Keys"},
  {T::ControlsPad,       "パッド",                                     "Pad"},
  {T::ControlsReset,     "初期設定に戻す",                             "Reset to defaults"},
  {T::ControlsBack,      "設定を終える",                               "Done"},
  {T::ControlsHint,      "{0}：割り当て　左右：キー／パッド　{1}：戻る", "{0}: bind   Left/Right: keys or pad   {1}: back"},
  {T::ControlLeft,       "左",                                         "Left"},
  {T::ControlRight,      "右",                                         "Right"},
  {T::ControlUp,         "上",                                         "Up"},
  {T::ControlDown,       "下",                                         "Down"},
  {T::ControlJump,       "ジャンプ",                                   "Jump"},
  {T::ControlConfirm,    "決定",                                       "Confirm"},
  {T::ControlBack,       "戻る",                                       "Back"},
  {T::ControlRetry,      "やり直し",                                   "Retry"},
  {T::ControlPause,      "一時停止",                                   "Pause"},
  {T::ControlOptions,    "オプション",                                 "Options"},
  {T::ControlStages,     "ステージ選択",                               "Stage select"},
  {T::PressKey,          "キーを押してください（Escで中止）",          "Press a key (Esc to cancel)"},
  {T::PressButton,       "ボタンを押してください（5秒待つかEscで中止）", "Press a button (wait 5 s or press Esc to cancel)"},
  {T::BoundTo,           "{0}：{1}",                                   "{0}: {1}"},
  {T::Swapped,           "{0}は{1}から移しました。{1}：{2}",           "{0} was on {1}; {1} now uses {2}"},
  {T::Unbound,           "なし",                                       "none"},
  {T::PadPrefix,         "パッド",                                     "pad"},
  {T::ChooseLanguage,    "言語を選んでください / Choose your language", "言語を選んでください / Choose your language"},
  {T::Japanese,          "日本語",                                     "日本語"},
  {T::English,           "English",                                    "English"},
  {T::HowToShippedWalk,  "・十字キーの左右で移動",                     "Walk: the Left and Right arrow keys"},
  {T::HowToShippedJump,  "・スペースキーでジャンプ",                   "Jump: the space bar"},
  {T::HowToShippedPlatform, "※台の上に乗ったとき、一度スペースキーを押しておかないと",
                                                                       "On a platform, press the space bar once"},
  {T::HowToShippedLeave, "戻るときはバックスペースキーを押してください", "Press Backspace to go back."},
  {T::HowToTitle,        "操作方法",                                   "HOW TO PLAY"},
  {T::HowToWalk,         "・{0}、{1}で移動",                           "Walk: {0} / {1}"},
  {T::HowToJump,         "・{0}でジャンプ",                            "Jump: {0}"},
  {T::HowToLose,         "・穴に落ちたり、棘に当たったりしたらゲームオーバー",
                                                                       "A hole or a spike ends the round."},
  {T::HowToWin,          "・スクロールが終わって、背景が白い地面に立てば、ゲームクリア",
                                                                       "When the scrolling stops, stand on the white ground to win."},
  {T::HowToPlatform,     "※台の上に乗ったとき、一度{0}を押しておかないと",
                                                                       "On a platform, press {0} once"},
  {T::HowToPlatform2,    "　ジャンプできない場合があります",           "before you can jump from it."},
  {T::HowToPause,        "・{0}で一時停止、{1}でやり直し",             "Pause: {0}   Try again: {1}"},
  {T::HowToOptions,      "・{0}でオプション、F11で全画面、Mで消音",    "Options: {0}   Fullscreen: F11   Sound off/on: M"},
  {T::HowToLeave,        "戻るときは{0}を押してください",              "Press {0} to go back."},
  {T::PracticeFrom,      "途中から練習",                               "Practice from"},
  {T::PracticeTitle,     "練習をはじめる場所",                         "PRACTICE FROM"},
  {T::PracticeStart,     "スタート",                                   "The start"},
  {T::PracticePlatform1, "1つ目の台",                                  "Platform 1"},
  {T::PracticePlatform2, "2つ目の台",                                  "Platform 2"},
  {T::PracticeFinalStretch, "ゴール前",                                "The final stretch"},
  {T::PracticeBestRun,   "ベスト記録の{0}秒",                          "Best run {0} s"},
  {T::PracticeHint,      "上下：選ぶ　{0}：戻る",                      "Up/Down: choose   {0}: back"},
  {T::StagesTitle,       "ステージ選択",                               "STAGE SELECT"},
  {T::StagesLength,      "{0}マス",                                    "{0} cells"},
  {T::StagesCleared,     "クリア",                                     "Cleared"},
  {T::StagesBest,        "ベスト {0}秒",                               "Best {0} s"},
  {T::StagesHint,        "上下：選ぶ　{0}：戻る",                      "Up/Down: choose   {0}: back"},
  {T::StagesNew, "新しいステージ", "New stage"},
  {T::StagesTally,       "挑戦 {0}回　クリア {1}回",                   "Attempts {0}   clears {1}"},
  {T::StagesTallyBest,   "挑戦 {0}回　クリア {1}回　ベスト {2}秒",     "Attempts {0}   clears {1}   best {2} s"},
  {T::StagesTallyReading, "記録を読んでいます…",                       "Reading the records..."},
  {T::LossBarFirst,      "黄：今回ミスした場所",                       "Yellow: where this round ended"},
  {T::LossBarEarlier,    "黄：今回　赤：このステージの直近{0}回のミス", "Yellow: this round   red: your last {0} losses here"},
  {T::EditorCursor, "{0}/{1}列 {2}行", "Column {0}/{1}, row {2}"},
  {T::EditorReady, "問題なし", "Nothing wrong"},
  {T::EditorNoGoal, "ゴールがありません", "No goal"},
  {T::EditorHoleUnderLanding, "{0}列：足場の着地点に穴があります", "Column {0}: a hole under a platform's only landing"},
  {T::EditorSpikeOnStart, "スタート地点にとげがあります", "A spike on the start cell"},
  {T::EditorHint, "{0}：塗る　{1}：消す　{2}：タイル　{3}：メニュー", "{0}: paint  {1}: clear  {2}: tile  {3}: menu"},
  {T::EditorUndo, "元に戻す", "Undo"},
  {T::EditorRedo, "やり直す", "Redo"},
  {T::EditorTile, "タイル", "Tile"},
  {T::EditorLength, "長さ", "Length"},
  {T::EditorOutlines, "判定の枠", "Rule outlines"},
  {T::EditorTestHere, "ここからテスト", "Test from here"},
  {T::EditorFindRoute, "ルートを探す", "Find a route"},
  {T::EditorSave, "保存", "Save"},
  {T::EditorLeave, "エディタを出る", "Leave the editor"},
  {T::EditorMenuHint, "上下：選ぶ　左右：変える　{0}：閉じる", "Up/Down: choose  Left/Right: change  {0}: close"},
  {T::TileGround, "地面", "Ground"},
  {T::TileGrass, "草", "Grass"},
  {T::TileHole, "穴", "Hole"},
  {T::TileSpike, "とげ", "Spike"},
  {T::TilePlatform, "足場", "Platform"},
  {T::TileGoal, "ゴール", "Goal"},
  {T::TileEmpty, "空", "Empty"},
  {T::TileHighPlatform, "高い足場", "High platform"},
  {T::EditorSaved, "{0} に保存しました", "Saved as {0}"},
  {T::EditorNotSaved, "保存できません：{0}", "Not saved: {0}"},
  {T::EditorNameClash, "{0} はもうあります", "{0} already exists"},
  {T::EditorReplace, "置き換える", "Replace it"},
  {T::EditorKeepBoth, "別の名前で保存", "Save under a new name"},
  {T::EditorSearching, "ルートを探しています…", "Looking for a route..."},
  {T::EditorWinnable, "クリアできます：{0}パスのルート", "Winnable: a route of {0} passes"},
  {T::EditorNoRoute, "ルートが見つかりません（最も遠い列 {0}）", "No route found (farthest column {0})"},
  {T::EditorTestFrom, "{0}列からテスト", "Testing from column {0}"},
  {T::EditorTestNearest, "{0}列に届く走りがないので{1}列から", "No run reaches column {0}: from column {1}"},
  {T::EditorName, "名前", "Name"},
  {T::NameEntryTitle, "ステージの名前", "Stage name"},
  {T::NameEntryEnglish, "英語", "English"},
  {T::NameEntryJapanese, "日本語", "Japanese"},
  {T::NameEntrySpace, "空白", "Space"},
  {T::NameEntryErase, "1字消す", "Erase"},
  {T::NameEntryDone, "決定", "Done"},
  {T::NameEntryEmpty, "名前を両方書いてください", "Write both names"},
  {T::NameEntryPick, "{0}：選ぶ", "{0}: choose"},
  {T::NameEntryEraseHint, "{0}：1字消す", "{0}: erase"},
  {T::NameEntryCancel, "{0}：やめる", "{0}: cancel"},
  {T::HintGap, "　", "  "},
  {T::AuthorCleared, "作者がクリア済み", "Cleared by its author"},
  {T::EditorExport, "書き出す", "Export"},
  {T::EditorExported, "{0} に書き出しました", "Exported to {0}"},
  {T::EditorNotExported, "書き出せません：{0}", "Not exported: {0}"},
  {T::EditorNotClearedYet, "書き出せません：まず1列目からテストしてクリアしてください", "Not exported: win a test from the first column first"},
  {T::StagesOpen, "ステージを開く…", "Open a stage..."},
  {T::StagesOpenTitle, "ステージを開く", "OPEN A STAGE"},
  {T::StagesNoShared, "{0} に .srstage のファイルがありません", "No .srstage files in {0}"},
  {T::StagesInstalled, "{0} として入れました", "Installed as {0}"},
  {T::StagesAlreadyHere, "{0} としてもうあります", "Already here as {0}"},
  {T::StagesNotInstalled, "入れられません：{0}", "Not installed: {0}"},
  {T::EditorTestSoFar, "{0}列に届く走りをまだ探しているので{1}列から",
   "No run to column {0} found yet: from column {1}"},
}};

// Three kinds of key share this table. A bare name such as "scaling" is the label; "scaling=fit"
// is the wording of one particular value; and a name ending in "=", such as "volume=", is the
// pattern for values that have no row of their own. Keys are compared whole, so "volume" and
// "volume=" never stand in for each other, and the order of the rows affects only what
// SettingTextRows shows. Keep each key unique: a second row with the same key would never be
// found.
constexpr SettingTextRow kSettingTexts[] = {
  // setting or setting=word  Japanese                                 English
  {"language",           "言語",                                       "Language"},
  {"language=ja",        "日本語",                                     "日本語"},
  {"language=en",        "English",                                    "English"},
  {"volume",             "音量",                                       "Volume"},
  {"volume=",            "< {0} >",                                    "< {0} >"},
  {"music",              "音楽",                                       "Music"},
  {"music=",             "< {0} >",                                    "< {0} >"},
  {"mute",               "消音",                                       "Mute"},
  {"fullscreen",         "全画面",                                     "Fullscreen"},
  {"scaling",            "拡大",                                       "Scaling"},
  {"scaling=integer",    "整数倍",                                     "Whole steps"},
  {"scaling=fit",        "画面に合わせる",                             "Fit"},
  {"timer",              "タイマー",                                   "Timer"},
  {"ghost",              "ゴースト",                                   "Ghost"},
  {"speed",              "ゲーム速度",                                 "Game speed"},
  {"speed=",             "< {0}% >",                                   "< {0}% >"},
  {"hold_on_loss",       "ミスの場所を表示",                           "Hold on loss"},
  {"motion",             "動きの演出",                                 "Motion"},
  {"loss_bar",           "ミス位置バー",                               "Loss bar"},
  {"loss_bar=new_stages", "新しいステージ",                            "New stages"},
};
// clang-format on

const SettingTextRow* FindSettingText(std::string_view key) {
  // A plain scan from the top that stops at the first equal key. The loop variable must stay a
  // reference: the address handed back is that of the table's own row, which outlives the call,
  // and not that of a copy local to the loop.
  for (const SettingTextRow& row : kSettingTexts) {
    if (row.key == key) return &row;
  }
  // A key without a row is an ordinary outcome, not an error: SettingValueText relies on null here
  // to move on from the exact value to the pattern, and InLanguage accepts null.
  return nullptr;
}

// Takes the row as a pointer so that the result of FindSettingText can be passed straight in. No
// row gives an empty view, which spares the callers a check of their own; Filled then turns an
// empty pattern into an empty string.
std::string_view InLanguage(Language language, const SettingTextRow* row) {
  if (row == nullptr) return {};
  // Japanese is the fallback: whatever is not English gets the Japanese column, the same choice
  // that Text makes. A further language would need a column in both row types and a change in both
  // places.
  return language == Language::English ? row->english : row->japanese;
}

}  // namespace

// A view over the whole settings table in its written order, labels, values and patterns mixed; a
// caller has to tell them apart by the "=" in the key. Nothing is copied, and the span stays valid
// for the whole run.
std::span<const SettingTextRow> SettingTextRows() { return kSettingTexts; }

// Looks up the bare name, so "speed" gives "Game speed" in English. A name without a row gives an
// empty view rather than the name itself, so a setting that is to show a label needs its row in
// kSettingTexts.
std::string_view SettingLabel(Language language, std::string_view name) {
  return InLanguage(language, FindSettingText(name));
}

// Tries the most specific wording first. For "scaling" and "fit" the key "scaling=fit" has a row,
// and the English result is "Fit". For "speed" and "80" there is no row "speed=80", so the pattern
// under "speed=" is filled and gives "< 80% >". When neither row exists, as for "mute" with any
// word, the result is an empty string, which a caller can take as a sign to word the value itself.
std::string SettingValueText(Language language, std::string_view name, std::string_view word) {
  // Kept in a variable because it serves twice: with the word added as the exact key, and alone as
  // the key of the pattern.
  const std::string key = std::string(name) + "=";
  if (const SettingTextRow* own = FindSettingText(key + std::string(word))) {
    // A row's own wording is returned as it stands, without going through Filled, so a {0} in such
    // a row would reach the screen as written.
    return std::string(InLanguage(language, own));
  }
  return Filled(InLanguage(language, FindSettingText(key)), {word});
}

// The id's number is used directly as an index, and the id stored in the row plays no part in the
// lookup. The rows of kTexts must therefore stand in exactly the order of TextId: a row inserted
// or moved in one place only would shift every text after it to the wrong id. There is no range
// check either, so the id must be a real entry below kTextCount.
const TextRow& TextRowOf(TextId id) { return kTexts[static_cast<std::size_t>(id)]; }

// Returns the pattern as written, slots included: ClearPromptKeys in English comes back as "Press
// {0} to quit", and the caller passes it through Filled with the key's name.
std::string_view Text(Language language, TextId id) {
  const TextRow& row = TextRowOf(id);
  return language == Language::English ? row.english : row.japanese;
}

// Copies the pattern from left to right and puts words[n] where {n} stands. Slots may come in any
// order and repeat, which lets each language arrange its own sentence: Swapped uses {1} twice.
// "Best {0} s" with "12.3" becomes "Best 12.3 s". Inserted words are not scanned again, so braces
// inside a name the player typed stay plain text. The result owns its characters and does not
// depend on the views passed in.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> words) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A slot is exactly three bytes, brace, one digit, brace, so {0} to {9} are possible and {10}
    // is plain text. The length test has to come before the reads at i + 1 and i + 2, because a
    // pattern may end in a lone brace. Working in bytes is sound for the Japanese texts, since no
    // byte of a multi-byte UTF-8 character equals an ASCII brace or digit.
    const bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                      pattern[i + 1] >= '0' && pattern[i + 1] <= '9';
    // words.size() doubles as the mark for "not a slot": it fails the test below just as a slot
    // number beyond the given words does, so one branch handles both.
    const auto index = slot ? static_cast<std::size_t>(pattern[i + 1] - '0') : words.size();
    if (index < words.size()) {
      out += *(words.begin() + index);
      // Skips the digit and the closing brace; the loop's own step passes the opening one. With
      // the slot at i = 6, i becomes 8 here and the scan resumes at 9.
      i += 2;
    } else {
      // A slot with no word for it also ends up here and is copied byte by byte, so {2} with only
      // two words given stays visible in the text instead of vanishing or reading past the list.
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace sr
