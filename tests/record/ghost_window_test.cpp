// Racing the best run in the real window: a best run kept from another
// winning route, then the winning example pressed on a pad with the timer and
// the ghost on, as the game sets them up from its settings. Screenshots of
// the X server's screen show the time in the corner and the ghost's hero half
// transparent where the best run was, apart from the player, and the GAME
// CLEAR screen with this run's time and the best. The ghost never changes the
// player's passes. About 42 s: the window runs at 60 passes a second.
// The shots are kept in ghost-window-shots/ under the working folder.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/run_time.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/image_decoder.h"
#include "kit/sdl/sdl_kit.h"
#include "record/best_run.h"
#include "record/ghost_run.h"
#include "record/key_script.h"
#include "record/record_check.h"
#include "record/script_reader.h"
#include "record/session_record.h"
#include "tests/support/pad_script_play.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/recorded_run.h"

namespace {

namespace fs = std::filesystem;
using padtest::PadScriptObserver;
using padtest::Run;

// scroll-runner-replay examples/win.keys --trace -: GAME CLEAR appears in
// pass 2499, after 2498 play passes; win-underground.keys takes as many.
constexpr std::uint64_t kClearPass = 2499;
constexpr std::uint64_t kRoundTime = 2498;
// The first GAME CLEAR picture has the last of the stage behind it; the
// screen stays on from the next pass, over black. The script is held there a
// while longer before its Enter.
constexpr std::uint64_t kClearScreenPass = kClearPass + 1;
constexpr std::size_t kMorePassesOnClear = 29;

// A pass of the round where the two routes are far apart (from both traces):
// the player stands on the ground at (552, 352) while the underground route's
// hero is at (608, 256), just under the bricks with nothing but the black sky
// behind it.
constexpr std::uint64_t kApartPass = 2200;
constexpr int kPlayerX = 552, kPlayerY = 352;
constexpr int kGhostX = 608, kGhostY = 256;

// A picture as 0xAARRGGBB pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<Uint32> pixels;
  Uint32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::optional<Picture> LoadPicture(const std::string& path) {
  std::string why;
  SDL_Surface* decoded = kit::DecodePngFile(path, why);
  if (decoded == nullptr) {
    ADD_FAILURE() << path << ": " << why;
    return std::nullopt;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (argb == nullptr) return std::nullopt;
  Picture picture{argb->w, argb->h, {}};
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return picture;
}

int Channel(Uint32 pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Colours equal but for the rounding of one renderer against another.
bool Near(Uint32 got, Uint32 want) {
  constexpr int kRounding = 3;
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > kRounding) return false;
  }
  return true;
}

// The colour at `opacity` over black.
Uint32 Faded(Uint32 pixel, int opacity) {
  Uint32 faded = 0xFF000000;
  for (const int shift : {0, 8, 16}) {
    faded |= static_cast<Uint32>(Channel(pixel, shift) * opacity / 255) << shift;
  }
  return faded;
}

// Pixels of the hero drawn at (x, y) in `shot` that are not the hero's own
// colours at `opacity` over the black sky.
int HeroMisses(const Picture& shot, const Picture& hero, int x, int y, int opacity) {
  int misses = 0;
  for (int row = 0; row < hero.height; ++row) {
    for (int column = 0; column < hero.width; ++column) {
      const Uint32 own = hero.At(column, row);
      const Uint32 want = Channel(own, 24) == 0 ? 0xFF000000 : Faded(own, opacity);
      if (!Near(shot.At(x + column, y + row), want)) ++misses;
    }
  }
  return misses;
}

struct Box {
  int left, top, right, bottom;
};

// Pixels of `box` in `shot` that differ from what the off-screen kit drew.
int Differences(const Picture& shot, kit::SdlKit& drawn, Box box) {
  int differences = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (!Near(shot.At(x, y), drawn.ReadPixel(x, y))) ++differences;
    }
  }
  return differences;
}

int WhitePixels(const Picture& shot, Box box) {
  int white = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) white += (shot.At(x, y) & 0xFFFFFF) == 0xFFFFFF;
  }
  return white;
}

// Takes screenshots of the whole X screen (the game's window fills it) once
// the picture drawn in a chosen script pass is on show: what a pass draws
// shows from the next pass's flip, so the shot is taken after that pass.
class WindowShots final : public sr::PassObserver {
 public:
  struct Shot {
    std::uint64_t pass;
    std::string path;
    bool taken = false;
  };

  WindowShots(const Run& run, std::vector<Shot> shots) : run_(run), shots_(std::move(shots)) {}

  bool AfterPass(const sr::Game&) override {
    for (Shot& shot : shots_) {
      if (run_.trace.size() != shot.pass + 1) continue;
      const std::string command = "import -window root '" + shot.path + "'";
      shot.taken = std::system(command.c_str()) == 0;
      EXPECT_TRUE(shot.taken) << command;
    }
    return true;
  }

 private:
  const Run& run_;
  std::vector<Shot> shots_;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(PadPlaythrough, TimerAndGhostOfAnotherRouteShowInTheWindow) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  padtest::TempDir dir;
  std::vector<std::string> logged;
  const sr::LogLine log = [&logged](const std::string& line) { logged.push_back(line); };

