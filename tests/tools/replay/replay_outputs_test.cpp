// What the replay tool does to the files it is told to write, as a table of
// command lines: exit status, message, and every file in the folder after.
// Each case runs in a fresh folder holding w.keys, a copy of
// examples/win.keys; $R is the tool.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tool_run.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

// Each command changes folder before it uses this path, and execv in StartTool searches no PATH,
// so a relative path would be looked up in the test's own folder and not be found.
const std::string kExe = REPLAY_EXE;
const fs::path kExamples = REPLAY_EXAMPLES_DIR;
// The tests know the tool's temporary files by this beginning alone. The leading dot hides such
// files from a plain ls, but directory_iterator still lists them, so a forgotten one shows up in
// ExpectFolder as an unexpected name.
constexpr char kTemporaryPrefix[] = ".scroll-runner-replay-";

// What one name in the folder must be after the run. In a file's text,
// <script> stands for win.keys, <trace> for its trace and <both> for its
// trace and call log written to one stream.
struct Expect {
  // Missing is for a name worth stating outright, such as an output that must not appear. A name
  // left out of the table has to be absent too, because ExpectFolder refuses what it does not
  // know.
  enum class Kind { Missing, File, Link, Folder, Pipe };
  Kind kind;
  std::string text;  // a file's contents, or where a link points
};
Expect Missing() { return {Expect::Kind::Missing, ""}; }
Expect File(std::string text) { return {Expect::Kind::File, std::move(text)}; }
Expect Link(std::string target) { return {Expect::Kind::Link, std::move(target)}; }
Expect Folder() { return {Expect::Kind::Folder, ""}; }
Expect Pipe() { return {Expect::Kind::Pipe, ""}; }

struct Reference {
  std::string script, trace, both;
};

// The trace and call log through one stream: the header, then each pass's
// calls before its trace line.
std::string Interleaved(const std::string& trace, const std::string& calls) {
  std::string both;
  // The cursor t walks the trace and c the call log, and each turn of the loop copies one pass
  // from both. Stepping past the first newline puts the trace's header line in front of the first
  // pass.
  std::size_t t = trace.find('\n') + 1;
  both = trace.substr(0, t);
  for (std::size_t c = 0; c < calls.size();) {
    // The leading newline makes the search match only at the start of a line, and skips the
    // heading that c already stands on. In "pass 1\nbox\npass 2\n" the search from 0 finds the
    // newline at 10, so next is 11 and the first chunk keeps its final newline.
    std::size_t next = calls.find("\npass ", c);
    next = next == std::string::npos ? calls.size() : next + 1;
    both += calls.substr(c, next - c);
    // Counts on one trace line for each pass in the call log, with both logs taken from the same
    // run.
    const std::size_t lineEnd = trace.find('\n', t) + 1;
    both += trace.substr(t, lineEnd - t);
    t = lineEnd;
    c = next;
  }
  return both;
}

const Reference& WinReference() {
  // The static is filled on the first call, so the tool makes its reference once per test process.
  // What is expected is therefore the tool's own output to two plain files: the table checks that
  // other ways of writing give the same bytes, not that the bytes are right.
  static const Reference reference = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("replay-reference-" + std::to_string(getpid()));
    // The process id in the name keeps test programs running side by side out of each other's
    // reference folder.
    fs::create_directories(dir);
    const ToolResult result =
        RunShell("cd " + Quoted(dir.string()) + " && " + Quoted(kExe) + " " +
                     Quoted((kExamples / "win.keys").string()) + " --trace t --calls c",
                 dir);
    // An ASSERT cannot stand here, since it returns nothing and the lambda returns a Reference. A
    // failure is reported in whichever test asked for the reference first.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Reference r{ReadFile(kExamples / "win.keys"), ReadFile(dir / "t"), ""};
    r.both = Interleaved(r.trace, ReadFile(dir / "c"));
    fs::remove_all(dir);
    return r;
  }();
  return reference;
}

