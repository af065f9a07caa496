// What ended a lost round, found again from the losing pass: the spike cells
// the hero touched or the hole it sank into, and nothing for passes that
// lose no round.
#include "stage/loss_spot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "record/key_script.h"
#include "record/script_cursor.h"
#include "tests/support/game_harness.h"
#include "tests/support/recorded_run.h"

namespace sr {
namespace {

using testing::GameHarness;

// Plays the script's passes until a round is lost; the losing pass's start
// and keys, asked about after it.
std::optional<LossSpot> SpotOfFirstLoss(const std::string& script, bool& everyOtherPassQuiet) {
  const ParsedScript parsed = ParsedOrFail(script);
  GameHarness h;
  everyOtherPassQuiet = true;
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    const RoundState start = h.game.round;
    const Scene before = h.game.scene;
    h.kit.SetKeys(cursor.keys());
    RunPass(h.kit, h.game);
    if (before != Scene::Playing) continue;
    const std::optional<LossSpot> spot = LossSpotOf(ShippedStage(), start, h.game.input);
    if (h.game.scene == Scene::GameOver) return spot;
    everyOtherPassQuiet = everyOtherPassQuiet && !spot;
  }
  return std::nullopt;
}

TEST(LossSpot, TheSpikeCellsOrTheHoleThatEndedTheRound) {
  const struct {
    const char* name;
    std::string script;
    LossSpot spot;
  } kCases[] = {
      // Walking right into the ground spikes of column 16 (rows 10-11): the
      // hero on the ground touches row 11 only.
      {"ground spikes", "1\n1 enter\n400 right\n", {RoundEnd::Spikes, 512, 352, 544, 384}},
      // Jumping under the platform into the spikes hanging from it at
      // column 16 (rows 4-6): the hero's head meets row 6 only.
      {"hanging spikes, met in a jump",
       "1\n1 enter\n28 right\n1 right space\n300 right\n",
       {RoundEnd::Spikes, 512, 192, 544, 224}},
      // Coming down from a jump onto the two spike cells of column 22.
      {"two spike cells, met falling",
       "1\n1 enter\n136 right\n1 right space\n300 right\n",
       {RoundEnd::Spikes, 704, 320, 736, 384}},
      // The first hole, columns 26-28, from the ground to the picture's foot.
      {"a hole",
       ReadText(std::filesystem::path(EXAMPLES_DIR) / "lose-in-a-hole.keys"),
       {RoundEnd::Fell, 832, 384, 928, 480}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    bool quiet = false;
    const std::optional<LossSpot> spot = SpotOfFirstLoss(c.script, quiet);
    ASSERT_TRUE(spot);
    EXPECT_EQ(*spot, c.spot) << spot->left << "," << spot->top << " " << spot->right << ","
                             << spot->bottom;
    EXPECT_TRUE(quiet) << "a pass that lost nothing named a spot";
  }
}

TEST(LossSpot, AWonRoundIsNoLoss) {
  const ParsedScript parsed =
      ParsedOrFail(ReadText(std::filesystem::path(EXAMPLES_DIR) / "win.keys"));
  GameHarness h;
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    const RoundState start = h.game.round;
    const Scene before = h.game.scene;
    h.kit.SetKeys(cursor.keys());
    RunPass(h.kit, h.game);
    if (before == Scene::Playing) {
      ASSERT_FALSE(LossSpotOf(ShippedStage(), start, h.game.input));
    }
    if (h.game.scene == Scene::Cleared) return;
  }
  FAIL() << "the winning script cleared no round";
}

}  // namespace
}  // namespace sr
