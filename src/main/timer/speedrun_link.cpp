/*
 * Opens the link only for an address that parses as host and port. feed_ turns passes into lines
 * and hands them back through this object's Send to link_.
 */
#include "main/timer/speedrun_link.h"

#include <optional>

#include "base/host_port.h"
#include "base/threads.h"

namespace sr {

std::unique_ptr<SpeedrunLink> SpeedrunLink::Open(const std::string& address, PassObserver* next,
                                                 std::function<void(const std::string&)> log) {
  const std::optional<base::HostPort> server = base::ParseHostPort(address);
  if (!server) return nullptr;
  if constexpr (!base::kThreadsAvailable) {
    log("the speedrun timer link cannot run in a browser page; the game goes on without it");
    return nullptr;
  }
  kit::LineLinkOptions options;
  options.host = server->host;
  options.port = server->port;
  options.log = std::move(log);
  return std::make_unique<SpeedrunLink>(std::move(options), next);
}

SpeedrunLink::SpeedrunLink(kit::LineLinkOptions options, PassObserver* next)
    : link_(std::move(options)), feed_(*this, next) {}

}  // namespace sr