std::string Expand(std::string text) {
  // Even a text without marks gets this far, so the first file compared sets off the reference
  // run.
  const Reference& reference = WinReference();
  const std::pair<const char*, const std::string*> marks[] = {
      {"<script>", &reference.script}, {"<trace>", &reference.trace}, {"<both>", &reference.both}};
  for (const auto& [mark, value] : marks) {
    // Replaces until the mark is gone, so a value must not contain its own mark or the loop would
    // not end. "log\n<trace>" becomes the line log followed by the whole trace.
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
      text.replace(at, std::string(mark).size(), *value);
    }
  }
  return text;
}

// Each test gets its own base_, and each case a subfolder of it. ExpectFolder can then demand an
// exact list of names without seeing what other cases or the test's own helpers leave behind.
class ReplayOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "replay-outputs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
  }
  void TearDown() override { fs::remove_all(base_); }

  // A fresh folder with w.keys in it.
  fs::path FreshFolder(const std::string& name) {
    const fs::path folder = base_ / name;
    fs::create_directories(folder);
    // The copy throws when the target is already there, so a test must not use a folder name
    // twice.
    fs::copy_file(kExamples / "win.keys", folder / "w.keys");
    return folder;
  }

  // The command runs only if the cd worked. What is put in base_ stays outside the folder that
  // ExpectFolder lists.
  ToolResult InFolder(const fs::path& folder, const std::string& command) {
    return RunShell("cd " + Quoted(folder.string()) + " && R=" + Quoted(kExe) + " && " + command,
                    base_);
  }

  // Every name in the folder is expected, w.keys unchanged unless listed,
  // and no temporary file is left.
  void ExpectFolder(const fs::path& folder, std::map<std::string, Expect> expected,
                    const std::string& name) {
    // Adds the default only when the case says nothing about w.keys itself. The map is taken by
    // value, so the case's own table is not changed.
    expected.try_emplace("w.keys", File("<script>"));
    // This loop checks names only, and the next one checks what each name is; together they make
    // the match exact in both directions. Subfolders are not entered, so a case with a folder d
    // need not list what is in it.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string file = entry.path().filename().string();
      EXPECT_TRUE(expected.count(file)) << name << ": unexpected " << file;
    }
    for (const auto& [file, expect] : expected) {
      const fs::path path = folder / file;
      // Looks at the name itself and does not follow links. A link that was replaced by a regular
      // file is noticed, and a dangling link still counts as present. For an absent name it gives
      // a status of not found and does not throw.
      const fs::file_status status = fs::symlink_status(path);
      switch (expect.kind) {
        case Expect::Kind::Missing:
          EXPECT_FALSE(fs::exists(status)) << name << ": " << file;
          break;
        case Expect::Kind::File:
          // A failed ASSERT leaves only this function, so the remaining names of the case go
          // unchecked while the caller carries on with the next case.
          ASSERT_TRUE(fs::is_regular_file(status)) << name << ": " << file;
          // Compared inside EXPECT_TRUE so that a mismatch prints 200 characters and not two whole
          // traces.
          EXPECT_TRUE(ReadFile(path) == Expand(expect.text))
              << name << ": " << file << " holds " << ReadFile(path).substr(0, 200);
          break;
        case Expect::Kind::Link:
          ASSERT_TRUE(fs::is_symlink(status)) << name << ": " << file;
          EXPECT_EQ(fs::read_symlink(path), expect.text) << name << ": " << file;
          break;
        case Expect::Kind::Folder:
          EXPECT_TRUE(fs::is_directory(status)) << name << ": " << file;
          break;
        case Expect::Kind::Pipe:
          // Only the type is checked, because opening a pipe that has no writer would block the
          // test. What went through it is compared in got.txt.
          EXPECT_EQ(status.type(), fs::file_type::fifo) << name << ": " << file;
          break;
      }
    }
  }

  fs::path base_;
};

