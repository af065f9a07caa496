// Every call the game and its tools make to the operating system, each made
// once: system_posix.cpp holds Linux's (and the browser's) and
// system_windows.cpp Windows'. Nothing else in base, the settings, the
// records or the tools asks which system it runs on; only the kit's edges
// on SDL and on the sockets keep what is theirs. Everything above builds
// on these: the loops that read and write every byte (descriptor_io.h),
// files replaced whole (file_replacement.h), new files (new_file.h), files
// read safely (readable_file.h, regular_file.h, safe_file.h). Paths are
// UTF-8.
//
// The calls without a why (OpenNew, OpenWithoutWaiting, the ...Once reads
// and writes, MakeBlocking, StatusOf...) fail with -1 or false and errno
// set, for a caller's loop or message; every other call that can fail says
// why in one phrase (e.g. "No space left on device") without the path;
// callers add it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// --- descriptors ---

// Creates path for writing only if nothing is there, not even a link to
// nothing, with the permissions a new file gets (the umask's).
int OpenNew(const std::string& path);
// Opens path (links followed) for reading without ever waiting: a named
// pipe with no writer would otherwise hold the caller, and a terminal must
// not become the game's. Not inherited by programs started later.
int OpenWithoutWaiting(const std::string& path);
// Reads from a regular file never wait anyway; the descriptor OpenWithout-
// Waiting gave then behaves as any other for whoever reads it.
bool MakeBlocking(int fd);

// One read or write, as many bytes as it took (0 at the end of a read).
long ReadOnce(int fd, char* buffer, std::size_t size);
long WriteOnce(int fd, std::string_view bytes);
// A read from offset; it leaves the descriptor's own place alone on Linux.
long ReadOnceAt(int fd, std::uint64_t offset, char* buffer, std::size_t size);
// Back to the start of a regular file.
bool Rewind(int fd, std::string& why);

// Forces what was written to disk (and tells NoteFilesWritten, where the
// browser listens).
bool SyncFileToDisk(int fd, std::string& why);
bool CloseFile(int fd, std::string& why);
// For a file read to the end or given up: nothing to lose.
void CloseQuietly(int fd);

// --- names ---

// Renames from over to in one step, replacing what to names.
bool RenameOver(const std::string& from, const std::string& to, std::string& why);
// Renames from to `to` only when nothing is at `to`; taken when something
// was.
bool RenameOntoNothing(const std::string& from, const std::string& to, bool& taken,
                       std::string& why);
// Removes the file at path, if it can; for files the caller made itself.
void RemoveQuietly(const std::string& path);
// Windows renames and removes no file that is open: there a lock on it has
// to go first, a moment before.
bool OpenFilesMayBeRenamedOrRemoved();

// The ending of a temporary file's name, unique among the processes that
// try at once; attempt counts the names already taken.
std::string TemporaryNameEnding(int attempt);
// Gives the new file open as fd the permissions the file at target has, so
// that a replaced file keeps them; nothing to do for a new target.
bool TakePermissionsOf(int fd, const std::string& target, std::string& why);
// Whether the player may write the file at path (true when there is none):
// write access, and for a file of the player's, write permission for its
// owner, which root would write regardless.
bool PlayerMayWrite(const std::string& path);

// Whether path still names the file open as fd, so that a file another
// process removed or renamed meanwhile is let be. True where the system
// cannot tell.
bool NamesOpenFile(int fd, const std::string& path);

// --- locks ---

// An advisory lock on an open file, held for as long as the file stays open.
// The game holds one on each record it is writing, so that another copy of
// the game can tell a record being written from one that a killed session
// left: the system lets go of the lock when the file is closed or its process
// ends, however it ends. Only programs that ask for the lock see it; reading
// and writing the file are not held up.
enum class FileLock {
  Taken,          // this descriptor holds it now
  HeldElsewhere,  // another open file holds it
  NotAvailable,   // the file system has no such locks (why says so)
};
// Tries once, without waiting. A second descriptor of this process that
// opened the file on its own counts as another holder.
FileLock TryLockFile(int fd, std::string& why);
// Whether a folder itself takes a lock (not on Windows).
bool FoldersTakeLocks();
// A folder opened for TryLockFile alone, which leaves nothing in it.
int OpenFolderForLocking(const std::string& folder, std::string& why);

// --- what is at a path ---

