/*
 * Splits an address into the parts WebAddress holds, using a libcurl URL handle that lives only
 * for the call. libcurl judges the form; the limits to http and https and to a non-empty host are
 * checked here.
 */
#include "platform/http/WebAddress.h"

#include <memory>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/Log.h"

namespace platform {

namespace {

struct UrlHandleFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// One part of the parsed address; "" when the address has none.
std::string part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  // A part the address lacks is reported as an error code, which becomes "" here. Otherwise the
  // text is allocated by libcurl and must go back through curl_free.
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

}  // namespace

WebAddress parseWebAddress(std::string_view url) {
  const std::string text(url);
  // c_str() ends at the first zero byte, so the parser would judge a shorter address than the one
  // given.
  if (text.find('\0') != std::string::npos) throw std::invalid_argument("A web address holds a zero byte");
  std::unique_ptr<CURLU, UrlHandleFree> parsed(curl_url());
  if (!parsed) throw std::runtime_error("Out of memory while reading a web address");
  // Without a scheme-guessing flag the parser insists on an absolute address.
  const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0);
  if (rc != CURLUE_OK)
    throw std::invalid_argument(fmt::format("{} is not a web address: {}", quotedText(text), curl_url_strerror(rc)));

  WebAddress out;
  out.scheme = part(parsed.get(), CURLUPART_SCHEME);
  if (out.scheme != "http" && out.scheme != "https")
    throw std::invalid_argument(fmt::format("{} is not a web address: it must start with https:// or http://", quotedText(text)));
  out.host = part(parsed.get(), CURLUPART_HOST);
  if (out.host.empty()) throw std::invalid_argument(fmt::format("{} is not a web address: it names no host", quotedText(text)));
  out.port = part(parsed.get(), CURLUPART_PORT);
  // Either one is enough: a user name without a password counts.
  out.hasUserInfo = !part(parsed.get(), CURLUPART_USER).empty() || !part(parsed.get(), CURLUPART_PASSWORD).empty();
  return out;
}

}  // namespace platform
