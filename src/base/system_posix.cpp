// The calls of system.h on Linux and the like (the browser's too).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/descriptor_io.h"
#include "base/files_written.h"
#include "base/system.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// Puts each call of system.h onto the POSIX or Linux call behind it and shapes the outcome for
// callers: plain results with errno for the bare calls, a phrase in why for the others. Looking at
// a path or a descriptor runs through stat or fstat into one of two Describe overloads, one giving
// type and size, the other a PathInfo, while a path that names nothing goes to ExamineMissing.
// Some calls belong together in order: CreateScratch, ReadScratch and DropScratch around one
// memory file, and the silencing or capture of standard error with the call that undoes it. Those
// last and CatchStopSignals change state of the whole process.
fs::file_type TypeOf(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return fs::file_type::regular;
    case S_IFDIR:
      return fs::file_type::directory;
    case S_IFIFO:
      return fs::file_type::fifo;
    case S_IFSOCK:
      return fs::file_type::socket;
    case S_IFCHR:
      return fs::file_type::character;
    case S_IFBLK:
      return fs::file_type::block;
    case S_IFLNK:
      return fs::file_type::symlink;
    default:
      return fs::file_type::unknown;
  }
}

void Describe(const struct stat& status, FileStatus& described) {
  described.type = TypeOf(status.st_mode);
  described.size = static_cast<std::uint64_t>(status.st_size);
}

