// A network address as the settings file writes it: HOST:PORT, where HOST
// is a host name, a numeric IPv4 address, or an IPv6 address in brackets
// ([::1]:16834), and PORT a whole number from 1 to 65535.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct HostPort {
  std::string host;  // without the brackets of an IPv6 address
  std::uint16_t port = 0;
  bool operator==(const HostPort&) const = default;
};

// The address text stands for, or none when it is no HOST:PORT. Only the
// shape is checked: whether the host exists is found out when connecting.
std::optional<HostPort> ParseHostPort(std::string_view text);

}  // namespace base
