// The SDL kit: game keys, pacing decisions, image and font lookup, and
// what really lands in the back buffer. Most cases draw off screen and need
// no display; the window cases skip themselves when DISPLAY is not set.
#include "kit/sdl/sdl_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/player/action_state.h"
#include "kit/sdl/asset_paths.h"
#include "kit/sdl/frame_pacer.h"
#include "kit/sdl/pacing_choice.h"
#include "kit/sdl/png_check.h"

namespace {

using namespace std::chrono_literals;
using kit::Color;

constexpr Color kBlack = 0xFF000000;
constexpr Color kWhite = 0xFFFFFFFF;
constexpr Color kYellow = 0xFFFFFF00;
// NoDisplayIsAClearError compares this with the whole of LastError, so a change of wording in the
// kit has to be made here too.
constexpr char kNoDisplayError[] =
    "cannot open a window: no display (DISPLAY not set or X server unreachable)";

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  // mkdtemp overwrites the six X's in place, which is why it gets the writable buffer of a local
  // string. path_ is set only once the folder exists.
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sdl_kit_test.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // The error_code overload reports a failed removal through its argument instead of throwing, so
  // leftovers in the temporary folder cannot bring down a test from inside a destructor.
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // Returns a plain string, and / binds tighter than +, so an expression such as "text " + dir /
  // "x" + ": " joins the path first and needs no brackets. The name is appended as it stands,
  // which lets callers pass "first/, " to build an expected message.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Replaces a file that is already there. It does not create folders, so callers make the parent
// folder first.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The stream buffer iterators take the bytes raw, without skipping white space as >> would. A file
// that cannot be opened gives an empty vector.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB.
void WritePng(const std::string& path, int width, int height,
              const std::function<Color(int, int)>& pixel) {
  // ARGB8888 is a packed format: one pixel is one Uint32 holding 0xAARRGGBB on either byte order,
  // so the callback's value can be stored without shuffling channels.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // A fatal assertion returns from the function it stands in, so this helper has to return void,
  // and a failure here ends the helper but not the test that called it.
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes and may be more than width * 4, so the row's address is worked out on
    // a byte pointer before the cast to pixels.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

void WriteSolidPng(const std::string& path, int width, int height, Color color) {
  WritePng(path, width, height, [color](int, int) { return color; });
}

// Chunk offsets of a PNG file, for building damaged copies.
struct PngChunk {
  std::size_t at;
  std::uint32_t length;
  std::string type;
};

// Walks the file chunk by chunk, starting after the 8-byte signature. A chunk is a 4-byte length,
// a 4-byte type, the data and a 4-byte checksum, so it takes 12 + length bytes: IHDR at 8 with 13
// bytes of data puts the next chunk at 33. The walk ends when fewer than 12 bytes are left. The
// length is taken from the file unchecked, so pass a whole PNG.
std::vector<PngChunk> Chunks(const std::vector<unsigned char>& png) {
  std::vector<PngChunk> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    // PNG numbers are stored high byte first. The bytes are widened to 32 bits unsigned before
    // shifting, so a top byte of 0x80 or more does not land in the sign bit of an int.
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                 (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    chunks.push_back({at, length,
                      std::string(png.begin() + static_cast<long>(at) + 4,
                                  png.begin() + static_cast<long>(at) + 8)});
    at += 12 + length;
  }
  return chunks;
}

// The image data cut in half, but every chunk whole with a correct checksum:
// only the decoder itself can notice.
std::vector<unsigned char> WithShortImageData(const std::vector<unsigned char>& png) {
  // Rebuilds the file around its first IDAT chunk in five pieces: everything before it, the halved
  // length, the type with the first half of the data, a new checksum, and everything after the old
  // chunk.
  for (const PngChunk& chunk : Chunks(png)) {
    if (chunk.type != "IDAT") continue;
    const std::uint32_t kept = chunk.length / 2;
    std::vector<unsigned char> out(png.begin(), png.begin() + static_cast<long>(chunk.at));
    // Shifts of 24, 16, 8 and 0 write the number high byte first, as the format wants; the
    // checksum below goes out the same way.
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<unsigned char>(kept >> shift));
    const std::size_t typeAt = out.size();
    // Copies 4 + kept bytes: the type, which starts 4 bytes into the old chunk, and then the part
    // of the data that is kept.
    out.insert(out.end(), png.begin() + static_cast<long>(chunk.at) + 4,
               png.begin() + static_cast<long>(chunk.at + 8 + kept));
    // A PNG checksum covers the type and the data but not the length, so it starts at typeAt. It
    // has to be computed before its own bytes are appended.
    const std::uint32_t crc = kit::PngCrc(out.data() + typeAt, kept + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<unsigned char>(crc >> shift));
    // Skips the rest of the old data and the old checksum, and goes on with the chunk that
    // followed.
    out.insert(out.end(), png.begin() + static_cast<long>(chunk.at + 12 + chunk.length), png.end());
    return out;
  }
  // Reached only when there is no IDAT chunk; the copy is then the same as the input.
  return png;
}

// The same file claiming another size in its header, checksum kept right:
// only the size check can refuse it before decoding.
std::vector<unsigned char> WithClaimedSize(std::vector<unsigned char> png, std::uint32_t width,
                                           std::uint32_t height) {
  const std::size_t header = Chunks(png)[0].at;  // IHDR: length, type, width, height, ...
  // Byte i takes the bits from 24 - 8 * i up, so the number lies high byte first: 4097 is 0x1001
  // and becomes 00 00 10 01. With the header chunk at 8, the width fills bytes 16 to 19 and the
  // height 20 to 23.
  for (int i = 0; i < 4; ++i) {
    png[header + 8 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    png[header + 12 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  // The checksum covers the 4 bytes of type and IHDR's 13 of data, from 4 past the chunk's start;
  // the result belongs right behind them, at 4 + 4 + 13 = 21. Both sizes must be written before
  // this, or the file would be refused for its checksum and not for its size.
  const std::uint32_t crc = kit::PngCrc(png.data() + header + 4, 4 + 13);
  for (int i = 0; i < 4; ++i) {
    png[header + 21 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  }
  return png;
}

// Counts line ends, so text after the last newline is not counted. A log of one finished line
// gives 1, an empty log 0.
int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// ---------------------------------------------------------------------------
// Game keys

// The default bindings: each game key has its one physical key, and keys
// that look alike (the keypad's Enter, Delete) press nothing.
TEST(DefaultKeys, EachGameKeyHasItsPhysicalKey) {
  using kit::Key;
  struct Case {
    SDL_Scancode sdl;
    // No value means the physical key must press no game key at all.
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      // Keys that look alike but are not the game's.
      {SDL_SCANCODE_KP_ENTER, std::nullopt},
      {SDL_SCANCODE_RETURN2, std::nullopt},
      {SDL_SCANCODE_KP_8, std::nullopt},
      {SDL_SCANCODE_KP_2, std::nullopt},
      {SDL_SCANCODE_DELETE, std::nullopt},
      {SDL_SCANCODE_A, std::nullopt},
      {SDL_SCANCODE_UNKNOWN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
    // A fresh state for each case, so that a key still held from the case before cannot show up in
    // this one.
    kit::ActionState actions(kit::DefaultSettings());
    actions.KeyChanged(c.sdl, true);
    const kit::ActionSet held = actions.Held();
    // Looks at every game key and not just the expected one, so a physical key that pressed a
    // second game key as well would fail. Without an expected key, each entry must be false.
    for (int i = 0; i < kit::kKeyCount; ++i) {
      const bool expected = c.key && kit::Index(*c.key) == static_cast<std::size_t>(i);
      EXPECT_EQ(held[static_cast<std::size_t>(i)], expected) << "game key " << i;
    }
  }
}

// ---------------------------------------------------------------------------
// Pacing

using TimePoint = kit::FramePacer::TimePoint;
// A made-up moment: the pacing tests hand their times in, so they neither read the clock nor
// sleep, and come out the same on each run.
const TimePoint kStart = TimePoint{} + 1000s;

// A sixtieth of a second is 16,666,666.67 ns, so single steps have to alternate between the two
// whole numbers around it. Repeating the rounded 16,666,667 would be 20 ns over after 60 passes;
// the check on each 60th pass demands whole seconds and so rules out such drift.
TEST(FramePacer, OnTimePassesKeepAnExactSixtyPerSecond) {
  kit::FramePacer pacer;
  TimePoint now = kStart;
  TimePoint previous = kStart;
  for (int pass = 1; pass <= 600; ++pass) {
    const TimePoint deadline = pacer.Next(now);
    const auto step = deadline - previous;
    ASSERT_TRUE(step == 16'666'666ns || step == 16'666'667ns) << "pass " << pass;
    if (pass % 60 == 0) {
      ASSERT_EQ(deadline - kStart, std::chrono::seconds(pass / 60));
    }
    previous = deadline;
    // If a deadline were counted from the last present instead of from the schedule, these 200 us
    // would be added to each step and the check above would fail.
    now = deadline + 200us;  // shown a little after each deadline, as sleeping does
  }
  // One anchor after 600 passes: the schedule was set by the first present and not started again.
  EXPECT_EQ(pacer.AnchorCount(), 1);
}

// The second pass is shown late by a given time, and the next deadline tells what the pacer did.
// Two passes late, it is shown 50 ms after the start while the next deadline stays at 33.3 ms,
// already gone by, so the pass can start at once and catch up. Exactly three passes late still
// counts as catching up; one millisecond more starts a new schedule at the late present.
TEST(FramePacer, LatePassesCatchUpUnlessFarBehind) {
  struct Case {
    const char* name;
    std::chrono::nanoseconds late;  // how late the second pass is shown
    bool reanchors;
  };
  const Case cases[] = {
      {"slightly late", 5ms, false},
      {"two passes late", kit::FramePacer::Offset(2), false},
      {"three passes late", kit::FramePacer::Offset(3), false},
      {"more than three passes late", kit::FramePacer::Offset(3) + 1ms, true},
      {"after a long stall", 2s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::FramePacer pacer;
    const TimePoint firstDeadline = pacer.Next(kStart);
    const TimePoint shown = firstDeadline + c.late;
    const TimePoint next = pacer.Next(shown);
    if (c.reanchors) {
      EXPECT_EQ(next, shown + kit::FramePacer::Offset(1));
      EXPECT_EQ(pacer.AnchorCount(), 2);
    } else {
      EXPECT_EQ(next, kStart + kit::FramePacer::Offset(2));  // stays on the grid
      EXPECT_EQ(pacer.AnchorCount(), 1);
    }
  }
}

TEST(FramePacer, ReanchorStartsFromTheNextPresent) {
  kit::FramePacer pacer;
  TimePoint now = kStart;
  for (int i = 0; i < 10; ++i) now = pacer.Next(now);
  pacer.Reanchor();
  const TimePoint resumed = now + 5s;  // e.g. after the window was held
  EXPECT_EQ(pacer.Next(resumed), resumed + kit::FramePacer::Offset(1));
  // The pass after the restart is one period further on, so the new anchor serves as the grid from
  // here on and is not just used for one deadline.
  EXPECT_EQ(pacer.Next(resumed + kit::FramePacer::Offset(1)), resumed + kit::FramePacer::Offset(2));
}

// What the window's present loop does on a display whose presents wait for
// each refresh: present, start a pass if one is due, else present again.
struct VsyncRun {
  int passes = 0;
  // How many refreshes showed each pass's picture (the pass spanning a stall
  // left out).
  int fewestShows = INT_MAX;
  // The opposite starting values, INT_MAX for the fewest and 0 for the most, let the first counted
  // picture set both.
  int mostShows = 0;
  std::int64_t anchors = 0;
};

// `refreshes` refreshes at `hz`, with no present for `stall` before refresh
// `stallAt` (a suspended laptop, a dragged window). Each present returns up
// to 0.3 ms after its refresh, as a woken thread does.
VsyncRun RunOnVsync(double hz, int refreshes, int stallAt = -1,
                    std::chrono::nanoseconds stall = {}) {
  kit::FramePacer pacer;
  const auto refresh = kit::FramePacer::PeriodOf(hz);
  VsyncRun run;
  int shows = 0;
  // A fixed seed gives the same wobble on each run, so a failure can be repeated. Unsigned
  // arithmetic wraps by definition, and the upper 16 bits modulo 300 give 0 to 299 us.
  std::uint32_t noise = 12345;
  std::chrono::nanoseconds stalled{};
  for (int k = 0; k < refreshes; ++k) {
    // Set once and then added to this and all later refreshes, so the rest of the run moves back
    // as a whole. The default stallAt of -1 matches no refresh.
    if (k == stallAt) stalled = stall;
    noise = noise * 1664525u + 1013904223u;
    const std::chrono::microseconds wobble{(noise >> 16) % 300};
    // Computed from the refresh number each time rather than by adding up a rounded period, so the
    // simulated display does not drift from its rate.
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(k / hz));
    const TimePoint shown = kStart + sinceStart + stalled + wobble;
    // The refresh is counted before asking for a new pass, because it still showed the previous
    // pass's picture. At 120 Hz a pass starts at refresh 0, refreshes 1 and 2 raise the count to
    // 2, and the pass due at refresh 2 records 2 shows for the one before.
    ++shows;
    if (!pacer.PassDue(shown, refresh)) continue;
    // Moves the schedule on by one pass. The deadline it returns is not needed, since PassDue
    // decides at each refresh whether a pass starts.
    pacer.Next(shown);
    // The first pass has no earlier picture to count, and a pass starting right after the stall
    // would bring in a count that spans it.
    if (run.passes > 0 && k != stallAt) {
      run.fewestShows = std::min(run.fewestShows, shows);
      run.mostShows = std::max(run.mostShows, shows);
    }
    ++run.passes;
    shows = 0;
  }
  run.anchors = pacer.AnchorCount();
  return run;
}

TEST(FramePacer, VsyncShowsEachPassAtTheRefreshNearestItsDeadline) {
  struct Case {
    const char* name;
    double hz;
    int refreshes;
    int stallAt;
    std::chrono::nanoseconds stall;
    int passes;  // give or take one
    int fewestShows, mostShows;
    bool resumes;  // the schedule starts again from the present after the stall
  };
  // Ten seconds of refreshes in each case, so about 600 passes. The shows follow from the rate
  // divided by 60: 144 Hz gives 2.4, hence 2 or 3, and 75 Hz gives 1.25, hence 1 or 2. The 30 ms
  // hitch stretches the run to 10.03 s, and as it is caught up there are about 602 passes; a 2 s
  // stall adds none of the 120 passes it spanned.
  const Case cases[] = {
      // One pass per refresh at most: a 59.94 Hz display shows every pass once.
      {"59.94 Hz", 59.94, 599, -1, {}, 599, 1, 1, false},
      {"60 Hz", 60, 600, -1, {}, 600, 1, 1, false},
      {"75 Hz", 75, 750, -1, {}, 600, 1, 2, false},
      {"120 Hz", 120, 1200, -1, {}, 600, 2, 2, false},
      {"144 Hz", 144, 1440, -1, {}, 600, 2, 3, false},
      {"165 Hz", 165, 1650, -1, {}, 600, 2, 3, false},
      {"240 Hz", 240, 2400, -1, {}, 600, 4, 4, false},
      // A hitch of under three passes is caught up, on back-to-back refreshes.
      {"144 Hz, 30 ms hitch", 144, 1440, 720, 30ms, 602, 1, 3, false},
      // A long stall is no backlog: no burst of passes, 60 a second go on.
      {"144 Hz, 2 s stall", 144, 1440, 720, 2s, 600, 2, 3, true},
      {"60 Hz, 2 s stall", 60, 600, 300, 2s, 600, 1, 1, true},
      {"240 Hz, 1 h suspended", 240, 2400, 1200, 3600s, 600, 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VsyncRun run = RunOnVsync(c.hz, c.refreshes, c.stallAt, c.stall);
    EXPECT_NEAR(run.passes, c.passes, 1);
    EXPECT_EQ(run.fewestShows, c.fewestShows);
    EXPECT_EQ(run.mostShows, c.mostShows);
    // A second anchor is the sign of a new schedule: expected after the long stalls, but not after
    // the hitch, which is caught up on the old one.
    EXPECT_EQ(run.anchors, c.resumes ? 2 : 1);
  }
}

TEST(VsyncProbe, TellsRealVsyncFromFake) {
  using Verdict = kit::VsyncProbe::Verdict;
  // The present at which the full verdict falls. The shorter count below is for presents that come
  // back far too fast, which are turned down before the full set of samples is in.
  constexpr int kFull = kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kSamples;
  constexpr int kEarly = kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kEarlySamples;
  struct Case {
    const char* name;
    double reportedHz;  // 0: the display names no rate
    std::chrono::microseconds interval;
    bool instantWarmUp;  // buffers queue up, so the first presents return at once
    Verdict verdict;
    int decidedAt;  // present that brings the verdict
  };
  // The named rate needs to match only roughly. 59 Hz means 16,949 us, and a measured 16,683 us,
  // about 1.6% less, passes; against 60 Hz a 16,000 us timer is 4% short and is refused. Too fast
  // and too slow both count as fake. Without a named rate there is nothing to compare with, so the
  // 16 ms timer passes and only presents that do not block are caught.
  const Case cases[] = {
      {"60 Hz display", 60, 16'667us, false, Verdict::Real, kFull},
      {"59.94 Hz display named 60 Hz", 60, 16'683us, false, Verdict::Real, kFull},
      {"59.94 Hz display named 59 Hz", 59, 16'683us, false, Verdict::Real, kFull},
      {"60 Hz after queued buffers", 60, 16'667us, true, Verdict::Real, kFull},
      {"144 Hz display", 144, 6'944us, false, Verdict::Real, kFull},
      {"240 Hz display", 240, 4'167us, false, Verdict::Real, kFull},
      {"vblank faked by a 16 ms timer", 60, 16'000us, false, Verdict::Fake, kFull},
      {"75 Hz vblank on a display named 60 Hz", 60, 13'333us, false, Verdict::Fake, kFull},
      {"60 Hz vblank on a display named 144 Hz", 144, 16'667us, false, Verdict::Fake, kFull},
      {"every other vblank", 60, 33'333us, false, Verdict::Fake, kFull},
      {"presents do not block", 60, 300us, false, Verdict::Fake, kEarly},
      {"presents do not block at 240 Hz", 240, 300us, false, Verdict::Fake, kEarly},
      {"no rate named, 16 ms timer", 0, 16'000us, false, Verdict::Real, kFull},
      {"no rate named, presents do not block", 0, 300us, false, Verdict::Fake, kEarly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::VsyncProbe probe(c.reportedHz);
    TimePoint now = kStart;
    // Goes five presents past the full count, so the verdict must also stay the same once it has
    // been given.
    for (int present = 1; present <= kFull + 5; ++present) {
      const bool warmUp = present <= kit::VsyncProbe::kWarmUpPresents;
      now += (warmUp && c.instantWarmUp) ? std::chrono::microseconds(50) : c.interval;
      const Verdict got = probe.AddPresent(now);
      ASSERT_EQ(got, present < c.decidedAt ? Verdict::Pending : c.verdict) << "present " << present;
    }
    // Exactly the steady interval, also in the case whose warm-up presents come 50 us apart: those
    // must not enter the mean.
    EXPECT_EQ(probe.MeanAtVerdict(), c.interval);
  }
}

// The first present after the hold comes more than 3 s after the last one before it. Counted as a
// sample, that gap would pull the mean far from 16.7 ms and a real vsync would look fake; Restart
// makes the probe begin anew from the next present.
TEST(VsyncProbe, RestartDropsTheIntervalSpanningAHold) {
  kit::VsyncProbe probe(60);
  TimePoint now = kStart;
  for (int i = 0; i < 20; ++i) probe.AddPresent(now += 16'667us);
  probe.Restart();
  now += 3s;  // held while the window was inactive
  kit::VsyncProbe::Verdict verdict = kit::VsyncProbe::Verdict::Pending;
  for (int i = 0; i < 40; ++i) verdict = probe.AddPresent(now += 16'667us);
  EXPECT_EQ(verdict, kit::VsyncProbe::Verdict::Real);
}

// Follows the choice in the order the facts arrive: the display's rate and the player's request
// pick the renderer to ask for, then that renderer and the probe's verdict pick the pacing. With
// Auto, the cases put the border between 58.9 and 59 Hz. An explicit Vsync request skips the rate
// check and goes to the probe even at 50 Hz or at an unknown rate.
TEST(PacingChoice, VsyncAtTheDisplaysRateFromFiftyNineHertzUp) {
  using kit::Pacing;
  using Request = kit::PacingRequest;
  using Verdict = kit::VsyncProbe::Verdict;
  const kit::RendererWish kSoftware{false, false};
  const kit::RendererWish kGpu{true, false};
  const kit::RendererWish kGpuVsync{true, true};
  struct Case {
    const char* name;
    double hz;  // 0: unknown
    Request request;
    kit::RendererWish wish;
    Pacing probing;  // with the renderer asked for, before the probe's verdict
    Pacing real;     // once the vsync proved real
  };
  const Case cases[] = {
      {"50 Hz: cannot show 60 passes", 50, Request::Auto, kGpu, Pacing::Timed, Pacing::Timed},
      {"58.9 Hz", 58.9, Request::Auto, kGpu, Pacing::Timed, Pacing::Timed},
      {"59 Hz", 59, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"59.94 Hz", 59.94, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"60 Hz", 60, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"75 Hz", 75, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"120 Hz", 120, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"144 Hz", 144, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"165 Hz", 165, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"240 Hz", 240, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"rate unknown (virtual X server)", 0, Request::Auto, kSoftware, Pacing::Timed,
       Pacing::Timed},
      {"timed asked, 144 Hz", 144, Request::Timed, kGpu, Pacing::Timed, Pacing::Timed},
      {"timed asked, rate unknown", 0, Request::Timed, kSoftware, Pacing::Timed, Pacing::Timed},
      {"vsync asked, 50 Hz", 50, Request::Vsync, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"vsync asked, rate unknown", 0, Request::Vsync, kGpuVsync, Pacing::ProbingVsync,
       Pacing::Vsync},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::ChooseRenderer(c.hz, c.request), c.wish);
    kit::PacingFacts facts;
    facts.refreshRate = c.hz;
    facts.request = c.request;
    // Takes it that the renderer asked for was also the one obtained; the next test covers
    // renderers that fall short.
    facts.softwareRenderer = !c.wish.gpu;
    facts.rendererVsync = c.wish.vsync;
    EXPECT_EQ(kit::ChoosePacing(facts), c.probing);
    facts.probe = Verdict::Real;
    EXPECT_EQ(kit::ChoosePacing(facts), c.real);
    // Holds for each case, also where the player asked for vsync: a request cannot override a
    // failed probe.
    facts.probe = Verdict::Fake;  // presents that return at once, or at another rate
    EXPECT_EQ(kit::ChoosePacing(facts), Pacing::Timed);
  }
}

TEST(PacingChoice, RendererThatCannotWaitMeansTimedPacing) {
  using kit::Pacing;
  using Verdict = kit::VsyncProbe::Verdict;
  struct Case {
    const char* name;
    bool offscreen;
    bool software;
    bool rendererVsync;
    Pacing pacing;
  };
  const Case cases[] = {
      {"off screen", true, true, false, Pacing::None},
      {"no GPU renderer works: software instead", false, true, false, Pacing::Timed},
      {"software renderer claiming vsync", false, true, true, Pacing::Timed},
      {"GPU renderer without vsync", false, false, false, Pacing::Timed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::PacingFacts facts;
    facts.offscreen = c.offscreen;
    // A rate well above the limit and, below, a probe that already says Real leave the renderer's
    // own facts as the only reason to turn vsync down.
    facts.refreshRate = 144;
    facts.softwareRenderer = c.software;
    facts.rendererVsync = c.rendererVsync;
    facts.probe = Verdict::Real;
    EXPECT_EQ(kit::ChoosePacing(facts), c.pacing);
  }

  // Fake vsync end to end: presents that return at once are rejected within
  // a dozen presents, and timed pacing takes over.
  kit::PacingFacts facts;
  facts.refreshRate = 144;
  facts.rendererVsync = true;
  kit::VsyncProbe probe(facts.refreshRate);
  TimePoint now = kStart;
  int presents = 0;
  // Probes as long as the choice says so, feeding each verdict back into the facts. The limit of
  // 100 keeps a probe that stays undecided from looping for ever.
  while (kit::ChoosePacing(facts) == Pacing::ProbingVsync && presents < 100) {
    // 200 us apart is 5000 presents a second, far from the 6.9 ms that 144 Hz calls for, so the
    // early verdict must come.
    facts.probe = probe.AddPresent(now += 200us);
    ++presents;
  }
  EXPECT_EQ(kit::ChoosePacing(facts), Pacing::Timed);
  EXPECT_EQ(presents, kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kEarlySamples);
}

// Unset and empty mean Auto without a warning, and upper or lower case does not matter. Other
// text, even "vsync " with a trailing blank, also gives Auto but explains itself in the warning.
TEST(PacingChoice, PlayersRequestFromTheEnvironment) {
  using Request = kit::PacingRequest;
  struct Case {
    const char* value;
    Request request;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, Request::Auto, false},  {"", Request::Auto, false},
      {"auto", Request::Auto, false},   {"timed", Request::Timed, false},
      {"VSync", Request::Vsync, false}, {"TIMED", Request::Timed, false},
      {"vsync ", Request::Auto, true},  {"fast", Request::Auto, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
    // Starts out filled, so an accepted value has to clear the warning and not merely leave it
    // alone.
    std::string warning = "left over";
    EXPECT_EQ(kit::ReadPacingRequest(c.value, warning), c.request);
    EXPECT_EQ(warning.empty(), !c.warns);
    if (c.warns) {
      EXPECT_NE(warning.find("SCROLL_RUNNER_PACING"), std::string::npos);
    }
  }
}

// ---------------------------------------------------------------------------
// Asset lookup

TEST(AssetPaths, DefaultFoldersFollowTheExecutable) {
  // The search order is the bare name first, then assets beside the executable, then
  // share/scroll-runner in the parent folder: /opt/sr/bin/ leads to /opt/sr/share/scroll-runner/.
  // If the executable's folder is unknown, only the bare name is left.
  struct Case {
    const char* exeDir;
    std::vector<std::string> dirs;
  };
  const Case cases[] = {
      {"/opt/sr/bin/", {"", "/opt/sr/bin/assets/", "/opt/sr/share/scroll-runner/"}},
      {"/home/me/build/release/",
       {"", "/home/me/build/release/assets/", "/home/me/build/share/scroll-runner/"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::DefaultImageDirs(c.exeDir), c.dirs) << c.exeDir;
}

// A slash is added only where the folder lacks one, and an empty folder leaves the name relative,
// shown to the player as "./". An absolute name ignores the folders, so it has a single candidate
// path however many folders are given.
TEST(AssetPaths, JoinsAndDescribesPaths) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"", "hito.png", "hito.png"},
      {"assets", "hito.png", "assets/hito.png"},
      {"/a/assets/", "もじすくろーる.png", "/a/assets/もじすくろーる.png"},
      {"/a/assets/", "/elsewhere/hito.png", "/elsewhere/hito.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::JoinPath(c.dir, c.name), c.joined);
  EXPECT_EQ(kit::DescribeDirs({"", "/a/assets", "/b/"}), "./, /a/assets/, /b/");
  EXPECT_EQ(kit::CandidatePaths({"", "/a/"}, "/abs.png"), std::vector<std::string>{"/abs.png"});
}

TEST(AssetPaths, FontSearchOrder) {
  const std::string system = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";
  EXPECT_EQ(kit::FontCandidates("/my/font.otf", "/opt/sr/bin/"),
            (std::vector<std::string>{"/my/font.otf", "/opt/sr/bin/fonts/unifont_jp.otf", system}));
  // Without a font of the player's choice and without the executable's folder, those two
  // candidates drop out instead of turning into bare or broken paths.
  EXPECT_EQ(kit::FontCandidates("", ""), std::vector<std::string>{system});
}

// Four folders in order: one that does not exist, one where x.png is itself a folder, and two with
// a real file. The search must pass over the first two and stop at the third, leaving the last
// unused.
TEST(AssetPaths, FindsTheFirstRegularFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "first/x.png");  // a folder, not an image
  std::filesystem::create_directories(dir / "second");
  std::filesystem::create_directories(dir / "third");
  WriteBytes(dir / "second/x.png", {1});
  WriteBytes(dir / "third/x.png", {2});
  const auto found = kit::FindFirstFile(kit::CandidatePaths(
      {dir / "missing", dir / "first", dir / "second", dir / "third"}, "x.png"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir / "second/x.png");
  EXPECT_FALSE(kit::FindFirstFile({dir / "nothing.png", ""}).has_value());
}

TEST(PngCheck, CatchesDamagedFiles) {
  TempDir dir;
  WriteSolidPng(dir / "good.png", 4, 3, 0xFF00FF00);
  const std::vector<unsigned char> good = ReadBytes(dir / "good.png");
  // An empty reason means the file is fine. The damaged copies below are built from this one, so
  // the test stops here if the undamaged file is already refused.
  ASSERT_EQ(kit::CheckPngFile(good.data(), good.size()), "");

  auto cut = [&](std::size_t size) {
    return std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(size));
  };
  std::vector<unsigned char> flipped = good;
  // Ten bytes into the chunk is the third byte of the width, so the width of 4 turns into 0x4004 =
  // 16388. That is also too large, yet the expected reason is the checksum: the checksum has to be
  // tested before the size.
  flipped[Chunks(good)[0].at + 10] ^= 0x40;  // inside IHDR
  const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  // IEND carries no data and so takes 12 bytes; cutting those off leaves whole chunks but no end
  // mark. The 4096 a side copy passes although it holds the data of a 4 x 3 picture, since the
  // check looks at the file's structure and does not decode. The largest 32-bit width must be
  // printed unsigned, as 4294967295.
  const Case cases[] = {
      {"empty", {}, "empty file"},
      {"text", text, "not a PNG file"},
      {"signature only", cut(8), "truncated PNG file"},
      {"cut inside IHDR", cut(20), "truncated PNG file"},
      {"cut before IEND", cut(good.size() - 12), "truncated PNG file"},
      {"one bit flipped", flipped, "damaged PNG file (checksum error in the IHDR chunk)"},
      {"4096 a side", WithClaimedSize(good, 4096, 4096), ""},
      {"4097 wide", WithClaimedSize(good, 4097, 3),
       "image too large: 4097x3 pixels, at most 4096 a side"},
      {"4097 high", WithClaimedSize(good, 4, 4097),
       "image too large: 4x4097 pixels, at most 4096 a side"},
      {"16384 a side", WithClaimedSize(good, 16384, 16384), "image too large: 16384x16384 pixels"},
      {"widest possible", WithClaimedSize(good, 0xFFFFFFFF, 1), "image too large: 4294967295x1"},
      {"no pixels", WithClaimedSize(good, 0, 3), "damaged PNG file (image size 0x3)"},
  };
  for (const Case& c : cases) {
    const std::string why = kit::CheckPngFile(c.bytes.data(), c.bytes.size());
    // Compares only the start of the reason, so a case may leave out the tail of a long message.
    // An empty expectation would match any reason that way, which is why the next line also checks
    // that both are empty or neither is.
    EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.name;
    EXPECT_EQ(why.empty(), *c.why == '\0') << c.name;
  }
}

// ---------------------------------------------------------------------------
// The off-screen kit: the same renderer code as the window, read back pixel
// by pixel.

class OffscreenKit : public ::testing::Test {
 protected:
  // Gives each test a running kit with a black back buffer and two empty image folders, searched
  // in the order first, second. A fatal failure here makes GoogleTest skip the test's body, so the
  // tests can use kit_ without checking it.
  void SetUp() override {
    kit::SdlKitOptions options;
    options.offscreen = true;
    options.imageDirs = {dir_ / "first", dir_ / "second"};
    std::filesystem::create_directories(dir_ / "first");
    std::filesystem::create_directories(dir_ / "second");
    kit_ = std::make_unique<kit::SdlKit>(options);
    ASSERT_EQ(kit_->InitKit(), 0) << kit_->LastError();
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
  }

  // Every pixel in [x1, x2) x [y1, y2) that is not black.
  std::vector<std::pair<int, int>> LitPixels(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> lit;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (kit_->ReadPixel(x, y) != kBlack) lit.emplace_back(x, y);
    return lit;
  }

  // Members are destroyed in reverse order, so the kit is gone before its folder is removed. Keep
  // this one declared first.
  TempDir dir_;
  std::unique_ptr<kit::SdlKit> kit_;
};

TEST_F(OffscreenKit, BoxesCoverHalfOpenRectangles) {
  using Points = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    Points inside;
    Points outside;
  };
  // The edges x2 and y2 are left out, so a box to 32 ends at pixel 31. Corners given the wrong way
  // round draw nothing rather than being swapped. The whole int range is 4294967295 wide, more
  // than an int can hold, so the box has to be cut to the screen before its width is taken.
  const Case cases[] = {
      {"32 x 32 at the origin",
       0,
       0,
       32,
       32,
       {{0, 0}, {31, 31}, {31, 0}},
       {{32, 0}, {0, 32}, {32, 32}}},
      {"past the bottom right",
       600,
       440,
       700,
       500,
       {{600, 440}, {639, 479}},
       {{599, 440}, {600, 439}}},
      {"past the top left", -10, -10, 5, 5, {{0, 0}, {4, 4}}, {{5, 5}, {5, 0}}},
      {"empty", 10, 10, 10, 20, {}, {{10, 10}, {9, 10}}},
      {"inside out", 20, 20, 10, 10, {}, {{15, 15}}},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {{0, 0}, {639, 479}}, {}},
      {"far off screen", INT_MAX - 5, 0, INT_MAX, 10, {}, {{639, 5}}},
  };
  constexpr Color kColor = 0xFF123456;  // distinct channels catch a swapped order
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
    EXPECT_EQ(kit_->DrawFilledBox(c.x1, c.y1, c.x2, c.y2, kColor), 0);
    for (auto [x, y] : c.inside) EXPECT_EQ(kit_->ReadPixel(x, y), kColor) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(kit_->ReadPixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(OffscreenKit, TextCellsStartAtTheGivenPoint) {
  // The full block fills a whole cell, so it shows exactly where one lands.
  struct Case {
    const char* text;
    int blockX;  // left edge of the trailing block, from the text's x
  };
  // The offsets add up cell by cell: seven full-width characters make 7 x 16 = 112, and the six
  // half-width ones of the format-like text make 6 x 8 = 48.
  const Case cases[] = {
      {"█", 0},
      {"A█", 8},    // half-width cells are 8 pixels
      {"あ█", 16},  // full-width cells are 16 pixels
      {"ゲームスタート█", 112},
      {"%s%n%d█", 48},  // drawn as it stands, never as a format
      {"※█", 16},       // full width as in a Japanese face, though the font draws it narrow
      {"\u3000█", 16},  // the ideographic space that lines up under it
  };
  constexpr int kX = 40, kY = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
    ASSERT_EQ(kit_->DrawTextAt(kX, kY, kWhite, c.text), 0);
    // The block ends the text and covers columns left to left + 7. White at both ends and black at
    // left + 8 pin its place to the pixel, so an offset of even one column fails.
    const int left = kX + c.blockX;
    for (int y = kY; y < kY + 16; ++y) {
      EXPECT_EQ(kit_->ReadPixel(left, y), kWhite) << "row " << y;
      EXPECT_EQ(kit_->ReadPixel(left + 7, y), kWhite) << "row " << y;
      EXPECT_EQ(kit_->ReadPixel(left + 8, y), kBlack) << "row " << y;
    }
    // Nothing above or below the 16-pixel line.
    EXPECT_TRUE(LitPixels(0, kY - 8, 640, kY).empty());
    EXPECT_TRUE(LitPixels(0, kY + 16, 640, kY + 24).empty());
  }
}

TEST_F(OffscreenKit, TextIsCrispInItsOwnColour) {
  // The cache must keep the colour apart: the same text in two colours.
  ASSERT_EQ(kit_->DrawTextAt(0, 100, kYellow, "※台の上に乗ったとき"), 0);
  ASSERT_EQ(kit_->DrawTextAt(0, 200, kWhite, "※台の上に乗ったとき"), 0);
  // The third draw repeats the first after the same text was drawn in white. A cache that looked
  // only at the text would bring back the wrong colour here or in the second draw.
  ASSERT_EQ(kit_->DrawTextAt(0, 300, kYellow, "※台の上に乗ったとき"), 0);
  for (int top : {100, 200, 300}) {
    const Color expected = top == 200 ? kWhite : kYellow;
    const auto lit = LitPixels(0, top, 200, top + 16);
    // Without this, a text that drew nothing would pass, as the loop below would have no pixels to
    // check.
    EXPECT_GT(lit.size(), 100u);
    // No anti-aliasing: every lit pixel is exactly the text colour.
    for (auto [x, y] : lit) ASSERT_EQ(kit_->ReadPixel(x, y), expected) << x << "," << y;
  }
}

TEST_F(OffscreenKit, ImagesLoadInOrderAndDrawAtTheirOwnSize) {
  // 3 x 2 opaque red with a see-through top-left pixel.
  WritePng(dir_ / "second/hito.png", 3, 2,
           [](int x, int y) { return x == 0 && y == 0 ? 0x00FF0000u : 0xFFFF0000u; });
  WriteSolidPng(dir_ / "first/kusa.png", 5, 5, 0xFF0000FF);
  WriteSolidPng(dir_ / "second/kusa.png", 5, 5, 0xFFFFFFFF);  // shadowed by the first folder
  WriteSolidPng(dir_ / "second/もじすくろーる.png", 300, 40, 0xFF00FF00);

  // The capture runs until GetCapturedStderr is called, and that has to happen before another
  // capture can start.
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_->LoadImageFile("hito.png"), 0);
  EXPECT_EQ(kit_->LoadImageFile("missing.png"), -1);  // takes no handle
  EXPECT_EQ(kit_->LoadImageFile("kusa.png"), 1);
  EXPECT_EQ(kit_->LoadImageFile("もじすくろーる.png"), 2);
  const std::string log = testing::internal::GetCapturedStderr();
  // One line for four loads: the missing file is reported once, and the successful ones write
  // nothing.
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("\"missing.png\""), std::string::npos) << log;
  EXPECT_NE(log.find("not found in: " + dir_ / "first/, " + dir_ / "second/"), std::string::npos)
      << log;

  constexpr Color kGrey = 0xFF808080;
  // Grey instead of the cleared black, so that a see-through pixel drawn as black would be
  // noticed.
  ASSERT_EQ(kit_->DrawFilledBox(0, 0, 640, 480, kGrey), 0);
  EXPECT_EQ(kit_->DrawImage(10, 10, 0), 0);
  EXPECT_EQ(kit_->ReadPixel(10, 10), kGrey);  // alpha kept
  EXPECT_EQ(kit_->ReadPixel(11, 10), 0xFFFF0000u);
  EXPECT_EQ(kit_->ReadPixel(12, 11), 0xFFFF0000u);
  EXPECT_EQ(kit_->ReadPixel(13, 10), kGrey);  // 3 wide
  EXPECT_EQ(kit_->ReadPixel(11, 12), kGrey);  // 2 high

  EXPECT_EQ(kit_->DrawImage(100, 100, 1), 0);
  EXPECT_EQ(kit_->ReadPixel(104, 104), 0xFF0000FFu);  // the first folder's copy

  // The picture is 300 x 40, so from (500, 460) it would reach (799, 499); the part up to (639,
  // 479) must still be drawn.
  EXPECT_EQ(kit_->DrawImage(500, 460, 2), 0);  // runs off the screen
  EXPECT_EQ(kit_->ReadPixel(639, 479), 0xFF00FF00u);
  EXPECT_EQ(kit_->DrawImage(INT_MAX, INT_MIN, 2), 0);
  // The picture's last column and row are -1 here, so it misses the screen by one pixel. Drawing
  // nothing visible still counts as success, unlike an unknown handle.
  EXPECT_EQ(kit_->DrawImage(-300, -40, 2), 0);

  // Handles 0 to 2 are taken, so 3 is the first one past the end.
  for (int bad : {-1, 3, 1000}) EXPECT_EQ(kit_->DrawImage(200, 200, bad), -1) << bad;
  EXPECT_EQ(kit_->ReadPixel(200, 200), kGrey);
}

TEST_F(OffscreenKit, BadImageFilesFailWithOneLineEach) {
  WriteSolidPng(dir_ / "first/good.png", 8, 8, 0xFF00FF00);
  const std::vector<unsigned char> good = ReadBytes(dir_ / "first/good.png");
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  // Each kind of damage has to be caught by a different check: the first three by the file's
  // structure, the shortened data only by the decoder since its checksums are right, and the huge
  // size from the header alone.
  const Case cases[] = {
      {"empty.png", {}, "empty file"},
      {"text.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "not a PNG file"},
      {"truncated.png", std::vector<unsigned char>(good.begin(), good.begin() + 60),
       "truncated PNG file"},
      {"short-data.png", WithShortImageData(good), "PNG decoding error: Not enough image data"},
      // A small file whose header claims a picture of a gigabyte.
      {"huge.png", WithClaimedSize(good, 16384, 16384), "image too large: 16384x16384 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / "first" + "/" + c.name, c.bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(kit_->LoadImageFile(c.name), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1) << log;
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with the text and does not search the rest of it.
    EXPECT_EQ(log.rfind(std::string("scroll-runner: image \"") + c.name + "\" not loaded (", 0), 0u)
        << log;
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
  }
  // The first handle is still free: none of the five failures used one up.
  EXPECT_EQ(kit_->LoadImageFile("good.png"), 0);

  // Real pictures either side of the limit.
  WriteSolidPng(dir_ / "first/widest.png", 4096, 2, 0xFF0000FF);
  WriteSolidPng(dir_ / "first/too-wide.png", 4097, 2, 0xFF0000FF);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_->LoadImageFile("widest.png"), 1);
  EXPECT_EQ(kit_->LoadImageFile("too-wide.png"), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("\"too-wide.png\" not loaded (" + dir_ / "first/too-wide.png" +
                     ": image too large: 4097x2 pixels, at most 4096 a side)"),
            std::string::npos)
      << log;
}

TEST_F(OffscreenKit, SavesTheBackBufferAsPng) {
  ASSERT_EQ(kit_->DrawFilledBox(0, 0, 32, 32, 0xFF00C0FF), 0);
  ASSERT_EQ(kit_->DrawTextAt(100, 100, kYellow, "GAME OVER"), 0);
  const std::string path = dir_ / "shot.png";
  ASSERT_TRUE(kit_->SaveBackBufferPng(path.c_str()));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader may choose another pixel layout for the file. Converting to ARGB8888 gives the same
  // 0xAARRGGBB values as ReadPixel, so the two can be compared directly.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  // Opposite corners of the box, the pixel just outside it, the last pixel of the screen and two
  // points in the text's first line of cells. The first pair is written out so that the type of
  // the list can be deduced.
  for (auto [x, y] : {std::pair{0, 0}, {31, 31}, {32, 32}, {639, 479}, {100, 100}, {108, 108}}) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
    EXPECT_EQ(row[x], kit_->ReadPixel(x, y)) << x << "," << y;
  }
  SDL_FreeSurface(shot);
  // A missing folder is not created; saving reports failure.
  EXPECT_FALSE(kit_->SaveBackBufferPng((dir_ / "no/such/folder/shot.png").c_str()));
}

TEST(SdlKitLifecycle, CallsFailUnlessRunning) {
  kit::SdlKitOptions options;
  options.offscreen = true;
  kit::SdlKit kit(options);
  kit::KeySet keys{};

  // Runs the same calls in each state of the kit, so that they must succeed or fail together.
  auto expectAll = [&](int status) {
    EXPECT_EQ(kit.PresentFrame(), status);
    EXPECT_EQ(kit.PumpMessages(), status);
    EXPECT_EQ(kit.ClearBackBuffer(), status);
    EXPECT_EQ(kit.ReadKeys(keys), status);
    EXPECT_EQ(kit.DrawFilledBox(0, 0, 8, 8, kWhite), status);
    EXPECT_EQ(kit.DrawTextAt(0, 0, kWhite, "A"), status);
  };
  {
    SCOPED_TRACE("before InitKit");
    expectAll(-1);
  }
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  {
    SCOPED_TRACE("running off screen");
    // All keys start out as pressed, so ReadKeys has to clear them and cannot pass by leaving the
    // set untouched.
    keys.fill(true);
    expectAll(0);
    EXPECT_EQ(keys, kit::KeySet{});  // no keyboard off screen
  }
  EXPECT_EQ(kit.EndKit(), 0);
  EXPECT_EQ(kit.EndKit(), 0);  // a second end does nothing
  {
    SCOPED_TRACE("after EndKit");
    expectAll(-1);
  }
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();  // and it can start again
  EXPECT_EQ(kit.ClearBackBuffer(), 0);
}

TEST(SdlKitLifecycle, FailedStartNamesTheCauseAndFailsEverything) {
  TempDir dir;
  // The file exists but holds plain text, so the start fails on its content and not on a missing
  // path.
  WriteBytes(dir / "broken.otf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
  kit::SdlKitOptions options;
  options.offscreen = true;
  options.fontPath = dir / "broken.otf";
  kit::SdlKit kit(options);
  ASSERT_EQ(kit.InitKit(), -1);
  // Only the beginning is fixed, up to the colon; what follows is the detailed cause, which this
  // test leaves open.
  EXPECT_EQ(kit.LastError().rfind("cannot open the font " + dir / "broken.otf" + ": ", 0), 0u)
      << kit.LastError();

  kit::KeySet keys{};
  EXPECT_EQ(kit.LoadImageFile("hito.png"), -1);
  EXPECT_EQ(kit.PresentFrame(), -1);
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.ClearBackBuffer(), -1);
  EXPECT_EQ(kit.ReadKeys(keys), -1);
  EXPECT_EQ(kit.DrawImage(0, 0, 0), -1);
  EXPECT_EQ(kit.DrawTextAt(0, 0, kWhite, "A"), -1);
  EXPECT_EQ(kit.DrawFilledBox(0, 0, 8, 8, kWhite), -1);
  // Ending after a failed start reports -1, whereas ending a second time after a good run gives 0.
  EXPECT_EQ(kit.EndKit(), -1);
}

// ---------------------------------------------------------------------------
// The window

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // the setenv or unsetenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty old_ means the variable was not set before, which is not the same as set to an empty
  // string; the first is unset again, the second put back.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlKitWindow, NoDisplayIsAClearError) {
  // All three have to be cleared: with DISPLAY alone gone, SDL could still open a window through
  // Wayland or through a driver named in the environment. The kit is declared after them, so it is
  // destroyed before the old values return.
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  kit::SdlKit kit;
  EXPECT_EQ(kit.InitKit(), -1);
  EXPECT_EQ(kit.LastError(), kNoDisplayError);
  EXPECT_EQ(kit.PresentFrame(), -1);
}

// A DISPLAY that is set but empty counts as no display, and the window tests then skip themselves.
bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Finds the kit's window by its title, trying ids 1 to 63, as the tests hold no pointer to it. SDL
// gives null for an id not in use, and 0 is no window's id, so it can stand for not found.
Uint32 GameWindowId() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window != nullptr && std::string(SDL_GetWindowTitle(window)) == "Scroll Runner") return id;
  }
  return 0;
}

// Only puts the event into SDL's queue; the real window is neither hidden nor minimised. The tests
// thus check how the kit answers the event, without relying on a window manager. SDL allows
// pushing from another thread, which HoldsWhileInactive does.
void PushWindowEvent(Uint32 windowId, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void PushKey(Uint32 windowId, SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The physical key is what the game's bindings go by. The symbol is filled in from the current
  // layout to make the event complete.
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

TEST(SdlKitWindow, DrawsPresentsAndCloses) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const Uint32 id = GameWindowId();
  ASSERT_NE(id, 0u);
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(id), &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  // On a 640x480 desktop the first window is 1x; the player may resize it.
  EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_RESIZABLE, 0u);
  // SDL can switch text input on by itself when video starts. Left on, an input method could take
  // the key presses meant for the game.
  EXPECT_FALSE(SDL_IsTextInputActive());

  for (int pass = 0; pass < 5; ++pass) {
    ASSERT_EQ(kit.PumpMessages(), 0);
    ASSERT_EQ(kit.ClearBackBuffer(), 0);
    ASSERT_EQ(kit.DrawFilledBox(0, 0, 32, 32, 0xFF0080FF), 0);
    ASSERT_EQ(kit.DrawTextAt(100, 100, kWhite, "█"), 0);
    // Read before PresentFrame, so these values come from the back buffer of the pass being drawn.
    EXPECT_EQ(kit.ReadPixel(31, 31), 0xFF0080FFu);
    EXPECT_EQ(kit.ReadPixel(32, 32), kBlack);
    EXPECT_EQ(kit.ReadPixel(100, 100), kWhite);
    EXPECT_EQ(kit.ReadPixel(100, 99), kBlack);
    ASSERT_EQ(kit.PresentFrame(), 0);
  }

  // A close request makes PumpMessages fail, and the kit stays closed: the second PumpMessages
  // fails too, though the event has been used up. EndKit still gives 0, as the kit had started
  // properly.
  PushQuit();
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.PresentFrame(), -1);
  EXPECT_EQ(kit.ClearBackBuffer(), -1);
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(SdlKitWindow, KeysTappedBetweenPassesAreSeen) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const Uint32 id = GameWindowId();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(kit.PumpMessages(), 0);

  // Down tapped twice, then Enter, all before the pass reads its keys; the
  // keypad's Enter is not the game's.
  for (SDL_Scancode key :
       {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RETURN}) {
    PushKey(id, key, true);
    PushKey(id, key, false);
  }
  ASSERT_EQ(kit.PumpMessages(), 0);  // the events may arrive here or in ReadKeys
  kit::KeySet down{}, enter{};
  down[kit::Index(kit::Key::Down)] = true;
  enter[kit::Index(kit::Key::Enter)] = true;
  // One set for each pass. The two taps of Down need an empty pass between them, or they would
  // look like one long press. Enter is another key and can follow in the very next pass. The
  // keypad's Enter leaves no trace, not even an empty pass.
  for (const kit::KeySet& expected : {down, kit::KeySet{}, down, enter, kit::KeySet{}}) {
    kit::KeySet keys{};
    ASSERT_EQ(kit.ReadKeys(keys), 0);
    EXPECT_EQ(keys, expected);
  }
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(SdlKitWindow, HoldsWhileInactive) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  struct Case {
    const char* name;
    SDL_WindowEventID lose;
    std::optional<SDL_WindowEventID> regain;  // none: the window is closed instead
    // Both calls that handle events must hold while the window is inactive, so one case goes
    // through ReadKeys.
    bool viaKeys;                             // held in ReadKeys rather than PumpMessages
  };
  const Case cases[] = {
      {"focus lost, then gained", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {"minimised, then restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, false},
      {"hidden, then shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, false},
      {"focus lost while reading keys", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
       true},
      {"closed while held", SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new kit and window for each case, so that what one case did to its window does not carry
    // over to the next.
    kit::SdlKit kit;
    ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
    const Uint32 id = GameWindowId();
    ASSERT_NE(id, 0u);
    // Let the window's own start-up events go by first.
    for (int pass = 0; pass < 3; ++pass) {
      ASSERT_EQ(kit.PumpMessages(), 0);
      ASSERT_EQ(kit.PresentFrame(), 0);
    }

    PushWindowEvent(id, c.lose);
    std::atomic<bool> released{false};
    std::thread other([&] {
      std::this_thread::sleep_for(100ms);
      // Set before the event is pushed, so by the time the event can wake the held call the flag
      // is already true. In the other order the call might return first and look as if it had not
      // held.
      released = true;
      if (c.regain) {
        PushWindowEvent(id, *c.regain);
      } else {
        PushQuit();
      }
    });
    kit::KeySet keys{};
    const int status = c.viaKeys ? kit.ReadKeys(keys) : kit.PumpMessages();
    // Read before the join: afterwards the flag would be true whether or not the call had held.
    const bool returnedAfterRelease = released;
    // Joined before the results are checked, since destroying a thread that is still joinable ends
    // the whole program.
    other.join();

    EXPECT_TRUE(returnedAfterRelease) << "returned without holding";
    if (c.regain) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(kit.PumpMessages(), 0);
      EXPECT_EQ(kit.PresentFrame(), 0);
    } else {
      // Closing the window has to end the hold as well, with the failure that tells the game to
      // stop; otherwise a closed game would wait for ever.
      EXPECT_EQ(status, -1);
      EXPECT_EQ(kit.PresentFrame(), -1);
    }
  }
}

}  // namespace
