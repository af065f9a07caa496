/*
 * Splits a text at its last colon and checks both halves by shape alone, without a lookup. The
 * port is judged first, then the host: a leading bracket picks the IPv6 check, anything else the
 * host name check. The first half that fails ends the parse with nullopt.
 */
#include "base/host_port.h"

#include <charconv>

namespace base {
namespace {

constexpr std::size_t kLongestName = 253;
constexpr std::size_t kLongestLabel = 63;

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool HexDigit(char c) { return Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Dot-separated labels of letters, digits and inner hyphens; a numeric IPv4
// address has this shape too.
bool HostName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  for (;;) {
    const std::size_t dot = name.find('.');
    // With no dot left, dot is npos and substr takes the whole rest, so the last label is checked
    // like the others.
    const std::string_view label = name.substr(0, dot);
    if (label.empty() || label.size() > kLongestLabel) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (const char c : label) {
      if (!Letter(c) && !Digit(c) && c != '-') return false;
    }
    if (dot == std::string_view::npos) return true;
    // After a final dot, as in "host.", the rest is empty and the next pass refuses it as an empty
    // label.
    name.remove_prefix(dot + 1);
  }
}

// Hex groups and colons, perhaps ending in a dotted IPv4 address; the system
// judges the rest when it connects.
bool Ipv6Address(std::string_view address) {
  if (address.size() < 2 || address.size() > 45 || address.find(':') == std::string_view::npos) {
    return false;
  }
  for (const char c : address) {
    if (!HexDigit(c) && c != ':' && c != '.') return false;
  }
  return true;
}

std::optional<std::uint16_t> Port(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars skips no blanks and takes no sign here, and stop != end refuses trailing text such
  // as "80x".
  if (error != std::errc() || stop != end || value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<HostPort> ParseHostPort(std::string_view text) {
  // The last colon, because an IPv6 host has its own: "[::1]:16834" splits into "[::1]" and
  // "16834".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint16_t> port = Port(text.substr(colon + 1));
  if (!port) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  if (!host.empty() && host.front() == '[') {
    // This also refuses a lone "[", so size() - 2 below cannot wrap around.
    if (host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
    if (!Ipv6Address(host)) return std::nullopt;
  } else if (!HostName(host)) {
    return std::nullopt;
  }
  return HostPort{std::string(host), *port};
}

}  // namespace base
