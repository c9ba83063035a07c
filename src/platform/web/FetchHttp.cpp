#include "platform/web/FetchHttp.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <memory>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/http/WebAddress.h"

namespace {

// Covers the whole exchange, redirects and reading the body included, since the page stops the
// timer only when it has an outcome.
constexpr int kTotalTimeoutMs = 30'000;
// 16 << 20 is 16,777,216 bytes; an answer of exactly that size still passes.
constexpr int kMaxBodyBytes = 16 << 20;

}  // namespace

// The page's side: each request is an entry of a map until the game takes its outcome.
// clang-format off
EM_JS(void, leapway_fetch_start, (int id, const char* url, const char* headers, int timeoutMs, int maxBytes), {
  const fetches = Module.leapwayFetches || (Module.leapwayFetches = new Map());
  const entry = {controller: new AbortController(), outcome: null};
  fetches.set(id, entry);
  const timer = setTimeout(() => { entry.timedOut = true; entry.controller.abort(); }, timeoutMs);
  const finish = (outcome) => { clearTimeout(timer); entry.outcome = outcome; };
  fetch(UTF8ToString(url), {headers: JSON.parse(UTF8ToString(headers)), redirect: "follow", credentials: "omit",
                            cache: "no-store", signal: entry.controller.signal})
    .then(async (response) => {
      // The game judges where a redirect led (FetchRequest::poll); the browser gives only the last address.
      const redirectedTo = response.redirected ? response.url : "";
      const body = new Uint8Array(await response.arrayBuffer());
      if (body.length > maxBytes)
        return finish({kind: 3, status: response.status, redirectedTo: redirectedTo,
                       error: "The answer is larger than " + (maxBytes >> 20) + " MiB"});
      const error = response.status >= 400 ? ("HTTP " + response.status + " " + response.statusText).trim() : "";
      finish({kind: response.status >= 400 ? 2 : 1, status: response.status, error: error, body: body, redirectedTo: redirectedTo});
    })
    .catch((e) => finish({kind: 4, status: 0, error: entry.timedOut ? "The request timed out after " + timeoutMs / 1000 + " s"
                                                           : String((e && e.message) || e)}));
});

// 0 while in flight; then 1 success, 2 protocol error, 3 data processing error, 4 connection error.
EM_JS(int, leapway_fetch_kind, (int id), {
  const entry = Module.leapwayFetches && Module.leapwayFetches.get(id);
  return entry && entry.outcome ? entry.outcome.kind : 0;
});

EM_JS(int, leapway_fetch_status, (int id), { return Module.leapwayFetches.get(id).outcome.status; });

// An outcome without a body, such as a timeout or a refused redirect, counts as 0 bytes.
EM_JS(int, leapway_fetch_body_size, (int id), {
  const body = Module.leapwayFetches.get(id).outcome.body;
  return body ? body.length : 0;
});

EM_JS(void, leapway_fetch_copy_body, (int id, char* out), {
  const body = Module.leapwayFetches.get(id).outcome.body;
  if (body) HEAPU8.set(body, out);
});

// The outcome's texts: 0 its error, 1 the address a redirect led to ("" when none).
EM_JS(int, leapway_fetch_text_size, (int id, int which), {
  const outcome = Module.leapwayFetches.get(id).outcome;
  return lengthBytesUTF8((which === 0 ? outcome.error : outcome.redirectedTo) || "") + 1;
});

EM_JS(void, leapway_fetch_copy_text, (int id, int which, char* out, int size), {
  const outcome = Module.leapwayFetches.get(id).outcome;
  stringToUTF8((which === 0 ? outcome.error : outcome.redirectedTo) || "", out, size);
});

// Forgets the request; one still in flight is cancelled.
EM_JS(void, leapway_fetch_forget, (int id), {
  const fetches = Module.leapwayFetches;
  const entry = fetches && fetches.get(id);
  if (!entry) return;
  if (!entry.outcome) entry.controller.abort();
  fetches.delete(id);
});
// clang-format on

namespace platform::web {

namespace {

class FetchRequest;
// The requests of one client that the game still holds, shared with them so either may go first.
using LiveRequests = std::set<FetchRequest*>;

class FetchRequest final : public HttpRequest {
 public:
  FetchRequest(std::string url, std::string scheme, int id, std::shared_ptr<LiveRequests> live)
      : HttpRequest(std::move(url)), scheme_(std::move(scheme)), id_(id), live_(std::move(live)) {
    live_->insert(this);
  }
  ~FetchRequest() override {
    live_->erase(this);
    // Cancels a fetch still in flight; once a poll has taken the outcome the entry is gone and
    // this does nothing.
    if (sent()) leapway_fetch_forget(id_);
  }

  void send() override {
    markSent();
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : this->headers()) headers[name] = value;
    leapway_fetch_start(id_, url().c_str(), headers.dump().c_str(), kTotalTimeoutMs, kMaxBodyBytes);
  }

  // One of the outcome's texts (see leapway_fetch_text_size).
  std::string text(int which) const {
    std::string out(static_cast<std::size_t>(leapway_fetch_text_size(id_, which)), '\0');
    leapway_fetch_copy_text(id_, which, out.data(), static_cast<int>(out.size()));
    out.resize(out.find('\0'));
    return out;
  }

  // Takes the outcome once the page has it.
  void poll() {
    if (!sent() || done()) return;
    const int kind = leapway_fetch_kind(id_);
    if (kind == 0) return;
    std::string body(static_cast<std::size_t>(leapway_fetch_body_size(id_)), '\0');
    if (!body.empty()) leapway_fetch_copy_body(id_, body.data());
    std::string error = text(0);
    const std::string redirectedTo = text(1);
    const long status = leapway_fetch_status(id_);
    leapway_fetch_forget(id_);
    if (!redirectedTo.empty()) {
      // The browser followed the redirects itself: the answer counts only if the last address is one
      // the game would have gone to from the first.
      std::string refusal;
      try {
        refusal = redirectRefusal(scheme_, parseWebAddress(redirectedTo));
      } catch (const std::exception& e) {
        refusal = std::string("Redirected to an unusable address: ") + e.what();
      }
      if (!refusal.empty()) {
        finish(HttpResult::ProtocolError, std::move(refusal), status, {});
        return;
      }
    }
    finish(resultOf(kind), std::move(error), status, std::move(body));
  }

 private:
  static HttpResult resultOf(int kind) {
    switch (kind) {
      case 1: return HttpResult::Success;
      case 2: return HttpResult::ProtocolError;
      case 3: return HttpResult::DataProcessingError;
      default: return HttpResult::ConnectionError;
    }
  }

  // Held without the colon; the page adds it to compare with the address a redirect ended at.
  std::string scheme_;
  int id_;
  std::shared_ptr<LiveRequests> live_;
};

class FetchHttp final : public Http {
 public:
  std::unique_ptr<HttpRequest> get(std::string url) override {
    // Parsed before the address is moved away; a bad one throws here, so no request is made for
    // it.
    const WebAddress address = parseWebAddress(url);
    return std::make_unique<FetchRequest>(std::move(url), address.scheme, nextId_++, live_);
  }

  void poll() override {
    // The set is sorted by pointer, so requests are visited in that order and not in the order
    // they were sent.
    for (FetchRequest* request : LiveRequests(*live_)) request->poll();
  }

 private:
  std::shared_ptr<LiveRequests> live_ = std::make_shared<LiveRequests>();
  int nextId_ = 1;
};

}  // namespace

std::unique_ptr<Http> makeFetchHttp() { return std::make_unique<FetchHttp>(); }

}  // namespace platform::web
