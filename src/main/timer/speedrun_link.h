// The link to a speedrun timer's server that [speedrun] livesplit names:
// the timer's lines (main/timer/timer_events.h) go out through it, in the
// background, while the game plays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/frame_loop.h"
#include "kit/net/line_link.h"
#include "main/timer/timer_feed.h"

namespace sr {

class SpeedrunLink final : private TimerOutlet {
 public:
  // Null when address is empty (the link is off) or no HOST:PORT. Passes
  // every pass on to next, when there is one. log receives the link's lines
  // about going down and coming back.
  static std::unique_ptr<SpeedrunLink> Open(const std::string& address, PassObserver* next,
                                            std::function<void(const std::string&)> log);

  SpeedrunLink(kit::LineLinkOptions options, PassObserver* next);

  // For the loop: follows the game and passes on to next.
  PassObserver& observer() { return feed_; }
  const kit::LineLink& link() const { return link_; }

 private:
  void Send(std::string_view line, bool replaceable) override { link_.Send(line, replaceable); }
  std::uint64_t Connection() const override { return link_.Connections(); }

  kit::LineLink link_;
  TimerFeed feed_;
};

}  // namespace sr