struct FileStatus {
  std::filesystem::file_type type = std::filesystem::file_type::unknown;
  std::uint64_t size = 0;
};
// What path is, links followed; false when the system cannot say.
bool StatusOfPath(const std::string& path, FileStatus& status);
// The same for an open descriptor.
bool StatusOfOpen(int fd, FileStatus& status);
// Whether path itself is a symbolic link (never on Windows, whose links a
// plain look at a path does not tell apart).
bool IsLink(const std::string& path);

// What the replay tool needs to know of a path it writes to or reads from.
enum class PathKind {
  Missing,  // nothing there yet
  Regular,  // an ordinary file
  Directory,
  Stream,  // written in place: a device, a pipe, a socket
};
struct PathInfo {
  PathKind kind = PathKind::Missing;
  // Equal for two names of one file: its device and inode where it exists,
  // otherwise its folder with every link resolved, and its name.
  std::string identity;
  bool characterDevice = false;  // a terminal, /dev/null and the like
  // Regular or Missing: the absolute path a replacement is renamed to, with
  // links resolved so that a link keeps pointing at the file it named.
  std::string finalPath;
};
// Looks at path without opening it.
bool Examine(const std::string& path, PathInfo& info, std::string& why);
// The same for what an open descriptor reaches.
bool ExamineDescriptor(int fd, PathInfo& info, std::string& why);
// The open descriptor a name stands for: "-" is standard output, and on
// Linux /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name
// descriptors the shell opened (with >> in append mode, which opening the
// name afresh would lose). -1 for any other name.
int DescriptorNamed(const std::string& path);
// Standard output carries bytes as they are (Windows would turn each line
// break into two bytes).
void MakeStandardOutputBinary();

// Opens what is at path, waiting as long as it takes (a pipe waits for its
// other end) unless a stop signal comes (why = "interrupted"; see
// CatchStopSignals). ToWrite never creates nor truncates: for a device or a
// pipe that exists.
int OpenWaitingToRead(const std::string& path, std::string& why);
int OpenWaitingToWrite(const std::string& path, std::string& why);

// A file that only this process sees, for a library that writes only to
// paths: path names it for that library, and ReadScratch reads back what it
// wrote. name tells the file apart from others (in memory on Linux, a
// file named after it in the temporary folder on Windows).
struct Scratch {
  int fd = -1;
  std::string path;
};
bool CreateScratch(Scratch& scratch, std::string_view name, std::string& why);
bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why);
void DropScratch(Scratch& scratch);

// --- the process ---

// Ctrl-C, SIGTERM and a closed terminal ask the program to stop
// (descriptor_io.h's StopSignal tells which came): the loops that heed it
// end. A second signal ends the program at once. Writing to a closed pipe
// is an error like any other instead of a silent death.
void CatchStopSignals();

// The CPU time the process has used, every thread of it, in seconds.
double ProcessCpuSeconds();

// Standard error goes to nothing until RestoreStandardError(the returned
// descriptor), for libraries that print complaints of their own. -1, and
// nothing changed, where it cannot or need not (Windows' sound drivers
// print nothing).
int SilenceStandardError();
void RestoreStandardError(int saved);

// Standard error sent to a memory file for a while, for a library that
// prints its reasons there (libpng), so that they can go into a message of
// the game's own. Nothing is caught where standard error usually goes
// nowhere (Windows, where the game is a GUI program) or no memory file can
// hold it (a browser's page).
struct StandardErrorCapture {
  int scratch = -1;
  int saved = -1;
};
StandardErrorCapture CaptureStandardError();
// Puts standard error back and returns what was written to it meanwhile
// (its first few KiB); "" once more after that.
std::string EndStandardErrorCapture(StandardErrorCapture& capture);

// Whether an installed program's data lies in the program's own folder
// (Windows), rather than in ../share/ beside the folder of programs.
bool DataBesideProgram();

// The calendar time of unixSeconds in UTC.
std::tm UtcOf(std::time_t unixSeconds);

// Where a player's files go by the system's own rule, ending in '/': the XDG
// folders on Linux ($XDG_CONFIG_HOME or ~/.config/ for settings,
// $XDG_DATA_HOME or ~/.local/share/ for data), "" with no home. nullopt on
// Windows, whose per-user folder SDL names (which base does not use).
enum class UserFiles { Settings, Data };
std::optional<std::string> XdgUserFolder(UserFiles kind);

// The player's documents or downloads folder where the system names it
// (Windows: its known folders, in UTF-8 with '/', "" when it names none);
// nullopt where the XDG user folders tell instead (Linux: user-dirs.dirs,
// which the caller reads).
enum class KnownFolder { Documents, Downloads };
std::optional<std::string> SystemKnownFolder(KnownFolder folder);

}  // namespace base
