/*
 * Pins down the two halves of keeping a window's size between runs: SavedWindowSize limits what
 * gets written, and FittedWindowSize turns a stored size and the usable screen area into the size
 * to open. Two tables cover each function alone, and a sweep then feeds the result of the first
 * into the second. The unit throughout is 640x480, called 1x.
 */
#include "kit/player/window_size.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

// Comparing sizes as text, such as 1400x1000, lets a failure show both sides at once and asks
// nothing of WindowSize but its two fields.
std::string Text(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Each side is limited on its own: cut to the usable area, then raised to 1x, which wins on a
// smaller screen, so 600x400 still gives 640x480. A saved 0x0 means none, and a whole multiple of
// 1x is picked. Fitting exactly is not enough for that: 2x is 960 high and is chosen at 1080 but
// not at 1040.
TEST(WindowSize, FittedToTheUsableArea) {
  const struct {
    const char* what;
    WindowSize saved, usable, expected;
  } cases[] = {
      // clang-format off
      {"saved fits",                  { 1400,  1000}, {1920, 1040}, {1400, 1000}},
      {"saved fills it exactly",      { 1024,   768}, {1024,  768}, {1024,  768}},
      {"saved too wide",              { 2000,   700}, {1920, 1040}, {1920,  700}},
      {"saved too tall",              {  800,  1200}, {1920, 1040}, { 800, 1040}},
      {"saved too large both ways",   { 4000,  3000}, {1024,  768}, {1024,  768}},
      {"the largest the file takes",  {16384, 16384}, {1920, 1040}, {1920, 1040}},
      {"saved below 1x",              {  500,   400}, {1920, 1040}, { 640,  480}},
      {"saved narrow but tall",       {  500,   900}, {1920, 1040}, { 640,  900}},
      {"tiny screen: 1x",             { 1400,  1000}, { 600,  400}, { 640,  480}},
      {"tiny screen, one side short", { 1400,  1000}, {1280,  400}, {1280,  480}},
      {"none saved: 2x",              {    0,     0}, {1920, 1080}, {1280,  960}},
      {"none saved, panel: 1x",       {    0,     0}, {1920, 1040}, { 640,  480}},
      {"none saved: 1x",              {    0,     0}, {1024,  768}, { 640,  480}},
      {"none saved: 4x",              {    0,     0}, {3840, 2160}, {2560, 1920}},
      {"none saved, tiny screen: 1x", {    0,     0}, { 600,  400}, { 640,  480}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + Text(c.saved) + " on " + Text(c.usable));
    EXPECT_EQ(Text(FittedWindowSize(c.saved, c.usable)), Text(c.expected));
  }
}

// The same limits hold when saving, again side by side: 320x1000 becomes 640x1000, its height
// untouched.
TEST(WindowSize, SavedNeverBelowOneTimesNorBeyondTheUsableArea) {
  const struct {
    const char* what;
    WindowSize actual, usable, expected;
  } cases[] = {
      // clang-format off
      {"as the player left it",       { 1400,  1000}, {1920, 1040}, {1400, 1000}},
      {"1x exactly",                  {  640,   480}, {1920, 1040}, { 640,  480}},
      {"forced below 1x",             {  500,   400}, {1920, 1040}, { 640,  480}},
      {"forced narrower than 1x",     {  320,  1000}, {1920, 1040}, { 640, 1000}},
      {"forced shorter than 1x",      { 1500,   200}, {1920, 1040}, {1500,  480}},
      {"past the screen's edge",      { 3000,  2000}, {1920, 1040}, {1920, 1040}},
      {"tiny screen: 1x",             {  600,   400}, { 600,  400}, { 640,  480}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + Text(c.actual) + " on " + Text(c.usable));
    EXPECT_EQ(Text(SavedWindowSize(c.actual, c.usable)), Text(c.expected));
  }
}

// A saved size opens as itself on the same screen: nothing the game writes
// is shrunk or grown at the next start.
TEST(WindowSize, WhatIsSavedOpensUnchanged) {
  // The sweep runs from 1x1 to 1962x1477, so either side falls below 1x, between the limits and
  // beyond this area. SavedWindowSize turns even 1x1 into 640x480, so the 0x0 that means none
  // saved never comes up here.
  const WindowSize usable{1366, 728};
  for (int width = 1; width <= 2000; width += 53) {
    for (int height = 1; height <= 1500; height += 41) {
      const WindowSize saved = SavedWindowSize({width, height}, usable);
      ASSERT_EQ(Text(FittedWindowSize(saved, usable)), Text(saved)) << width << "x" << height;
    }
  }
}

}  // namespace
}  // namespace kit