  // The best run: the underground route, recorded as the game records it.
  const std::string folder = dir / "records/";
  sr::RecordedRun underground(ReadWhole(EXAMPLES_DIR "/win-underground.keys"),
                              sr::RecordPlace{"", dir / "underground.keys"});
  underground.Run();
  ASSERT_TRUE(sr::OfferBestRun(underground.recorder_.paths().at(0), folder, log));
  const std::optional<sr::BestRun> best = sr::LoadBestRun(folder, log);
  ASSERT_TRUE(best);
  ASSERT_EQ(best->round.time, kRoundTime);

  const sr::ParsedScript script = sr::ParseKeyScript(ReadWhole(EXAMPLES_DIR "/win.keys"));
  ASSERT_FALSE(script.error) << script.error->message;
  std::vector<sr::KeyMask> passes = padtest::PassesOf(script);
  passes.insert(passes.end() - 1, kMorePassesOnClear, 0);
  kit::HeadlessKit recording;
  sr::Game replayed;
  padtest::KeyScriptObserver byKeys(recording, passes);
  ASSERT_EQ(sr::RunGame(recording, replayed, &byKeys), 0);

  // As the game sets up timer = on and ghost = best.
  sr::Game played;
  sr::GhostRun ghost(best->roundKeys, best->round);
  played.extras.settings.timer = true;
  played.extras.bestTime = best->round.time;
  played.extras.companion = &ghost;
  sr::SessionRecorder session(sr::RecordPlace{"", dir / "session.keys"}, log);

  const fs::path shots = fs::current_path() / "ghost-window-shots";
  fs::create_directories(shots);
  const std::string apartShot = (shots / "apart.png").string();
  const std::string clearShot = (shots / "clear.png").string();
  fs::remove(apartShot);
  fs::remove(clearShot);

  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  PadScriptObserver byPad(passes);
  WindowShots shooter(byPad.run, {{kApartPass, apartShot}, {kClearScreenPass, clearShot}});
  padtest::PassObservers all({&byPad, &session, &shooter});
  ASSERT_EQ(sr::RunGame(window, played, &all), 0) << window.LastError();
  session.Finish(played);
  ASSERT_TRUE(byPad.started()) << "the pad was never ready to play";

  // The player's passes are the replay's, ghost or no ghost, and the session
  // still makes a record that verifies.
  EXPECT_EQ(byPad.run.clearedAt, kClearPass);
  EXPECT_EQ(byPad.run.trace, byKeys.run.trace);
  EXPECT_TRUE(logged.empty()) << logged.front();
  ASSERT_EQ(session.paths().size(), 1u);
  const sr::RecordVerdict verdict = sr::VerifyRecordText(ReadWhole(session.paths()[0]));
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_EQ(verdict.result, "clear " + std::to_string(byPad.waited() + kClearPass));

  const std::optional<Picture> hero = LoadPicture(ASSETS_DIR "/hito.png");
  const std::optional<Picture> apart = LoadPicture(apartShot);
  const std::optional<Picture> clear = LoadPicture(clearShot);
  ASSERT_TRUE(hero && apart && clear);
  ASSERT_EQ(apart->width, 640);
  ASSERT_EQ(apart->height, 480);

  // The player whole, the ghost at half strength where the best run was.
  EXPECT_EQ(HeroMisses(*apart, *hero, kPlayerX, kPlayerY, 255), 0) << apartShot;
  EXPECT_EQ(HeroMisses(*apart, *hero, kGhostX, kGhostY, sr::kGhostOpacity), 0) << apartShot;

  // The texts as the kit draws them off screen: the round's time after the
  // pass's play passes, outlined in black in its corner, and on GAME CLEAR
  // this run's time and the best, the same, so no NEW BEST.
  kit::SdlKitOptions offscreen;
  offscreen.offscreen = true;
  offscreen.imageDirs = {ASSETS_DIR};
  kit::SdlKit drawn(offscreen);
  ASSERT_EQ(drawn.InitKit(), 0) << drawn.LastError();
  drawn.ClearBackBuffer();
  sr::DrawRoundTime(drawn, kApartPass - 1);
  const Box corner{568, 8, 632, 32};  // "m:ss.cc" and its margins
  EXPECT_GT(WhitePixels(*apart, corner), 0);
  EXPECT_EQ(Differences(*apart, drawn, corner), 0) << apartShot;

  drawn.ClearBackBuffer();
  sr::Game cleared;
  cleared.roundPasses = kRoundTime;
  cleared.extras.bestTime = kRoundTime;
  cleared.extras.recording = true;
  sr::DrawClearTimes(drawn, cleared);
  const Box timeRow{0, 292, 640, 314}, bestRow{0, 314, 640, 340}, newBestRow{0, 340, 640, 368};
  EXPECT_GT(WhitePixels(*clear, timeRow), 0) << clearShot;
  EXPECT_GT(WhitePixels(*clear, bestRow), 0) << clearShot;
  for (const Box& rows : {timeRow, bestRow, newBestRow}) {
    EXPECT_EQ(Differences(*clear, drawn, rows), 0) << clearShot << " rows " << rows.top;
  }
  drawn.EndKit();
}

}  // namespace