// In the table, status 2 goes with a command line, script or folder that is refused, 1 with a run
// that could not deliver its outputs, and 0 with success. A new case needs only a row: the loop
// below gives it a folder and makes the same checks.
TEST_F(ReplayOutputs, EveryFileIsLeftWholeOrReplacedWhole) {
  const struct {
    const char* name;
    // Must exit with 0, or the test stops there: the result of a case whose files were not
    // prepared would mean nothing.
    std::string setup;    // shell commands run first in the folder
    // The shell carries out redirections before it starts the tool, which is why out.txt exists
    // and is empty after a refused run with ">out.txt". The pipe cases save the tool's status in
    // s, because the commands after it would overwrite $?, and wait for cat so that got.txt is
    // complete before it is compared.
    std::string command;  // the command line under test
    // The case of the reader that goes away expects 1 from a pipeline ending in head, which itself
    // succeeds. That holds only in a shell that reports an earlier failing command, as with
    // pipefail.
    int exitStatus;
    // One message says that the run ended after pass 2501. This ties the table to the length of
    // win.keys, so a longer or shorter winning script needs a new number here.
    std::string message;  // part of the one line on standard error; "" for none
    // In h.txt, "#" is the first byte of the trace's header line. In the umask case, 640 is what
    // mask 027 leaves of the usual 666 for a new file.
    std::map<std::string, Expect> files;
  } cases[] = {
      // An output that is the script, or another output's file: refused
      // before the run.
      {"trace over the script",
       "",
       "$R w.keys --trace w.keys",
       2,
       "--trace w.keys: that is the script being played",
       {}},
      {"call log over the script by another name",
       "",
       "$R w.keys --calls ./w.keys",
       2,
       "that is the script",
       {}},
      {"through a symbolic link",
       "ln -s w.keys s.keys",
       "$R w.keys --trace s.keys",
       2,
       "that is the script",
       {{"s.keys", Link("w.keys")}}},
      {"through a hard link",
       "ln w.keys h.keys",
       "$R w.keys --calls h.keys",
       2,
       "that is the script",
       {{"h.keys", File("<script>")}}},
      {"through a linked folder",
       "mkdir d && ln -s .. d/up",
       "$R w.keys --trace d/up/w.keys",
       2,
       "that is the script",
       {{"d", Folder()}}},
      {"screenshot over the script",
       "",
       "$R w.keys --shot 10:w.keys",
       2,
       "--shot 10:w.keys: that is the script",
       {}},
      {"never-reached screenshot over the script",
       "",
       "$R w.keys --shot 99999:w.keys",
       2,
       "that is the script",
       {}},
      {"standard output appended to the script",
       "",
       "$R w.keys --trace - >>w.keys",
       2,
       "--trace -: that is the script",
       {}},
      {"standard output and the file it goes to",
       "",
       "$R w.keys --trace - --calls out.txt >out.txt",
       2,
       "--calls out.txt: the same file as --trace -",
       {{"out.txt", File("")}}},
      {"trace and screenshot to one file",
       "echo precious >o1",
       "$R w.keys --trace o1 --shot 100:o1",
       2,
       "--shot 100:o1: the same file as --trace o1",
       {{"o1", File("precious\n")}}},
      {"trace and never-reached screenshot to one new file",
       "",
       "$R w.keys --trace out.txt --shot 999999:out.txt",
       2,
       "the same file as --trace out.txt",
       {{"out.txt", Missing()}}},
      {"two names of one new file",
       "",
       "$R w.keys --trace new.txt --calls ./new.txt",
       2,
       "--calls ./new.txt: the same file as --trace new.txt",
       {{"new.txt", Missing()}}},
      {"sound list and call log to one file",
       "echo precious >o1",
       "$R w.keys --calls o1 --sounds o1",
       2,
       "--sounds o1: the same file as --calls o1",
       {{"o1", File("precious\n")}}},
      {"two screenshots to one file",
       "",
       "$R w.keys --shot 1:a.png --shot 2:a.png",
       2,
       "the same file",
       {{"a.png", Missing()}}},

      // A run that fails leaves every file as it was, and removes only what
      // it made itself.
      {"screenshot of a pass that never runs",
       "echo precious >o1",
       "$R w.keys --shot 99999999:o1",
       1,
       "no screenshot for o1: pass 99999999 never ran (the run ended after pass 2501)",
       {{"o1", File("precious\n")}}},
      {"a missed screenshot keeps every output out",
       "echo old >out.txt",
       "$R w.keys --trace out.txt --shot 2:early.png --shot 99999:late.png",
       1,
       "pass 99999",
       {{"out.txt", File("old\n")}, {"early.png", Missing()}, {"late.png", Missing()}}},
      {"a link to a device at a never-reached screenshot",
       "ln -s /dev/null dn",
       "$R w.keys --shot 99999999:dn",
       1,
       "never ran",
       {{"dn", Link("/dev/null")}}},
      {"a later output that cannot be opened",
       "echo old >out.txt",
       "$R w.keys --trace out.txt --calls /nonexistent/x",
       1,
       "cannot write /nonexistent/x: No such file or directory",
       {{"out.txt", File("old\n")}}},
      {"an output that is a folder",
       "echo old >out.txt && mkdir sub",
       "$R w.keys --trace out.txt --calls sub",
       1,
       "cannot write sub: it is a folder",
       {{"out.txt", File("old\n")}, {"sub", Folder()}}},
      {"a screenshot to a full device",
       "",
       "$R w.keys --shot 5:/dev/full",
       1,
       "cannot write /dev/full: No space left on device",
       {}},
      {"a trace to a full device beside a file",
       "echo old >out.txt",
       "$R w.keys --calls out.txt --trace /dev/full",
       1,
       "cannot write /dev/full",
       {{"out.txt", File("old\n")}}},
      {"a sound list to a full device beside a file",
       "echo old >out.txt",
       "$R w.keys --trace out.txt --sounds /dev/full",
       1,
       "cannot write /dev/full",
       {{"out.txt", File("old\n")}}},
      {"a reader that goes away",
       "echo old >out.txt",
       "$R w.keys --trace - --calls out.txt | head -c 1 >h.txt",
       1,
       "cannot write standard output: Broken pipe",
       {{"out.txt", File("old\n")}, {"h.txt", File("#")}}},
      {"a script from a pipe that goes wrong after outputs are open",
       "echo old >out.txt && printf '1\\n1 jump\\n' >bad.keys",
       "cat bad.keys | $R /dev/stdin --trace out.txt",
       2,
       "/dev/stdin:2: \"jump\": unknown key",
       {{"out.txt", File("old\n")}, {"bad.keys", File("1\n1 jump\n")}}},
      {"images from a folder that is not there",
       "",
       "$R w.keys --assets nowhere --trace out.txt",
       2,
       "--assets nowhere: no such folder",
       {{"out.txt", Missing()}}},
      {"images from a file",
       "",
       "$R w.keys --assets w.keys",
       2,
       "--assets w.keys: not a folder",
       {}},

      // A run that succeeds puts each output in place.
      {"a trace replaces a file and keeps its permissions",
       "echo old >out.txt && chmod 640 out.txt",
       "$R w.keys --trace out.txt && stat -c %a out.txt >mode.txt",
       0,
       "",
       {{"out.txt", File("<trace>")}, {"mode.txt", File("640\n")}}},
      {"a new file gets the permissions the umask gives",
       "",
       "umask 027 && $R w.keys --trace out.txt && stat -c %a out.txt >mode.txt",
       0,
       "",
       {{"out.txt", File("<trace>")}, {"mode.txt", File("640\n")}}},
      {"a trace through a link replaces the file it names",
       "echo old >real.txt && ln -s real.txt link.txt",
       "$R w.keys --trace link.txt",
       0,
       "",
       {{"link.txt", Link("real.txt")}, {"real.txt", File("<trace>")}}},
      {"standard output opened for appending",
       "echo log >app.log",
       "$R w.keys --trace /dev/stdout >>app.log",
       0,
       "",
       {{"app.log", File("log\n<trace>")}}},
      {"- and /dev/stdout into one pipe, in order",
       "",
       "$R w.keys --trace /dev/stdout --calls - | cat >piped.txt",
       0,
       "",
       {{"piped.txt", File("<both>")}}},
      // ": <>p" lets the reader go should the tool never open the pipe: a
      // tool that cannot start fails the case instead of holding it forever.
      {"a named pipe is written in place and kept",
       "mkfifo p",
       "{ cat p >got.txt & } && $R w.keys --trace p; s=$?; : <>p; wait; exit $s",
       0,
       "",
       {{"p", Pipe()}, {"got.txt", File("<trace>")}}},
      // A stream cannot be taken back: what a failed run wrote stays written.
      {"a named pipe in a failed run",
       "mkfifo p",
       "{ cat p >got.txt & } && $R w.keys --trace p --shot 99999999:x.png; s=$?; : <>p; wait; "
       "exit $s",
       1,
       "never ran",
       {{"p", Pipe()}, {"got.txt", File("<trace>")}, {"x.png", Missing()}}},
      {"reading and writing /dev/null", "", "$R /dev/null --trace /dev/null", 0, "", {}},
  };
  for (const auto& c : cases) {
    // The difference of addresses is the row's index, so the folders are named 0, 1, 2 and so on.
    // It works only because c is a reference into the array and not a copy.
    const fs::path folder = FreshFolder(std::to_string(&c - cases));
    if (!c.setup.empty()) {
      const ToolResult setup = InFolder(folder, c.setup);
      ASSERT_EQ(setup.exitCode, 0) << c.name << ": " << setup.err;
    }
    const ToolResult result = InFolder(folder, c.command);
    EXPECT_EQ(result.exitCode, c.exitStatus) << c.name << ": " << result.err;
    // A run that succeeds must say nothing at all on standard error.
    if (c.message.empty()) {
      EXPECT_EQ(result.err, "") << c.name;
    } else {
      // rfind from position 0 can match only at the start, so this tests the beginning of the
      // message. With the newline count below it pins the output to one line that names the tool.
      EXPECT_EQ(result.err.rfind("scroll-runner-replay: ", 0), 0u) << c.name << ": " << result.err;
      EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
          << c.name << ": one line: " << result.err;
    }
    ExpectFolder(folder, c.files, c.name);
  }
}