// Device and inode together, since inode numbers repeat from one file system to the next: device
// 2049 and inode 131 give "inode 2049:131". The leading word keeps these apart from the "path "
// identities of ExamineMissing.
std::string IdentityOf(const struct stat& status) {
  return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

// Leaves finalPath alone, as a stat does not know the path: Examine fills it in for regular files.
// Block devices, pipes and sockets end up as Stream along with character devices, and
// characterDevice tells the latter apart.
void Describe(const struct stat& status, PathInfo& info) {
  info.identity = IdentityOf(status);
  info.characterDevice = S_ISCHR(status.st_mode);
  if (S_ISREG(status.st_mode)) {
    info.kind = PathKind::Regular;
  } else if (S_ISDIR(status.st_mode)) {
    info.kind = PathKind::Directory;
  } else {
    info.kind = PathKind::Stream;
  }
}

// Every part of path has to exist, or realpath fails. On failure resolved keeps its old value and
// why is set.
bool ResolvedPath(const std::string& path, std::string& resolved, std::string& why) {
  // Given nullptr, realpath allocates the result itself, so it has to be freed here once it is
  // copied.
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
bool ExamineMissing(const std::string& path, PathInfo& info, std::string& why) {
  struct stat link {};
  // Examine's stat follows links, so a link to nothing looks just like a missing name; lstat sees
  // the link itself. Renaming a finished file onto it would replace the link instead of creating
  // the file it names.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    why = "a link to a file that does not exist";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  // The slash stays with the folder so that "/run.gif" gives "/" and not an empty folder. In /srv,
  // "out/run.gif" splits into "out/" and "run.gif" and ends as "/srv/out/run.gif".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in '/' leaves an empty name; like "." and ".." it can only mean a folder.
  if (name.empty() || name == "." || name == "..") {
    why = std::strerror(EISDIR);
    return false;
  }
  std::string resolvedFolder;
  if (!ResolvedPath(folder, resolvedFolder, why)) return false;
  // Only the root comes back from realpath with a slash at its end; adding another would give
  // "//run.gif", a second identity for the same file.
  if (resolvedFolder.back() != '/') resolvedFolder += '/';
  info.kind = PathKind::Missing;
  info.finalPath = resolvedFolder + name;
  info.identity = "path " + info.finalPath;
  return true;
}

// Opening a pipe waits for the other end; a stop signal ends the wait.
int OpenWaiting(const std::string& path, int flags, std::string& why) {
  for (;;) {
    // Asked before each attempt: when a signal breaks off the open with EINTR, the loop comes back
    // here, gives up if it was a stop signal and opens again if it was another.
    if (StopRequested(why)) return -1;
    const int fd = open(path.c_str(), flags);
    if (fd >= 0) return fd;
    if (errno != EINTR) {
      why = ErrnoText();
      return -1;
    }
  }
}

// An empty dir stays empty, since a lone "/" would name the root.
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

}  // namespace

int OpenNew(const std::string& path) {
  // O_EXCL also refuses a link, even one to nothing; the umask applies to
  // 0666, as for any new file.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

int OpenWithoutWaiting(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Clears the one flag and keeps the others. A failed F_GETFL gives -1, which has every bit set and
// must not be written back as flags.
bool MakeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

long ReadOnce(int fd, char* buffer, std::size_t size) { return read(fd, buffer, size); }

long WriteOnce(int fd, std::string_view bytes) { return write(fd, bytes.data(), bytes.size()); }

long ReadOnceAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
  return pread(fd, buffer, size, static_cast<off_t>(offset));
}

bool Rewind(int fd, std::string& why) {
  if (lseek(fd, 0, SEEK_SET) == 0) return true;
  why = ErrnoText();
  return false;
}

// Repeats fsync when a signal interrupts it. NoteFilesWritten is told only after a success, so a
// failed sync announces nothing.
bool SyncFileToDisk(int fd, std::string& why) {
  int status = 0;
  do {
    status = fsync(fd);
  } while (status != 0 && errno == EINTR);
  if (status == 0) {
    NoteFilesWritten();
    return true;
  }
  why = ErrnoText();
  return false;
}

// Never closes a second time: the number may already belong to a file another thread has just
// opened.
bool CloseFile(int fd, std::string& why) {
  // After EINTR the descriptor is closed on Linux and nothing was lost.
  if (close(fd) == 0 || errno == EINTR) return true;
  why = ErrnoText();
  return false;
}

void CloseQuietly(int fd) { close(fd); }

// Both names have to be on one file system; rename does not copy and fails across two.
bool RenameOver(const std::string& from, const std::string& to, std::string& why) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  why = ErrnoText();
  return false;
}

// Asks the kernel for a rename that refuses an existing name and falls back on looking first only
// where that is not supported. taken is true just when something was at the new name, so the
// caller can tell that from other failures and try another.
bool RenameOntoNothing(const std::string& from, const std::string& to, bool& taken,
                       std::string& why) {
  taken = false;
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Other errors, EEXIST among them, are real answers and skip the fallback. Where
  // RENAME_NOREPLACE is not defined, the block below runs unconditionally.
  if (errno == EINVAL || errno == ENOSYS)
#endif
  {
    // A file system (or a system: the browser's) that cannot rename without
    // replacing: look first. Anything there counts, a link to nothing too.
    struct stat there {};
    if (lstat(to.c_str(), &there) == 0) {
      taken = true;
      why = std::strerror(EEXIST);
      return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  // errno here comes from whichever rename failed last, so nothing that could change it may be put
  // in between.
  taken = errno == EEXIST;
  why = std::strerror(errno);
  return false;
}

void RemoveQuietly(const std::string& path) { unlink(path.c_str()); }

bool OpenFilesMayBeRenamedOrRemoved() { return true; }

// The attempt is not needed, as each call draws six new characters out of 62, some 56.8 billion
// endings. The array's size counts its closing zero, hence the minus one.
std::string TemporaryNameEnding(int) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string ending;
  for (int i = 0; i < 6; ++i) ending += kChars[random() % (sizeof kChars - 1)];
  return ending;
}

bool TakePermissionsOf(int fd, const std::string& target, std::string& why) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) return true;  // a new file: the umask's
  // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
  // sticky: 0100644 becomes 0644.
  if (fchmod(fd, status.st_mode & 07777) == 0) return true;
  why = ErrnoText();
  return false;
}

