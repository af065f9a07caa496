// Where the kit looks for its images and its font.
#include "kit/sdl/asset_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/sdl/sdl_test_files.h"

namespace {

using kit_test::TempDir;
using kit_test::WriteBytes;

// The empty entry comes first and stands for the current directory. The share folder sits beside
// the executable's own folder, so /opt/sr/bin/ leads to /opt/sr/share/. With no executable folder
// known, only the empty entry remains.
TEST(AssetPaths, DefaultFoldersFollowTheExecutable) {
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

// A slash is added only where the folder lacks one, and an absolute name drops the folder
// altogether.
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
  // An absolute name gives one candidate, not the same path once per folder.
  EXPECT_EQ(kit::CandidatePaths({"", "/a/"}, "/abs.png"), std::vector<std::string>{"/abs.png"});
}

// The font asked for comes first, then the one beside the executable, then the system's. An empty
// argument drops its own entry instead of leaving a broken path.
TEST(AssetPaths, FontSearchOrder) {
  const std::string system = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";
  EXPECT_EQ(kit::FontCandidates("/my/font.otf", "/opt/sr/bin/"),
            (std::vector<std::string>{"/my/font.otf", "/opt/sr/bin/fonts/unifont_jp.otf", system}));
  EXPECT_EQ(kit::FontCandidates("", ""), std::vector<std::string>{system});
}

TEST(AssetPaths, FindsTheFirstRegularFile) {
  TempDir dir;
  // A check for mere existence would stop at this folder, since its path matches the name sought.
  std::filesystem::create_directories(dir / "first/x.png");  // a folder, not an image
  std::filesystem::create_directories(dir / "second");
  std::filesystem::create_directories(dir / "third");
  // Two folders hold the file, so the result shows that the order of the candidates decides.
  WriteBytes(dir / "second/x.png", {1});
  WriteBytes(dir / "third/x.png", {2});
  const auto found = kit::FindFirstFile(kit::CandidatePaths(
      {dir / "missing", dir / "first", dir / "second", dir / "third"}, "x.png"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir / "second/x.png");
  // An empty path counts as not found, and running out of candidates gives an empty optional.
  EXPECT_FALSE(kit::FindFirstFile({dir / "nothing.png", ""}).has_value());
}

}  // namespace
