// What the replay tool asks of the operating system, in one place for Linux
// (platform_posix.cpp) and Windows (platform_windows.cpp), with what the two
// share in platform_io.cpp: examining paths, raw reads and writes that notice
// a stop signal, and Ctrl-C. Files are replaced as the game replaces its own
// (base/file_replacement.h), which also closes descriptors. Every
// function that can fail says why in one phrase (e.g. "No such file or
// directory") without the path; callers add it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace replay::platform {

enum class Kind {
  Missing,  // nothing there yet
  Regular,  // an ordinary file
  Directory,
  Stream,  // written in place: a device, a pipe, a socket
};

struct FileInfo {
  Kind kind = Kind::Missing;
  // Equal for two names of one file: its device and inode where it exists,
  // otherwise its folder with every link resolved, and its name.
  std::string identity;
  bool characterDevice = false;  // a terminal, /dev/null and the like
  // Regular or Missing: the absolute path a replacement is renamed to, with
  // links resolved so that a link keeps pointing at the file it named.
  std::string finalPath;
};

// Looks at path without opening it.
bool Examine(const std::string& path, FileInfo& info, std::string& why);
// The same for what an open descriptor writes to.
bool ExamineDescriptor(int fd, FileInfo& info, std::string& why);

// The open descriptor a name stands for: "-" is standard output, and on
// Linux /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name
// descriptors the shell opened (with >> in append mode, which opening the
// name afresh would lose). -1 for any other name.
int DescriptorNamed(const std::string& path);

// The start of the name of each file the tool writes before renaming it
// into place, in the folder it goes to.
inline constexpr char kTemporaryPrefix[] = ".scroll-runner-replay-";

int OpenForReading(const std::string& path, std::string& why);
// A device or pipe that exists: opened for writing, never truncated.
int OpenStream(const std::string& path, std::string& why);

// got = 0 at the end. Stops with why = "interrupted" once a stop signal came.
bool ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got, std::string& why);
bool WriteAll(int fd, std::string_view bytes, std::string& why);
// Back to the start of a regular file.
bool Rewind(int fd, std::string& why);

// A file that only this process sees, for a library that writes only to
// paths: path names it for that library, fd reads it back.
struct Scratch {
  int fd = -1;
  std::string path;
};
bool CreateScratch(Scratch& scratch, std::string& why);
bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why);
void DropScratch(Scratch& scratch);

// Ctrl-C, SIGTERM and a closed terminal ask the tool to stop: the run ends
// as a failed one. A second signal ends the tool at once. Writing to a
// closed pipe is an error like any other instead of a silent death.
void CatchStopSignals();
// 0, or the signal that asked the tool to stop.
int StopSignal();

}  // namespace replay::platform