// Starts the tool in folder with standard input from a pipe that stays open
// and empty, and standard error in a file; returns its process id.
pid_t StartTool(const fs::path& folder, const std::vector<std::string>& args, int& stdinWriter) {
  int pipeEnds[2];
  // On failure stdinWriter is left as it was; the caller sees the -1 and stops. After a success
  // the caller owns the write end and has to close it.
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // A child that fails leaves through _exit, so it neither runs the test program's exit handlers
    // nor flushes output buffers copied by the fork.
    if (chdir(folder.c_str()) != 0) _exit(127);
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    // If the tool inherited this end it would hold a writer to its own input, and closing the
    // caller's end would never bring it an end of file.
    close(pipeEnds[1]);
    const std::string err = (folder / "stderr.txt").string();
    if (freopen(err.c_str(), "w", stderr) == nullptr) _exit(127);
    // Whatever the test runner ignores, the tool starts as from a shell.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // No shell stands in between, so the process id returned is the tool's own and signals go
    // straight to it. execv wants pointers to non-const characters and a null at the end of the
    // list.
    std::vector<char*> argv{const_cast<char*>(kExe.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(kExe.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[0]);
  // As long as this end is open and unused, a tool reading /dev/stdin waits for more.
  stdinWriter = pipeEnds[1];
  return pid;
}

bool HasTemporaryFile(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(kTemporaryPrefix)) return true;
  }
  return false;
}

