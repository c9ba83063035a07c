// Where the game's requests may go. Kept apart from the address parser, which is libcurl's on the
// desktop and the browser's own in a page, so that both builds share the one rule.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>
#include <string>

#include <fmt/format.h>

#include "platform/http/WebAddress.h"

namespace platform {

bool isThisMachine(std::string_view host) {
  std::string name(host);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "localhost" || name == "localhost.") return true;
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    in6_addr v6{};
    return ::inet_pton(AF_INET6, name.substr(1, name.size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  // Only a complete dotted address counts: "127.example.com" is a name that anyone can point anywhere.
  in_addr v4{};
  return ::inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool isAllowedDestination(const WebAddress& address) {
  return address.scheme == "https" || (address.scheme == "http" && isThisMachine(address.host));
}

std::string redirectRefusal(std::string_view fromScheme, const WebAddress& to) {
  if (fromScheme == "https" && to.scheme != "https")
    return fmt::format("Redirected from https to {}, which the game does not follow", to.scheme);
  if (!isAllowedDestination(to))
    return fmt::format("Redirected to plain http on another machine ({}), which the game does not follow", to.host);
  return {};
}

}  // namespace platform
