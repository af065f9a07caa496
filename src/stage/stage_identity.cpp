/*
 * Feeds the canonical play text through the hash byte by byte, then prints it zero-padded, so
 * equal texts give equal strings.
 */
#include "stage/stage_identity.h"

#include <cstdio>

#include "stage/stage_file.h"

namespace sr {

std::uint64_t StageHash(const Stage& stage) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : StagePlayText(stage)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

std::string StageHashText(const Stage& stage) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(StageHash(stage)));
  return text;
}

}  // namespace sr