TEST_F(ReplayOutputs, CtrlCAndSigtermEndARunAsAFailedOne) {
  for (const int signal : {SIGINT, SIGTERM}) {
    // Playing a billion passes, or waiting for a script that never comes.
    for (const char* script : {"long.keys", "/dev/stdin"}) {
      const std::string name = std::string(strsignal(signal)) + " while playing " + script;
      // Gives every run its own folder: with SIGINT as 2 and SIGTERM as 15, they are 2file, 2pipe,
      // 15file and 15pipe.
      const fs::path folder =
          FreshFolder(std::to_string(signal) + (script[0] == '/' ? "pipe" : "file"));
      // Written for the /dev/stdin run as well, so that one expected list serves both. The
      // temporary stream closes at the end of the statement, so the text is on disk before the
      // tool starts.
      std::ofstream(folder / "long.keys") << "1000000000 right\n";
      std::ofstream(folder / "out.txt") << "old\n";
      int stdinWriter = -1;
      const pid_t pid =
          StartTool(folder, {script, "--trace", "out.txt", "--calls", "calls.txt"}, stdinWriter);
      ASSERT_GT(pid, 0) << name;
      // The outputs are open once their temporary files are there.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      // Polls for up to 60 seconds, so a tool that dies early fails the assertion below and does
      // not hang the test. A signal sent sooner could arrive before there is any output to
      // protect.
      while (!HasTemporaryFile(folder) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_TRUE(HasTemporaryFile(folder)) << name;
      kill(pid, signal);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid) << name;
      // Closed only after the tool has ended, so that it was the signal and not an end of file
      // that stopped the run reading /dev/stdin.
      close(stdinWriter);
      // The tool has to catch the signal and exit by itself; being killed by it would make
      // WIFEXITED false. The status follows the shell's convention, 130 for SIGINT and 143 for
      // SIGTERM.
      ASSERT_TRUE(WIFEXITED(status)) << name;
      EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << name;
      const std::string err = ReadFile(folder / "stderr.txt");
      EXPECT_EQ(err, "scroll-runner-replay: stopped by signal " + std::to_string(signal) +
                         "; no output file was replaced and no temporary file is left\n")
          << name;
      // This file comes from StartTool and not from the tool's outputs, so it goes before the
      // folder's names are compared.
      fs::remove(folder / "stderr.txt");
      ExpectFolder(folder,
                   {{"long.keys", File("1000000000 right\n")},
                    {"out.txt", File("old\n")},
                    {"calls.txt", Missing()}},
                   name);
    }
  }
}

