#include "screens/entry_spots.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

std::vector<EntrySpot> heard;

void Hear(const EntrySpot& spot) { heard.push_back(spot); }

// Listens while it lives, and hears nothing after.
class Listening {
 public:
  Listening() {
    heard.clear();
    ListenToEntries(&Hear);
  }
  ~Listening() { ListenToEntries(nullptr); }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
};

// A touch finds an entry by its box and walks the cursor by its place in
// the list: the boxes are the labels', in cursor order, the lit one the
// cursor's.
TEST(EntrySpots, TheTitleTellsItsEntriesInCursorOrderWithTheLitOne) {
  GameHarness h;
  Listening listening;
  h.Pass({Key::Down});
  ASSERT_EQ(heard.size(), 3u);
  const struct {
    int x, y, width;
  } expected[3] = {{250, 200, 7 * 16}, {270, 250, 4 * 16}, {265, 300, 5 * 16}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(heard[i].x, expected[i].x) << i;
    EXPECT_EQ(heard[i].y, expected[i].y) << i;
    EXPECT_EQ(heard[i].width, expected[i].width) << i;
    EXPECT_EQ(heard[i].height, 16) << i;
    EXPECT_EQ(heard[i].lit, i == 1) << i;
  }
}

TEST(EntrySpots, ThePauseMenuTellsItsEntriesAndPlayTellsNone) {
  GameHarness h;
  h.StartRound();
  Listening listening;
  h.Pass({Key::Right});
  EXPECT_TRUE(heard.empty());
  h.kit.RequestPause();
  h.Pass();
  h.Pass({Key::Down});
  ASSERT_GE(heard.size(), 8u);  // two passes of at least four entries
  std::vector<EntrySpot> last(heard.end() - static_cast<std::ptrdiff_t>(heard.size() / 2),
                              heard.end());
  int lit = -1;
  for (std::size_t i = 0; i < last.size(); ++i) {
    if (last[i].lit) lit = static_cast<int>(i);
    if (i > 0) {
      EXPECT_GT(last[i].y, last[i - 1].y) << "entry " << i;
    }
  }
  EXPECT_EQ(lit, h.game.held.pause.cursor);
  EXPECT_EQ(lit, 1);
}

TEST(EntrySpots, NobodyListeningHearsNothing) {
  heard.clear();
  GameHarness h;
  h.Pass();
  EXPECT_TRUE(heard.empty());
}

// Back from another tab or app, a round in play is paused; a hidden page
// elsewhere changes nothing, and a paused round stays paused.
TEST(PageHidden, PausesARoundInPlayOnly) {
  GameHarness title;
  title.Pass();
  title.kit.RequestHidden();
  title.Pass();
  EXPECT_FALSE(title.game.paused);
  EXPECT_EQ(title.game.scene, Scene::Menu);

  GameHarness play;
  play.StartRound();
  play.kit.RequestHidden();
  play.Pass({Key::Right});
  EXPECT_TRUE(play.game.paused);
  play.kit.RequestHidden();
  play.Pass();
  EXPECT_TRUE(play.game.paused);
}

}  // namespace
}  // namespace sr
