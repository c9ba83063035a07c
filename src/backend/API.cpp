/*
 * Turns a configured host or address into the base on which request URLs are built. BaseUrlFor
 * checks and normalizes, SetBaseUrl keeps the result, and Url appends a path without checking it.
 */
#include "backend/API.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/http/WebAddress.h"

namespace game {

namespace {
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // The last search cannot fail, since a non-blank character was already found.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

// A refusal throws before the assignment, which leaves the old base in place.
void API::SetBaseUrl(std::string_view hostOrUrl) { baseUrl = BaseUrlFor(hostOrUrl); }

std::string API::BaseUrlFor(std::string_view hostOrUrl) {
  const std::string_view given = trimmed(hostOrUrl);
  if (given.empty()) throw std::invalid_argument("The backend address is empty");
  const std::string url = given.find("://") == std::string_view::npos ? "https://" + std::string(given) : std::string(given);
  const platform::WebAddress address = platform::parseWebAddress(url);
  if (address.hasUserInfo)
    throw std::invalid_argument(fmt::format("The backend address {} carries a user name or password; give the host only", platform::quotedText(given)));
  // Plain http would carry the game's requests in the clear: only a server on this machine may use it.
  if (!platform::isAllowedDestination(address))
    throw std::invalid_argument(fmt::format("The backend address {} is not https; plain http is only for a server on this machine", platform::quotedText(given)));
  return address.scheme + "://" + address.host + (address.port.empty() ? "" : ":" + address.port) + "/dev/";
}

std::string API::Url(std::string_view path) { return baseUrl + std::string(path); }

}  // namespace game
