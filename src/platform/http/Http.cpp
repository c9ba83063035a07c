/*
 * Holds the transport-independent half of HTTP requests: header checks, the sent flag, the stored
 * outcome, and the client tied to an engine. A transport calls markSent() when it starts and
 * finish() when it ends, and setHeader() works only before the first of these. Http::of picks the
 * transport at compile time, the browser's fetch under Emscripten and libcurl elsewhere.
 */
#include "platform/http/Http.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchHttp.h"
#else
#include "platform/http/CurlHttp.h"
#endif

namespace platform {

const char* httpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::InProgress: return "in progress";
    case HttpResult::Success: return "success";
    case HttpResult::ConnectionError: return "connection error";
    case HttpResult::ProtocolError: return "protocol error";
    case HttpResult::DataProcessingError: return "data processing error";
  }
  // Reached only by a value outside the enum; without a default label the compiler can warn when a
  // new result has no name.
  return "unknown";
}

namespace {

// The characters RFC 9110 allows in a header name.
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Folds ASCII letters only, independent of the locale. Names of different lengths compare unequal
// because both ends are passed.
bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

void HttpRequest::setHeader(std::string_view name, std::string_view value) {
  if (sent_) throw std::logic_error(fmt::format("The header \"{}\" comes too late: the request is already sent", name));
  if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar))
    throw std::invalid_argument(fmt::format("\"{}\" is not a valid HTTP header name", name));
  // The explicit length 3 keeps the zero byte in the search set; a plain literal would end before
  // it.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw std::invalid_argument(fmt::format("The value of the header \"{}\" holds a line break or a zero byte", name));
  for (auto& header : headers_)
    if (sameName(header.first, name)) {
      // Only the value changes: setting "accept" after "Accept" keeps the first spelling and its
      // place in the list.
      header.second = std::string(value);
      return;
    }
  headers_.emplace_back(std::string(name), std::string(value));
}

void HttpRequest::markSent() {
  if (sent_) throw std::logic_error(fmt::format("The request for {} is already sent", url_));
  sent_ = true;
}

// Any result other than InProgress makes done() true, so a transport calls this once the exchange
// is over.
void HttpRequest::finish(HttpResult result, std::string error, long status, std::string body) {
  result_ = result;
  error_ = std::move(error);
  status_ = status;
  body_ = std::move(body);
}

namespace {

// An HTTP client of one engine: the engine polls it before its frame ticks.
struct EngineHttp final : EngineSystem {
#ifdef __EMSCRIPTEN__
  std::unique_ptr<Http> http = web::makeFetchHttp();  // in a web page, the browser's own fetch
#else
  std::unique_ptr<Http> http = makeCurlHttp();
#endif
  void beforeUpdates() override { http->poll(); }
};

}  // namespace

Http& Http::of(Engine& engine) { return *engine.extension<EngineHttp>().http; }

}  // namespace platform
