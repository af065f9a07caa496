#include "screens/how_to_play.h"

#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

struct TextLine {
  int y;
  TextId text;
};

// With the keys the game ships with, the Japanese instructions are these
// lines. The second remark line starts with an ideographic space so that it
// lines up under the text after "※".
constexpr TextLine kShippedJapanese[] = {
    {0, TextId::HowToShippedWalk},
    {20, TextId::HowToShippedJump},
    {40, TextId::HowToLose},
    {60, TextId::HowToWin},
    {100, TextId::HowToShippedPlatform},
    {120, TextId::HowToPlatform2},
    {200, TextId::HowToShippedLeave},
};

// English gets margins and a title; the lines are cut where a long list of
// keys would run off the screen.
constexpr int kMargin = 40;
constexpr int kRoom = kScreenWidth - 2 * kMargin;

struct KeyedLine {
  int y;
  TextId text;
  Control first;
  Control second;  // == first when the line names one control
};

// clang-format off
constexpr KeyedLine kJapaneseLines[] = {
  {0,   TextId::HowToWalk,      Control::Left,    Control::Right},
  {20,  TextId::HowToJump,      Control::Jump,    Control::Jump},
  {40,  TextId::HowToLose,      Control::Jump,    Control::Jump},
  {60,  TextId::HowToWin,       Control::Jump,    Control::Jump},
  {100, TextId::HowToPlatform,  Control::Jump,    Control::Jump},
  {120, TextId::HowToPlatform2, Control::Jump,    Control::Jump},
  {160, TextId::HowToPause,     Control::Pause,   Control::Retry},
  {180, TextId::HowToOptions,   Control::Options, Control::Options},
  {220, TextId::HowToLeave,     Control::Back,    Control::Back},
};

constexpr KeyedLine kEnglishLines[] = {
  {90,  TextId::HowToWalk,      Control::Left,    Control::Right},
  {114, TextId::HowToJump,      Control::Jump,    Control::Jump},
  {138, TextId::HowToPause,     Control::Pause,   Control::Retry},
  {162, TextId::HowToOptions,   Control::Options, Control::Options},
  {210, TextId::HowToLose,      Control::Jump,    Control::Jump},
  {234, TextId::HowToWin,       Control::Jump,    Control::Jump},
  {258, TextId::HowToPlatform,  Control::Jump,    Control::Jump},
  {278, TextId::HowToPlatform2, Control::Jump,    Control::Jump},
  {330, TextId::HowToLeave,     Control::Back,    Control::Back},
};
// clang-format on

constexpr int kEnglishTitleY = 40;

std::string Worded(const KeyedLine& line, const Wording& words, int room) {
  const std::string first = BoundText(*words.names, line.first, words.language);
  const std::string second = BoundText(*words.names, line.second, words.language);
  return FittedText(Text(words.language, line.text, {first, second}), room);
}

}  // namespace

std::vector<PlacedText> HowToPlayLines(const Wording& words) {
  std::vector<PlacedText> lines;
  if (words.language == Language::Japanese) {
    if (words.names->defaults) {
      for (const TextLine& line : kShippedJapanese) {
        lines.push_back({0, line.y, std::string(Text(Language::Japanese, line.text))});
      }
    } else {
      for (const KeyedLine& line : kJapaneseLines) {
        lines.push_back({0, line.y, Worded(line, words, kScreenWidth)});
      }
    }
    return lines;
  }
  const std::string title(Text(words.language, TextId::HowToTitle));
  lines.push_back({CentredX(title), kEnglishTitleY, title});
  for (const KeyedLine& line : kEnglishLines) {
    lines.push_back({kMargin, line.y, Worded(line, words, kRoom)});
  }
  return lines;
}

}  // namespace sr
