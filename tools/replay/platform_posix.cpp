/*
 * Examines paths and descriptors, opens and reads files, provides scratch files and catches
 * signals through Linux system calls. Examine sorts a path by what stat finds and passes a name
 * that does not exist to ExamineMissing, which resolves its folder instead. Both fill the identity
 * by which callers tell whether two names are one file. Waiting calls are cut short by a signal,
 * whose handler sets the flag that StopRequested reads.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tools/replay/platform.h"
#include "tools/replay/platform_io.h"

namespace replay::platform {
namespace {

std::string IdentityOf(const struct stat& status) {
  // The device is part of it because inode numbers repeat between file systems. The leading word
  // keeps it apart from the "path " identity of a missing file.
  return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

void Describe(const struct stat& status, FileInfo& info) {
  info.identity = IdentityOf(status);
  info.characterDevice = S_ISCHR(status.st_mode);
  if (S_ISREG(status.st_mode)) {
    info.kind = Kind::Regular;
  } else if (S_ISDIR(status.st_mode)) {
    info.kind = Kind::Directory;
  } else {
    info.kind = Kind::Stream;
  }
}

bool ResolvedPath(const std::string& path, std::string& resolved, std::string& why) {
  // Given a null buffer, realpath allocates the result, which has to be freed here.
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    why = ErrnoText();
    return false;
  }
  resolved = real;
  std::free(real);
  return true;
}

// A name that does not exist yet: its folder resolved, and its name.
bool ExamineMissing(const std::string& path, FileInfo& info, std::string& why) {
  struct stat link {};
  // stat followed the link and found nothing, while lstat sees the link itself. It is refused
  // because only the folder gets resolved below, so a rename would replace the link.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    why = "a link to a file that does not exist";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  // Keeps the slash, so that "/out" has the folder "/" and not an empty one; "a/b" splits into
  // "a/" and "b", and a bare "b" is in ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path that ends in a slash leaves no name and is reported as a folder.
  if (name.empty() || name == "." || name == "..") {
    why = std::strerror(EISDIR);
    return false;
  }
  std::string resolvedFolder;
  if (!ResolvedPath(folder, resolvedFolder, why)) return false;
  // Only the root comes back from realpath with a slash at its end.
  if (resolvedFolder.back() != '/') resolvedFolder += '/';
  info.kind = Kind::Missing;
  info.finalPath = resolvedFolder + name;
  info.identity = "path " + info.finalPath;
  return true;
}

// Opening a pipe waits for the other end; a stop signal ends the wait.
int OpenWaiting(const std::string& path, int flags, std::string& why) {
  for (;;) {
    if (StopRequested(why)) return -1;
    const int fd = open(path.c_str(), flags);
    if (fd >= 0) return fd;
    if (errno != EINTR) {
      why = ErrnoText();
      return -1;
    }
  }
}

}  // namespace

bool Examine(const std::string& path, FileInfo& info, std::string& why) {
  info = {};
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // A missing folder also gives ENOENT; resolving that folder then fails and supplies the
    // reason.
    if (errno == ENOENT) return ExamineMissing(path, info, why);
    why = ErrnoText();
    return false;
  }
  Describe(status, info);
  // Only a regular file is replaced by a rename, so only it needs its links resolved.
  return info.kind != Kind::Regular || ResolvedPath(path, info.finalPath, why);
}

bool ExamineDescriptor(int fd, FileInfo& info, std::string& why) {
  info = {};
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    why = ErrnoText();
    return false;
  }
  // finalPath stays empty, as a descriptor has no path to rename to.
  Describe(status, info);
  return true;
}

int DescriptorNamed(const std::string& path) {
  if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
    long fd = 0;
    for (const char c : std::string_view(path).substr(prefix.size())) {
      // The whole tail must be digits: "/dev/fd/12" gives 1, then 1 * 10 + 2 = 12, while
      // "/dev/fd/3x" gives -1.
      if (c < '0' || c > '9' || fd > INT_MAX / 10) return -1;
      fd = fd * 10 + (c - '0');
    }
    return static_cast<int>(fd);
  }
  return -1;
}

int OpenForReading(const std::string& path, std::string& why) {
  return OpenWaiting(path, O_RDONLY | O_CLOEXEC | O_NOCTTY, why);
}

int OpenStream(const std::string& path, std::string& why) {
  // Without O_CREAT, a stream that has gone since it was examined is an error and does not become
  // a new file. O_NOCTTY keeps a terminal opened here from becoming the controlling one.
  return OpenWaiting(path, O_WRONLY | O_CLOEXEC | O_NOCTTY, why);
}

long ReadOnce(int fd, char* buffer, std::size_t size) { return read(fd, buffer, size); }

long WriteOnce(int fd, std::string_view bytes) { return write(fd, bytes.data(), bytes.size()); }

bool Rewind(int fd, std::string& why) {
  if (lseek(fd, 0, SEEK_SET) == 0) return true;
  why = ErrnoText();
  return false;
}

bool CreateScratch(Scratch& scratch, std::string& why) {
  // In memory: a full disk cannot cut the file short behind the writer's back.
  scratch.fd = memfd_create("scroll-runner-replay", MFD_CLOEXEC);
  if (scratch.fd < 0) {
    why = ErrnoText();
    return false;
  }
  // Opening this path reaches the same memory file, but only from this process and while fd stays
  // open.
  scratch.path = "/proc/self/fd/" + std::to_string(scratch.fd);
  return true;
}

bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why) {
  bytes.clear();
  char block[1 << 16];
  for (off_t at = 0;;) {
    // Reads at its own offset, so it starts at the first byte wherever the descriptor's position
    // stands.
    const ssize_t n = pread(scratch.fd, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = ErrnoText();
      return false;
    }
    if (n == 0) return true;
    bytes.append(block, static_cast<std::size_t>(n));
    at += n;
  }
}

void DropScratch(Scratch& scratch) {
  if (scratch.fd >= 0) close(scratch.fd);
  // Back to fd -1, so dropping it twice closes nothing twice.
  scratch = {};
}

void CatchStopSignals() {
  struct sigaction action {};
  // SA_RESETHAND, set below, restores the default action once the handler has run, so a second
  // signal of the same kind ends the process.
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read or write that waits returns, and the tool stops.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  // With the signal ignored, writing to a closed pipe returns EPIPE, which WriteAll reports as its
  // reason.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace replay::platform
