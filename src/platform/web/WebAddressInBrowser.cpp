// The browser build reads web addresses with the browser's own URL parser: the one its fetch will use,
// so the rules are checked on the very address that is then requested.
#include <emscripten.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/http/WebAddress.h"

// Writes {"scheme", "host", "port", "userInfo"} as JSON into `out`; "" when `url` is not an absolute
// address. Returns the bytes needed, so a short buffer can be grown.
// clang-format off
EM_JS(int, leapway_parse_web_address, (const char* url, char* out, int size), {
  let parts = "";
  try {
    const u = new URL(UTF8ToString(url));
    parts = JSON.stringify({scheme: u.protocol.replace(/:$/, ""), host: u.hostname, port: u.port,
                            userInfo: u.username !== "" || u.password !== ""});
  } catch (e) {
    parts = "";
  }
  stringToUTF8(parts, out, size);
  return lengthBytesUTF8(parts) + 1;
});
// clang-format on

namespace platform {

WebAddress parseWebAddress(std::string_view url) {
  const std::string text(url);
  if (text.find('\0') != std::string::npos) throw std::invalid_argument("A web address holds a zero byte");
  std::string buffer(text.size() * 3 + 128, '\0');
  const int needed = leapway_parse_web_address(text.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  if (needed > static_cast<int>(buffer.size())) {
    buffer.assign(static_cast<std::size_t>(needed), '\0');
    leapway_parse_web_address(text.c_str(), buffer.data(), needed);
  }
  buffer.resize(buffer.find('\0'));
  if (buffer.empty()) throw std::invalid_argument(fmt::format("\"{}\" is not a web address", text));
  const auto parts = nlohmann::json::parse(buffer);
  WebAddress out;
  out.scheme = parts.at("scheme").get<std::string>();
  if (out.scheme != "http" && out.scheme != "https")
    throw std::invalid_argument(fmt::format("\"{}\" is not a web address: it must start with https:// or http://", text));
  out.host = parts.at("host").get<std::string>();
  if (out.host.empty()) throw std::invalid_argument(fmt::format("\"{}\" is not a web address: it names no host", text));
  out.port = parts.at("port").get<std::string>();
  out.hasUserInfo = parts.at("userInfo").get<bool>();
  return out;
}

}  // namespace platform
