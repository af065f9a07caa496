// Damaged and oversized PNG files, refused before they are decoded.
#include "kit/sdl/png_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/kit/sdl/sdl_test_files.h"

namespace {

using kit_test::Chunks;
using kit_test::ReadBytes;
using kit_test::TempDir;
using kit_test::WithClaimedSize;
using kit_test::WriteSolidPng;

// Every damaged file is derived from one valid 4x3 picture, which must pass first: otherwise a
// refusal below could have a cause other than the damage.
TEST(PngCheck, CatchesDamagedFiles) {
  TempDir dir;
  WriteSolidPng(dir / "good.png", 4, 3, 0xFF00FF00);
  const std::vector<unsigned char> good = ReadBytes(dir / "good.png");
  ASSERT_EQ(kit::CheckPngFile(good.data(), good.size()), "");

  // Keeps the first size bytes, so size must not exceed the good file's length.
  auto cut = [&](std::size_t size) {
    return std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(size));
  };
  std::vector<unsigned char> flipped = good;
  // Flips a single bit and leaves the stored checksum as it was, so the two no longer agree.
  flipped[Chunks(good)[0].at + 10] ^= 0x40;  // inside IHDR
  const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  // The signature is 8 bytes, so 20 bytes end within IHDR's data. IEND takes 12 bytes, so that cut
  // falls between two whole chunks. The 4096 row passes with the small picture's pixel data: only
  // the claimed size is judged.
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
    // Compares only the start of the message, so a row may leave out its end.
    EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.name;
    // An empty expectation matches any message above, so this line is what catches a good file
    // being refused.
    EXPECT_EQ(why.empty(), *c.why == '\0') << c.name;
  }
}

}  // namespace
