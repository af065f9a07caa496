/*
 * Checks every requested output before opening the first, so that a refused set opens nothing.
 * Open() then makes one OutputFile per distinct file or stream: files_ owns them, while sinks_
 * points to them, one entry per request in request order. Commit() and Abandon() go over files_,
 * so a shared writer is handled once. Open() needs both lists empty at the start, as it looks up
 * sinks_ by request number.
 */
#include "tools/replay/outputs.h"

#include "base/printable_text.h"

namespace replay {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Examined {
  int descriptor = -1;
  base::PathInfo info;
};

// True for a descriptor even when it leads to a regular file, as after a shell redirection.
bool WrittenInPlace(const Examined& output) {
  return output.descriptor >= 0 || output.info.kind == base::PathKind::Stream;
}

std::string Named(const OutputRequest& request) {
  return request.option + base::Printable(request.path);
}

}  // namespace

int Outputs::Open(const base::PathInfo& script, const std::vector<OutputRequest>& requests,
                  std::string& error) {
  std::vector<Examined> examined(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const OutputRequest& request = requests[i];
    Examined& output = examined[i];
    std::string why;
    output.descriptor = base::DescriptorNamed(request.path);
    const bool known = output.descriptor >= 0
                           ? base::ExamineDescriptor(output.descriptor, output.info, why)
                           : base::Examine(request.path, output.info, why);
    if (known && output.info.kind == base::PathKind::Directory) why = "it is a folder";
    if (!known || !why.empty()) {
      error = "cannot write " + base::Printable(request.path) + ": " + why;
      return kExitFailure;
    }
    // Reading and writing one terminal (or /dev/null) is no conflict.
    if (output.info.identity == script.identity && !output.info.characterDevice) {
      error = Named(request) + ": that is the script being played";
      return kExitUsage;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (examined[j].info.identity != output.info.identity) continue;
      // Two names of one stream may share a writer, but a file replaced by renaming cannot also be
      // written in place: with - redirected to out.txt, a request for out.txt as well is refused.
      if (WrittenInPlace(examined[j]) && WrittenInPlace(output)) continue;
      error = Named(request) + ": the same file as " + Named(requests[j]);
      return kExitUsage;
    }
  }

  for (std::size_t i = 0; i < requests.size(); ++i) {
    OutputFile* shared = nullptr;
    for (std::size_t j = 0; j < i && shared == nullptr; ++j) {
      if (examined[j].info.identity == examined[i].info.identity) shared = sinks_[j];
    }
    if (shared == nullptr) {
      const std::string& path = requests[i].path;
      std::unique_ptr<OutputFile> file = OutputFile::Open(
          path == "-" ? "standard output" : path, examined[i].descriptor, examined[i].info, error);
      if (file == nullptr) return kExitFailure;
      shared = file.get();
      files_.push_back(std::move(file));
    }
    sinks_.push_back(shared);
  }
  return 0;
}

bool Outputs::Commit(std::vector<std::string>& errors) {
  bool whole = true;
  for (const std::unique_ptr<OutputFile>& file : files_) {
    // Finishing goes on after a failure, so that errors gets the message of each file that failed.
    if (!file->Finish()) {
      errors.push_back(file->error());
      whole = false;
    }
  }
  for (const std::unique_ptr<OutputFile>& file : files_) {
    // The first failed rename stops the rest; files renamed before it stay in place.
    if (whole && !file->Commit()) {
      errors.push_back(file->error());
      whole = false;
    }
  }
  return whole;
}

void Outputs::Abandon(std::vector<std::string>& errors) {
  for (const std::unique_ptr<OutputFile>& file : files_) {
    // Read before Abandon(), so that a failure from earlier in the run is not reported a second
    // time.
    const bool failedBefore = file->failed();
    if (!file->Abandon() && !failedBefore) errors.push_back(file->error());
  }
}

}  // namespace replay
