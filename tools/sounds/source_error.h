// A mistake in a sound source or a score; the message names the file and line.
#pragma once

#include <stdexcept>

namespace sounds {

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace sounds