std::vector<fs::path> TemporaryFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(kTemporaryPrefix)) {
      found.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the lists comparable from one call to the next.
  std::sort(found.begin(), found.end());
  return found;
}

// A run killed outright leaves its temporary file; the next run writing
// into that folder removes it, and says so, but never the file of a run
// still going, however long that one has gone without writing.
TEST_F(ReplayOutputs, ARunRemovesTheTemporaryFilesThatKilledRunsLeft) {
  const fs::path folder = FreshFolder("killed");
  std::ofstream(folder / "long.keys") << "1000000000 right\n";
  // The number awaited counts the whole folder and not this run alone. It is 1 for the first run
  // and 2 for the second, because the killed run's file is still lying there.
  const auto startLongRun = [&](const char* out, std::size_t temporaries, int& writer) {
    const pid_t pid = StartTool(folder, {"long.keys", "--trace", out}, writer);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (TemporaryFiles(folder).size() < temporaries &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pid;
  };
  int killedWriter = -1;
  const pid_t killed = startLongRun("killed.txt", 1, killedWriter);
  ASSERT_GT(killed, 0);
  // SIGKILL cannot be caught, so the tool gets no chance to tidy up. The waitpid then makes sure
  // that the process is gone before another run looks at its file.
  kill(killed, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  close(killedWriter);
  const std::vector<fs::path> left = TemporaryFiles(folder);
  ASSERT_EQ(left.size(), 1u) << "kill -9 leaves the temporary file";

  int liveWriter = -1;
  const pid_t live = startLongRun("live.txt", 2, liveWriter);
  ASSERT_GT(live, 0);
  std::vector<fs::path> both = TemporaryFiles(folder);
  ASSERT_EQ(both.size(), 2u);
  // Both as if untouched for a minute.
  for (const fs::path& path : both) {
    // With both files equally old, age cannot tell the abandoned one from the one in use, and the
    // tool has to tell them apart in some other way.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }
  // The list is sorted by name and not by start, so the live run's file is found as the one that
  // was not there before.
  fs::path liveFile = both[0] == left[0] ? both[1] : both[0];
  // A stopped process still exists and keeps its files open, so its temporary file has to count as
  // in use.
  kill(live, SIGSTOP);  // writes nothing more meanwhile

  const ToolResult result = InFolder(folder, "\"$R\" w.keys --trace t.txt");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The notice goes to standard error although the run succeeds with status 0.
  EXPECT_EQ(result.err,
            "scroll-runner-replay: removed 1 temporary file beside t.txt that stopped runs left\n");
  // One comparison shows three things: the killed run's file is gone, the live run's file is kept,
  // and this run left none of its own.
  EXPECT_EQ(TemporaryFiles(folder), std::vector<fs::path>{liveFile});
  EXPECT_EQ(ReadFile(folder / "t.txt"), WinReference().trace);

  // SIGKILL goes first, so that the stopped run does not play on once SIGCONT arrives.
  kill(live, SIGKILL);
  kill(live, SIGCONT);
  ASSERT_EQ(waitpid(live, &status, 0), live);
  close(liveWriter);
}

}  // namespace
}  // namespace replay
