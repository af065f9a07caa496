// A fresh folder under the system's temporary folder, removed with everything
// in it when the test is done.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // getpid

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "scroll-runner-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A folder of this test process's own under the system's temporary folder,
// made at the first call and removed when the process ends if the tests
// emptied it: two copies of the suite on one machine (two checkouts, two
// builds) never share a test's fixed folder name.
inline std::filesystem::path ProcessTempDir() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      path = std::filesystem::temp_directory_path() /
             ("scroll-runner-tests-" + std::to_string(getpid()));
      std::error_code ignored;
      std::filesystem::create_directories(path, ignored);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);  // only when empty
    }
  };
  static const Folder folder;
  return folder.path;
}

}  // namespace testsupport
