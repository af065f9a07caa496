// What the player has done on each stage, from the records folder and from
// this session: rounds started, rounds cleared, and where the last lost
// rounds ended. Nothing of it is written anywhere: the records are read at
// start (record/play_history_reader.h) and this session's rounds are added
// as they end. No rule of the game reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "screens/loss_bar.h"
#include "stage/stage.h"

namespace sr {

// The most losses a stage keeps: the newest.
inline constexpr std::size_t kLossesKept = 100;

struct StageHistory {
  std::uint64_t attempts = 0;  // rounds started (practice left out)
  std::uint64_t clears = 0;    // of them, GAME CLEAR
  // Where the hero's left edge was, in stage pixels, as each lost round
  // ended (practice included), oldest first, at most kLossesKept.
  std::deque<float> losses;

  void AddLoss(float x);
  // Adds what came after this: the later losses go last.
  void Append(const StageHistory& later);
};

// By stage hash (stage/stage_identity.h).
using PlayHistory = std::map<std::string, StageHistory, std::less<>>;

// What one pass did to the round (game/history_follow.h).
struct RoundNews {
  bool started = false;
  bool cleared = false;
  bool lost = false;
  float lostAt = 0.0f;  // the hero's left edge in the losing pass
};

// Adds a pass's news to a stage's history; a practice round's loss counts,
// its start and clear do not.
void AddNews(StageHistory& history, const RoundNews& news, bool practice);

// The records' history and this session's, shared between the thread that
// reads the records and the game's.
class HistoryBook {
 public:
  // The records read: they come before this session's rounds. Any thread.
  void TakeRecords(PlayHistory records);
  // No records will come (no folder, or none to read).
  void NoRecords() { TakeRecords({}); }
  bool RecordsRead() const;

  // This session's pass on the stage with this hash: what it did. The loss
  // bar's picture when it lost the round.
  std::shared_ptr<const LossBarPicture> Note(const std::string& hash, const Stage& stage,
                                             const RoundNews& news, bool practice);

  // Both together, the records' first.
  StageHistory Of(std::string_view hash) const;

 private:
  mutable std::mutex mutex_;
  bool recordsRead_ = false;
  PlayHistory records_;
  PlayHistory session_;
};

}  // namespace sr
