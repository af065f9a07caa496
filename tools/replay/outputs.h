// Every place a run writes to, examined and opened before the first pass and
// put in place together after the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/system.h"
#include "tools/replay/output_file.h"

namespace replay {

struct OutputRequest {
  std::string option;  // as messages name it, before the path: "--trace ", "--shot 5:"
  std::string path;
};

class Outputs {
 public:
  // Refuses (exit status 2) an output that is the script itself, and two
  // outputs that are one file by name, link or inode: one would overwrite
  // the other. Outputs that reach one stream (standard output named as - and
  // as /dev/stdout, say) share a writer, so that their lines stay in order.
  // A path that cannot be written fails with exit status 1. Returns 0 when
  // every output is open.
  int Open(const base::PathInfo& script, const std::vector<OutputRequest>& requests,
           std::string& error);

  // The writer of requests[i].
  OutputFile* Sink(std::size_t i) const { return sinks_[i]; }

  // Finishes every output and, when all of them are whole, puts the files
  // in place; the messages of what failed are added to errors.
  bool Commit(std::vector<std::string>& errors);
  // Leaves every file that is not in place yet as it was before the run,
  // and gives streams what is left for them.
  void Abandon(std::vector<std::string>& errors);

 private:
  std::vector<std::unique_ptr<OutputFile>> files_;
  std::vector<OutputFile*> sinks_;  // by request
};

}  // namespace replay
