// Files replaced whole: where the new contents go when the name is a
// symbolic link (beside its file, into another folder, through a chain of
// links, relative or absolute), where the temporary file is made, and what a
// failed write leaves behind. Every case runs in a fresh folder, which is
// also the current directory, and ends with a check of every name in it.
#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_replacement.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr char kOld[] = "old\n";
constexpr char kNew[] = "new contents\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What one name in the case's folder is: "file:TEXT", "link:TARGET",
// "folder", "fifo" or "device".
using Listing = std::map<std::string, std::string>;

Listing ListAll(const fs::path& folder) {
  Listing listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      listing[name] = "link:" + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      listing[name] = "folder";
    } else if (entry.is_fifo()) {
      listing[name] = "fifo";  // never opened: that would wait for a writer
    } else if (entry.is_character_file()) {
      listing[name] = "device";
    } else {
      listing[name] = "file:" + ReadAll(entry.path());
    }
  }
  return listing;
}

// Every name made in the watched folders, as "folder/name" from base.
class CreationWatch {
 public:
  CreationWatch(const fs::path& base, const std::vector<std::string>& folders) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const std::string& folder : folders) {
      const int watch = inotify_add_watch(fd_, (base / folder).c_str(), IN_CREATE);
      folders_[watch] = folder;
    }
  }
  ~CreationWatch() { close(fd_); }
  CreationWatch(const CreationWatch&) = delete;
  CreationWatch& operator=(const CreationWatch&) = delete;

  // The kernel queues each event as it happens: all are there to read.
  std::vector<std::string> Created() {
    std::vector<std::string> created;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0)
          created.push_back((fs::path(folders_[event->wd]) / event->name).string());
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return created;
  }

 private:
  int fd_ = -1;
  std::map<int, std::string> folders_;
};

// Writes past this many bytes fail with "File too large", even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const fs::path& dir) : saved_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~ScopedCurrentDir() { fs::current_path(saved_); }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  fs::path saved_;
};

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "safe-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path base_;
};

// Names are relative to the case's folder; "<case>" in a link or a request
// stands for that folder's absolute path.
struct LinkCase {
  const char* name;
  std::vector<std::string> folders;
  std::map<std::string, std::string> files;  // name -> contents
  std::map<std::string, std::string> links;  // name -> where it points
  std::string requested;
  std::string replaced;  // the name that holds the new contents after a success
};

std::string Expand(std::string text, const fs::path& folder) {
  const std::string mark = "<case>";
  if (const std::size_t at = text.find(mark); at != std::string::npos) {
    text.replace(at, mark.size(), folder.string());
  }
  return text;
}

const std::vector<LinkCase>& LinkCases() {
  // clang-format off
  static const std::vector<LinkCase> cases = {
      {"a new file", {"here"}, {}, {}, "here/s.ini", "here/s.ini"},
      {"a file replaced", {"here"}, {{"here/s.ini", kOld}}, {}, "here/s.ini", "here/s.ini"},
      // The decoy in the current folder catches a link read from there.
      {"a relative link beside its file", {"here"},
       {{"here/real.ini", kOld}, {"real.ini", kOld}}, {{"here/s.ini", "real.ini"}},
       "here/s.ini", "here/real.ini"},
      {"a relative link into another folder", {"here", "other"},
       {{"other/real.ini", kOld}}, {{"here/s.ini", "../other/real.ini"}},
       "here/s.ini", "other/real.ini"},
      {"an absolute link", {"here", "other"},
       {{"other/real.ini", kOld}}, {{"here/s.ini", "<case>/other/real.ini"}},
       "here/s.ini", "other/real.ini"},
      {"a link to a link to a file", {"here", "other"},
       {{"other/real.ini", kOld}}, {{"here/s.ini", "mid.ini"}, {"here/mid.ini", "../other/real.ini"}},
       "here/s.ini", "other/real.ini"},
      // The second link is read from its own folder, not from the first's.
      {"a chain through another folder", {"here", "other"},
       {{"other/real.ini", kOld}, {"here/real.ini", kOld}},
       {{"here/s.ini", "../other/mid.ini"}, {"other/mid.ini", "real.ini"}},
       "here/s.ini", "other/real.ini"},
      {"a chain asked for by its absolute name", {"here", "other"},
       {{"other/real.ini", kOld}, {"real.ini", kOld}},
       {{"here/s.ini", "../other/mid.ini"}, {"other/mid.ini", "real.ini"}},
       "<case>/here/s.ini", "other/real.ini"},
      {"a file in a linked folder", {"here", "other"},
       {{"other/real.ini", kOld}}, {{"here/up", "../other"}},
       "here/up/real.ini", "other/real.ini"},
      // Nothing at the end yet: the file is made there, and the link stays.
      {"a link to nothing", {"here"}, {}, {{"here/s.ini", "missing.ini"}},
       "here/s.ini", "here/missing.ini"},
      {"a chain to nothing in another folder", {"here", "other"}, {},
       {{"here/s.ini", "../other/mid.ini"}, {"other/mid.ini", "missing.ini"}},
       "here/s.ini", "other/missing.ini"},
  };
  // clang-format on
  return cases;
}

