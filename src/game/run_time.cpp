#include "game/run_time.h"

#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

constexpr std::uint64_t kPassesPerSecond = 60;
constexpr int kFullSpeed = 100;
constexpr int kCellWidth = 8;  // every character here is half-width

// A black outline around each letter keeps the time readable over any part
// of the stage, and leaves what lies between the letters in sight (the top
// row's spikes among them).
constexpr int kCornerRight = 632, kCornerMargin = 4, kCornerTextY = 12;

// Under the retry line (264 to 280), a line's gap apart.
constexpr int kTimeY = 296, kBestY = 316, kNewBestY = 346;

}  // namespace

std::string FormatRunTime(std::uint64_t passes) {
  constexpr std::uint64_t kPassesPerMinute = 60 * kPassesPerSecond;
  const std::uint64_t inMinute = passes % kPassesPerMinute;
  const std::uint64_t seconds = inMinute / kPassesPerSecond;
  // Whole-number division cuts: 2501 passes leave 41 past second 41, and 4100 / 60 gives 68, so
  // the text is 0:41.68.
  const std::uint64_t hundredths = inMinute % kPassesPerSecond * 100 / kPassesPerSecond;
  const auto digit = [](std::uint64_t value) { return static_cast<char>('0' + value); };
  return std::to_string(passes / kPassesPerMinute) + ":" + digit(seconds / 10) +
         digit(seconds % 10) + "." + digit(hundredths / 10) + digit(hundredths % 10);
}

void DrawRoundTime(kit::Kit& kit, std::uint64_t passes) {
  const std::string text = FormatRunTime(passes);
  const int textX = kCornerRight - kCornerMargin - static_cast<int>(text.size()) * kCellWidth;
  const kit::Color black = kit::MakeColor(0, 0, 0);
  for (const int dy : {-1, 0, 1}) {
    for (const int dx : {-1, 0, 1}) {
      if (dx != 0 || dy != 0) kit.DrawTextAt(textX + dx, kCornerTextY + dy, black, text.c_str());
    }
  }
  kit.DrawTextAt(textX, kCornerTextY, colorWhite, text.c_str());
}

void DrawClearTimes(kit::Kit& kit, const Game& game) {
  const std::uint64_t time = game.roundPasses;
  const std::optional<std::uint64_t>& best = game.extras.bestTime;
  // A round played below full speed keeps the best as it is, and says so;
  // a practice never becomes the best run, however fast.
  const bool slowed = game.roundSpeed < kFullSpeed;
  const bool newBest =
      game.extras.recording && !slowed && !game.practice.active() && (!best || time < *best);
  const Language lang = game.extras.settings.language;
  const auto label = [lang](TextId id) { return std::string(Text(lang, id)) + " "; };
  std::string timeText = label(TextId::Time) + FormatRunTime(time);
  if (slowed) {
    timeText += "  " + Text(lang, TextId::SlowerSpeed, {std::to_string(game.roundSpeed)});
  }
  DrawCentred(kit, kTimeY, colorWhite, timeText);
  if (newBest) {
    DrawCentred(kit, kBestY, colorWhite, label(TextId::Best) + FormatRunTime(time));
    DrawCentred(kit, kNewBestY, colorYellow, std::string(Text(lang, TextId::NewBest)));
  } else {
    DrawCentred(kit, kBestY, colorWhite,
                label(TextId::Best) + (best ? FormatRunTime(*best) : "-:--.--"));
  }
}

void DrawTimerCorner(kit::Kit& kit, const Game& game) {
  if (game.extras.settings.timer) DrawRoundTime(kit, game.roundPasses);
}

void DrawTimerAtGoal(kit::Kit& kit, const Game& game) {
  if (game.extras.settings.timer) DrawClearTimes(kit, game);
}

}  // namespace sr
