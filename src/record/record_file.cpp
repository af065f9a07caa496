#include "record/record_file.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/descriptor_io.h"
#include "base/files_written.h"
#include "base/new_file.h"
#include "base/readable_file.h"
#include "base/system.h"
#include "base/utf8_path.h"
#include "settings/settings_file.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr char kKeys[] = ".keys";
// Names tried before giving up: a folder full of one second's records.
constexpr std::size_t kNamesTried = 1000;

std::string Stamp(long long unixSeconds, const char* format) {
  const std::tm utc = base::UtcOf(static_cast<std::time_t>(unixSeconds));
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

bool NameTaken(const std::string& path) {
  return base::LookAtPath(path).exists || base::LookAtPath(path + kPartialEnding).exists;
}

void CloseQuietly(int fd) {
  base::CloseQuietly(fd);  // read or written to the end already, or given up
}

}  // namespace

std::string RecordsFolder() {
  if (const std::optional<std::string> data = base::XdgUserFolder(base::UserFiles::Data)) {
    return data->empty() ? *data : *data + "scroll-runner/records/";
  }
  // A system with no folder for data of its own: beside the settings.
  const std::string folder = settings::SettingsFolder();
  return folder.empty() ? folder : folder + "records/";
}

std::string PlayerStagesFolder() {
  constexpr std::string_view kRecords = "records/";
  std::string folder = RecordsFolder();
  if (!folder.ends_with(kRecords)) return {};
  folder.resize(folder.size() - kRecords.size());
  return folder + "stages/";
}

std::string RecordFileStamp(long long unixSeconds) { return Stamp(unixSeconds, "%Y%m%d-%H%M%S"); }

std::string RecordHeaderStamp(long long unixSeconds) {
  return Stamp(unixSeconds, "%Y-%m-%dT%H:%M:%SZ");
}

RecordNames StampedRecordNames(const std::string& folder, const std::string& stamp) {
  return [folder, stamp](std::size_t n) {
    return folder + stamp + (n <= 1 ? "" : "-" + std::to_string(n)) + kKeys;
  };
}

std::string FreeRecordPath(const RecordNames& names, std::size_t first) {
  std::size_t n = first;
  while (NameTaken(names(n))) ++n;
  return names(n);
}

std::string FreeRecordPath(const std::string& folder, const std::string& stamp) {
  return FreeRecordPath(StampedRecordNames(folder, stamp), 1);
}

RecordFile::~RecordFile() {
  // An unfinished record stays as its .partial; the lock goes with the file.
  if (fd_ >= 0) CloseQuietly(fd_);
}

bool RecordFile::MakeFolder(const std::string& path) {
  std::error_code code;
  const fs::path target = base::PathFromUtf8(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), code);
  if (code) {
    Fail("cannot make the folder " + base::Utf8FromPath(target.parent_path()) + ": " +
         code.message());
  }
  return !code;
}

bool RecordFile::Create(const std::string& path, bool& taken) {
  path_ = path;
  const std::string partial = path + kPartialEnding;
  std::string why;
  taken = false;
  const int fd = base::CreateNewFile(partial, taken, why);
  if (fd < 0) {
    if (!taken) Fail("cannot create " + partial + ": " + why);
    return false;
  }
  // Another start may have opened the new file before its lock was taken: it
  // then holds the lock, or has closed the empty file and removed it. Either
  // way the name is its, and the next one is taken.
  if (base::TryLockFile(fd, why) == base::FileLock::HeldElsewhere ||
      !base::NamesOpenFile(fd, partial)) {
    CloseQuietly(fd);
    taken = true;
    return false;
  }
  fd_ = fd;
  return true;
}

bool RecordFile::OpenNamed(const std::string& path) {
  path_ = path;
  named_ = true;
  if (const base::PathEntry there = base::LookAtPath(path); there.exists && !there.regular) {
    Fail(path + " is " + there.kind + ": a record takes the place of a regular file only");
    return false;
  }
  if (!MakeFolder(path)) return false;
  bool taken = false;
  if (Create(path, taken)) return true;
  if (taken) {
    Fail("cannot create " + path + kPartialEnding +
         ": it exists (a record another game is writing, or one a killed game left)");
  }
  return false;
}

bool RecordFile::OpenFree(const RecordNames& names, std::size_t first) {
  named_ = false;
  if (!MakeFolder(names(first))) return false;
  for (std::size_t n = first; n < first + kNamesTried; ++n) {
    if (NameTaken(names(n))) continue;
    bool taken = false;
    if (Create(names(n), taken)) {
      names_ = names;
      number_ = n;
      return true;
    }
    if (!taken) return false;
  }
  Fail("no free name for a record from " + names(first) + " on");
  return false;
}

bool RecordFile::Append(std::string_view text) {
  if (!open()) return false;
  std::string why;
  if (!base::WriteAll(fd_, text, why)) {
    Fail("cannot write " + path_ + kPartialEnding + ": " + why);
    return false;
  }
  base::NoteFilesWritten();
  return true;
}

bool RecordFile::Rename(const std::string& partial) {
  std::string why;
  if (named_) {
    if (const base::PathEntry there = base::LookAtPath(path_); there.exists && !there.regular) {
      Fail(path_ + " is now " + there.kind + ": the record stays as " + partial);
      return false;
    }
    if (base::RenameOver(partial, path_, why)) return true;
  } else {
    for (std::size_t n = number_; n < number_ + kNamesTried; ++n) {
      const std::string name = names_(n);
      if (n != number_ && base::LookAtPath(name + kPartialEnding).exists) continue;
      bool taken = false;
      if (base::RenameOntoNothing(partial, name, taken, why)) {
        path_ = name;
        return true;
      }
      if (!taken) break;
    }
  }
  Fail("cannot rename " + partial + ": " + why);
  return false;
}

bool RecordFile::Finish() {
  if (!open()) return false;
  const std::string partial = path_ + kPartialEnding;
  std::string why;
  if (!base::SyncFileToDisk(fd_, why)) {
    Fail("cannot write " + partial + ": " + why);
    return false;
  }
  // Another program that put something else in the .partial's place (a
  // link to a player's file, say) gets no record renamed over anything.
  if (const base::PathEntry there = base::LookAtPath(partial);
      !there.regular || !base::NamesOpenFile(fd_, partial)) {
    Fail(partial +
         " was replaced by another program while the session ran; no record is put in its place");
    return false;
  }
  const int fd = fd_;
  if (!base::OpenFilesMayBeRenamedOrRemoved()) {
    // The lock goes a moment before the rename.
    fd_ = -1;
    if (!base::CloseFile(fd, why)) {
      Fail("cannot write " + partial + ": " + why);
      return false;
    }
    return Rename(partial);
  }
  // Renamed while the lock is held, so that no other start sees the .partial
  // unlocked; after the rename no other start looks at it.
  if (!Rename(partial)) return false;
  fd_ = -1;
  if (!base::CloseFile(fd, why)) {
    Fail("cannot close " + path_ + ": " + why);
    return false;
  }
  return true;
}

void RecordFile::Fail(const std::string& what) {
  error_ = what;
  if (fd_ >= 0) CloseQuietly(fd_);
  fd_ = -1;
}

}  // namespace sr