// Builds the case in a fresh folder; returns it with what it holds.
fs::path SetUpCase(const fs::path& base, const LinkCase& c, Listing& before) {
  const fs::path folder = base / std::to_string(&c - LinkCases().data());
  fs::create_directories(folder);
  for (const std::string& sub : c.folders) fs::create_directories(folder / sub);
  for (const auto& [name, text] : c.files) std::ofstream(folder / name, std::ios::binary) << text;
  for (const auto& [name, target] : c.links)
    fs::create_symlink(Expand(target, folder), folder / name);
  before = ListAll(folder);
  return folder;
}

// Where the temporary file must be made: beside the file that is replaced.
void ExpectTemporaryBesideTheTarget(const std::vector<std::string>& created,
                                    const std::string& replaced) {
  ASSERT_EQ(created.size(), 1u) << "one temporary file";
  EXPECT_EQ(fs::path(created[0]).parent_path(), fs::path(replaced).parent_path()) << created[0];
  EXPECT_EQ(fs::path(created[0])
                .filename()
                .string()
                .rfind(fs::path(replaced).filename().string() + ".tmp-", 0),
            0u)
      << created[0];
}

std::vector<std::string> FoldersOf(const LinkCase& c) {
  std::vector<std::string> folders{""};
  folders.insert(folders.end(), c.folders.begin(), c.folders.end());
  return folders;
}

TEST_F(SafeFile, ALinkKeepsPointingAtTheFileItNamesWhichIsReplaced) {
  for (const LinkCase& c : LinkCases()) {
    SCOPED_TRACE(c.name);
    Listing expected;
    const fs::path folder = SetUpCase(base_, c, expected);
    const ScopedCurrentDir inCase(folder);
    CreationWatch watch(folder, FoldersOf(c));

    EXPECT_EQ(WriteFileAtomically(Expand(c.requested, folder), kNew), "");

    expected[c.replaced] = std::string("file:") + kNew;
    EXPECT_EQ(ListAll(folder), expected);
    ExpectTemporaryBesideTheTarget(watch.Created(), c.replaced);
  }
}

// Links that lead nowhere a file can be: each is left as it is, and the
// answer says why nothing was written.
TEST_F(SafeFile, LinksThatLeadNowhereAreLeftAsTheyAre) {
  const struct {
    const char* name;
    std::map<std::string, std::string> links;
    const char* why;
  } cases[] = {
      {"a circle of two", {{"s.ini", "b.ini"}, {"b.ini", "s.ini"}}, "lead round in a circle"},
      {"a link to itself", {{"s.ini", "s.ini"}}, "lead round in a circle"},
      {"a link into no folder", {{"s.ini", "gone/s.ini"}}, "cannot create a temporary file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = base_ / c.name;
    fs::create_directories(folder);
    for (const auto& [name, target] : c.links) fs::create_symlink(target, folder / name);
    const Listing before = ListAll(folder);
    const std::string error = WriteFileAtomically((folder / "s.ini").string(), kNew);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(ListAll(folder), before);
  }
}

// A new file comes only where nothing is: whatever is there (a file, a link
// to nothing, a folder, a FIFO) stays as it was, nothing is made where a
// link points, and no temporary file is left.
TEST_F(SafeFile, ANewFileIsWrittenOnlyWhereNothingIs) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> there;
    bool taken;
  } cases[] = {
      {"nothing", [](const fs::path&) {}, false},
      {"a file", [](const fs::path& at) { std::ofstream(at) << kOld; }, true},
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink("elsewhere", at); }, true},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, true},
      {"a FIFO", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = base_ / c.name;
    fs::create_directories(folder);
    c.there(folder / "s.stage");
    Listing expected = ListAll(folder);
    if (!c.taken) expected["s.stage"] = std::string("file:") + kNew;
    bool taken = !c.taken;
    EXPECT_EQ(WriteNewFileAtomically((folder / "s.stage").string(), kNew, taken), "");
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(ListAll(folder), expected);
  }
}

TEST_F(SafeFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  for (const LinkCase& c : LinkCases()) {
    SCOPED_TRACE(c.name);
    Listing before;
    const fs::path folder = SetUpCase(base_, c, before);
    const ScopedCurrentDir inCase(folder);
    CreationWatch watch(folder, FoldersOf(c));

    std::string error;
    {
      const FileSizeLimit fourBytes(4);  // the new contents are longer
      error = WriteFileAtomically(Expand(c.requested, folder), kNew);
    }

    EXPECT_EQ(error.rfind("cannot write ", 0), 0u) << error;
    EXPECT_NE(error.find(fs::path(c.replaced).filename().string() + ".tmp-"), std::string::npos)
        << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(ListAll(folder), before);
    ExpectTemporaryBesideTheTarget(watch.Created(), c.replaced);
  }
}