bool PlayerMayWrite(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return true;  // nothing there yet
  if (access(path.c_str(), W_OK) != 0) return false;
  // access lets root through whatever the mode says, so for a file of the process's own user the
  // owner's write bit is looked at too: root's own file with mode 0444 counts as not writable. For
  // another user's file the answer of access stands.
  return status.st_uid != geteuid() || (status.st_mode & S_IWUSR) != 0;
}

// A path that is gone makes stat fail and the answer false. The open descriptor keeps its inode
// from being given to a new file, so equal numbers do mean the same file.
bool NamesOpenFile(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

FileLock TryLockFile(int fd, std::string& why) {
  // flock, not fcntl: an fcntl lock belongs to the process, so closing any
  // other descriptor of the file in the same process would drop it.
  for (;;) {
    // LOCK_NB makes a lock held elsewhere come back at once as EWOULDBLOCK. That case leaves why
    // untouched; only NotAvailable sets it.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock::Taken;
    if (errno == EWOULDBLOCK) return FileLock::HeldElsewhere;
    if (errno != EINTR) break;
  }
  why = std::strerror(errno);
  return FileLock::NotAvailable;
}

bool FoldersTakeLocks() { return true; }

int OpenFolderForLocking(const std::string& folder, std::string& why) {
  // O_DIRECTORY makes the open fail on anything but a folder. The lock taken on the descriptor
  // lasts until the caller closes it.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) why = std::strerror(errno);
  return fd;
}

bool StatusOfPath(const std::string& path, FileStatus& status) {
  struct stat found {};
  if (stat(path.c_str(), &found) != 0) return false;
  Describe(found, status);
  return true;
}

bool StatusOfOpen(int fd, FileStatus& status) {
  struct stat found {};
  if (fstat(fd, &found) != 0) return false;
  Describe(found, status);
  return true;
}

bool IsLink(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool Examine(const std::string& path, PathInfo& info, std::string& why) {
  // Cleared first so that nothing of an earlier look remains, such as the finalPath of another
  // file.
  info = {};
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // ENOENT also comes up when a folder on the way is missing; ExamineMissing then fails in
    // resolving that folder and says why.
    if (errno == ENOENT) return ExamineMissing(path, info, why);
    why = ErrnoText();
    return false;
  }
  Describe(status, info);
  return info.kind != PathKind::Regular || ResolvedPath(path, info.finalPath, why);
}

bool ExamineDescriptor(int fd, PathInfo& info, std::string& why) {
  info = {};
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    why = ErrnoText();
    return false;
  }
  Describe(status, info);
  return true;
}

// Goes by the name alone and does not check that the descriptor is open. "/proc/self/fd/12" gives
// 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12; "/dev/fd/" with no number and "/dev/fd/1x" give -1.
int DescriptorNamed(const std::string& path) {
  if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
    long fd = 0;
    for (const char c : std::string_view(path).substr(prefix.size())) {
      if (c < '0' || c > '9' || fd > INT_MAX / 10) return -1;
      fd = fd * 10 + (c - '0');
    }
    return static_cast<int>(fd);
  }
  return -1;
}

void MakeStandardOutputBinary() {}  // it is already

int OpenWaitingToRead(const std::string& path, std::string& why) {
  return OpenWaiting(path, O_RDONLY | O_CLOEXEC | O_NOCTTY, why);
}

int OpenWaitingToWrite(const std::string& path, std::string& why) {
  return OpenWaiting(path, O_WRONLY | O_CLOEXEC | O_NOCTTY, why);
}

bool CreateScratch(Scratch& scratch, std::string_view name, std::string& why) {
  // In memory: a full disk cannot cut the file short behind the writer's back.
  scratch.fd = memfd_create(std::string(name).c_str(), MFD_CLOEXEC);
  if (scratch.fd < 0) {
    why = ErrnoText();
    return false;
  }
  // This name reaches the memory file only while scratch.fd is open, so the descriptor has to be
  // kept until DropScratch.
  scratch.path = "/proc/self/fd/" + std::to_string(scratch.fd);
  return true;
}

