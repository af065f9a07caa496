// The one read and write loop of the game and the replay tool: every byte
// of a write larger than a pipe holds reaches the reader, and a stop signal
// ends only the loops that heed it (the tool's), never the game's.
#include "base/descriptor_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace base {
namespace {

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) == 0) {
      readEnd = ends[0];
      writeEnd = ends[1];
    }
  }
  ~Pipe() {
    if (readEnd >= 0) close(readEnd);
    if (writeEnd >= 0) close(writeEnd);
  }
};

TEST(DescriptorIo, AWriteLargerThanThePipeArrivesWhole) {
  Pipe pipe;
  ASSERT_GE(pipe.readEnd, 0);
  std::string sent(1 << 20, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + i % 26);
  std::string received, readWhy;
  std::thread reader([&] {
    char buffer[4096];
    std::size_t got = 0;
    while (ReadSome(pipe.readEnd, buffer, sizeof buffer, got, readWhy) && got > 0) {
      received.append(buffer, got);
    }
  });
  std::string why;
  const bool written = WriteAll(pipe.writeEnd, sent, why);
  close(pipe.writeEnd);
  pipe.writeEnd = -1;
  reader.join();
  EXPECT_TRUE(written) << why;
  EXPECT_EQ(readWhy, "");
  EXPECT_EQ(received, sent);
}

TEST(DescriptorIo, AStopSignalEndsOnlyTheLoopsThatHeedIt) {
  Pipe pipe;
  ASSERT_GE(pipe.readEnd, 0);
  std::string why;
  ASSERT_TRUE(WriteAll(pipe.writeEnd, "before\n", why, StopSignals::Heeded)) << why;
  EXPECT_EQ(StopSignal(), 0);

  NoteStopSignal(SIGINT);
  EXPECT_EQ(StopSignal(), SIGINT);
  struct Case {
    StopSignals stop;
    bool goesOn;
  };
  for (const Case& c : {Case{StopSignals::Heeded, false}, Case{StopSignals::Ignored, true}}) {
    SCOPED_TRACE(c.goesOn ? "ignored" : "heeded");
    why.clear();
    EXPECT_EQ(WriteAll(pipe.writeEnd, "after\n", why, c.stop), c.goesOn);
    EXPECT_EQ(why, c.goesOn ? "" : "interrupted");
    char buffer[64];
    std::size_t got = 0;
    why.clear();
    EXPECT_EQ(ReadSome(pipe.readEnd, buffer, sizeof buffer, got, why, c.stop), c.goesOn);
    EXPECT_EQ(why, c.goesOn ? "" : "interrupted");
    // The heeding loop stopped before it wrote: the ignoring one reads what
    // was written before the signal and its own line.
    if (c.goesOn) {
      EXPECT_EQ(std::string(buffer, got), "before\nafter\n");
    }
  }
}

}  // namespace
}  // namespace base