TEST_F(SafeFile, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  fs::create_directories(base_ / "settings.ini");  // a folder cannot be replaced by a file
  const ScopedCurrentDir inBase(base_);
  const std::string error = WriteFileAtomically("settings.ini", kNew);
  EXPECT_EQ(error.rfind("cannot replace settings.ini: ", 0), 0u) << error;
  EXPECT_EQ(ListAll(base_), (Listing{{"settings.ini", "folder"}}));
}

// A player keeps the game from writing a file by making it read-only, or by
// putting a link to /dev/null or a FIFO in its place: the file, the link and
// what it points to all stay as they are, and no temporary file is made.
// Reading never waits on a FIFO and never reads a device.
TEST_F(SafeFile, WhatIsNoRegularFileOrIsReadOnlyIsLeftAlone) {
  const struct {
    const char* name;
    std::function<void(const fs::path& folder)> make;  // makes "s.ini"
    std::string why;                                   // why not replaced
    std::string readError;                             // "" when it reads
  } cases[] = {
      {"a link to a device, as to /dev/null",
       [](const fs::path& f) {
         // Root gets a device of its own, so that a writer that did replace
         // it would not take /dev/null from the machine.
         const bool own =
             geteuid() == 0 && mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         fs::create_symlink(own ? f / "null" : fs::path("/dev/null"), f / "s.ini");
       },
       "a link to a character device, not a regular file",
       "a link to a character device, not a regular file"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "s.ini").c_str(), 0644), 0); },
       "a FIFO, not a regular file", "a FIFO, not a regular file"},
      {"a link to a link to a FIFO",
       [](const fs::path& f) {
         ASSERT_EQ(mkfifo((f / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", f / "mid");
         fs::create_symlink("mid", f / "s.ini");
       },
       "a link to a FIFO, not a regular file", "a link to a FIFO, not a regular file"},
      {"a read-only file",
       [](const fs::path& f) {
         std::ofstream(f / "s.ini") << kOld;
         fs::permissions(f / "s.ini", fs::perms::owner_read | fs::perms::group_read);
       },
       "read-only", ""},
      {"a link to a read-only file",
       [](const fs::path& f) {
         std::ofstream(f / "real.ini") << kOld;
         fs::permissions(f / "real.ini", fs::perms::owner_read);
         fs::create_symlink("real.ini", f / "s.ini");
       },
       "read-only", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = base_ / std::to_string(&c - cases);
    fs::create_directories(folder);
    c.make(folder);
    if (HasFatalFailure()) return;
    const Listing before = ListAll(folder);
    CreationWatch watch(base_, {std::to_string(&c - cases)});
    const std::string path = (folder / "s.ini").string();

    EXPECT_EQ(WriteFileAtomically(path, kNew), "cannot replace " + path + ": " + c.why);
    EXPECT_EQ(WhyNotReplaceable(path), c.why);
    const ReadResult read = ReadFileStart(path, 100);
    EXPECT_EQ(read.error, c.readError);
    EXPECT_EQ(read.notRegular, !c.readError.empty());
    EXPECT_EQ(read.text.value_or("(none)"), c.readError.empty() ? kOld : "(none)");

    EXPECT_EQ(ListAll(folder), before);
    EXPECT_EQ(watch.Created(), std::vector<std::string>{});
  }
  struct stat devNull {};
  ASSERT_EQ(stat("/dev/null", &devNull), 0);
  EXPECT_TRUE(S_ISCHR(devNull.st_mode));
}

TEST_F(SafeFile, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUmasks) {
  const struct {
    int existingMode;  // -1: no file yet
    mode_t umask;
    int mode;
  } cases[] = {
      {0640, 022, 0640}, {0600, 022, 0600}, {0755, 077, 0755}, {-1, 027, 0640}, {-1, 022, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.existingMode) + " " + std::to_string(c.umask));
    const fs::path path = base_ / "file";
    fs::remove(path);
    if (c.existingMode >= 0) {
      std::ofstream(path) << kOld;
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    const mode_t saved = umask(c.umask);
    const std::string error = WriteFileAtomically(path.string(), kNew);
    umask(saved);
    EXPECT_EQ(error, "");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(c.mode));
    EXPECT_EQ(ReadAll(path), kNew);
  }
}

// The replay tool keeps its output open for a whole run and may give up at
// any point: whatever it wrote by then is thrown away.
TEST_F(SafeFile, AReplacementGivenUpLeavesTheTargetAsItWas) {
  const fs::path path = base_ / "trace.txt";
  std::ofstream(path) << kOld;
  for (const bool finished : {false, true}) {
    std::string why;
    {
      FileReplacement replacement;
      ASSERT_TRUE(replacement.Begin(path.string(), ".replay-", why)) << why;
      EXPECT_EQ(fs::path(replacement.temporaryPath()).parent_path(), base_);
      ASSERT_TRUE(replacement.Write(kNew, why)) << why;
      if (finished) {
        ASSERT_TRUE(replacement.Finish(why)) << why;
      }
    }  // never committed
    EXPECT_EQ(ListAll(base_), (Listing{{"trace.txt", std::string("file:") + kOld}}))
        << "finished: " << finished;
  }
}

}  // namespace
}  // namespace base
