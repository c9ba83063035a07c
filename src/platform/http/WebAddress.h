#pragma once
#include <string>
#include <string_view>

namespace platform {

// The parts of an absolute http or https address that the game looks at.
struct WebAddress {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // as the address gives it; an IPv6 host keeps its brackets
  std::string port;    // "" when the address names none
  bool hasUserInfo = false;  // "user:password@" before the host
};

// Splits `url` with libcurl's URL parser. Throws std::invalid_argument naming the address and what is
// wrong with it unless it is an absolute http or https address with a valid host.
WebAddress parseWebAddress(std::string_view url);

// True for a host on this machine: "localhost", an address of 127.0.0.0/8, or ::1.
bool isThisMachine(std::string_view host);

// The one rule for where the game's requests may go, the first address and every redirect alike:
// https anywhere; plain http, which carries everything in the clear, only to this machine.
bool isAllowedDestination(const WebAddress& address);

// Why a request on `fromScheme` that is redirected to `to` stops there, or "" when the redirect is
// followed: `to` must obey the rule above, and a step down from https to plain http is never taken
// (a step up, from http on this machine to https, is).
std::string redirectRefusal(std::string_view fromScheme, const WebAddress& to);

}  // namespace platform