// Reads from an offset of its own, so it starts at the first byte wherever the descriptor stands.
// After a failure bytes holds the part read so far.
bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why) {
  bytes.clear();
  char block[1 << 16];
  for (off_t at = 0;;) {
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

// Closing the last descriptor frees the memory. The reset puts fd back to -1, so a second call
// does nothing.
void DropScratch(Scratch& scratch) {
  if (scratch.fd >= 0) close(scratch.fd);
  scratch = {};
}

void CatchStopSignals() {
  struct sigaction action {};
  // SA_RESETHAND, set below, puts the default action back as the handler is entered, which is how
  // a second signal of the same kind ends the program.
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read or write that waits returns, and the program stops.
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  // A write to a closed pipe then fails with EPIPE, which reaches the caller through errno.
  std::signal(SIGPIPE, SIG_IGN);
}

double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

int SilenceStandardError() {
  // Text still buffered belongs to the old standard error and has to go out before the switch.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return -1;
  // The copy is the way back to the real standard error, so it is made before dup2 replaces it. If
  // either step fails, -1 is returned and standard error is as it was.
  int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved);
    saved = -1;
  }
  // Descriptor 2 now refers to /dev/null by itself, so this one is no longer needed.
  close(null);
  return saved;
}

// Takes over saved and closes it, so each descriptor may be given back only once; -1 is let pass.
void RestoreStandardError(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

StandardErrorCapture CaptureStandardError() {
  StandardErrorCapture capture;
#ifndef __EMSCRIPTEN__  // a browser's page has no memory files
  std::fflush(stderr);
  capture.scratch = memfd_create("scroll-runner-png", MFD_CLOEXEC);
  if (capture.scratch < 0) return capture;
  capture.saved = dup(STDERR_FILENO);
  if (capture.saved < 0 || dup2(capture.scratch, STDERR_FILENO) < 0) {
    // Undoes whatever part succeeded, so the caller gets a capture with both members at -1 that
    // can still be ended as usual.
    EndStandardErrorCapture(capture);
  }
#endif
  return capture;
}

std::string EndStandardErrorCapture(StandardErrorCapture& capture) {
  std::string text;
  std::fflush(stderr);
  // Standard error is put back before the text is read. Each member becomes -1 once closed, so
  // ending the capture again returns "" and closes nothing.
  if (capture.saved >= 0) {
    dup2(capture.saved, STDERR_FILENO);
    close(capture.saved);
    capture.saved = -1;
  }
  if (capture.scratch >= 0) {
    char buffer[1024];
    ssize_t got = 0;
    // The writes through descriptor 2 moved the place that scratch shares with it, so reading has
    // to go back to the start.
    lseek(capture.scratch, 0, SEEK_SET);
    // Stops once 4096 bytes are gathered: after four full blocks of 1024 a fifth may be read but
    // is not added.
    while ((got = read(capture.scratch, buffer, sizeof buffer)) > 0 && text.size() < 4096) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    close(capture.scratch);
    capture.scratch = -1;
  }
  return text;
}

bool DataBesideProgram() { return false; }

std::tm UtcOf(std::time_t unixSeconds) {
  std::tm utc{};
  gmtime_r(&unixSeconds, &utc);
  return utc;
}

std::optional<std::string> XdgUserFolder(UserFiles kind) {
  const bool data = kind == UserFiles::Data;
  // Only absolute paths count, as the XDG rules say.
  const char* folder = std::getenv(data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME");
  // A relative value is passed over as if unset, and HOME decides. The variable names the folder
  // itself, so no ".config/" or ".local/share/" is added.
  if (folder != nullptr && folder[0] == '/') return WithSlash(folder);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    // With HOME as "/home/player", data goes to "/home/player/.local/share/" and settings to
    // "/home/player/.config/".
    return WithSlash(home) + (data ? ".local/share/" : ".config/");
  }
  return std::string();
}

std::optional<std::string> SystemKnownFolder(KnownFolder) { return std::nullopt; }

}  // namespace base
