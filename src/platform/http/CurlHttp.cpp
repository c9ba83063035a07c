/*
 * Runs GET requests over libcurl's multi interface without blocking the caller. get() parses the
 * address and makes a request, send() adds its easy handle to the shared multi handle, and poll()
 * moves the transfers on and hands each finished one to its request's complete(). That either
 * restarts the same easy handle on a redirect's target or frees it and reports the outcome through
 * finish(). libcurl holds a pointer to the request while it is in flight, so the request must not
 * move.
 */
#include "platform/http/CurlHttp.h"

#include <mutex>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/http/WebAddress.h"

namespace platform {

namespace {

constexpr long kConnectTimeoutMs = 10'000;
constexpr long kTotalTimeoutMs = 30'000;
constexpr long kMaxRedirects = 5;
// 16 << 20 is 16777216 bytes; complete() shifts it back by 20 to print 16 MiB.
constexpr std::size_t kMaxBodyBytes = 16u << 20;

void initCurlOnce() {
  static std::once_flag once;
  // When the setup throws, call_once leaves the flag unset, so the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not be set up");
  });
}

// The multi handle, shared by the client and its requests so that either may go first.
class Multi {
 public:
  Multi() : handle_(curl_multi_init()) {
    if (!handle_) throw std::runtime_error("libcurl could not make a multi handle");
  }
  // Runs when the client and its last request have let go. A request's destructor releases its
  // easy handle before its share of the Multi goes, so none is still attached here.
  ~Multi() { curl_multi_cleanup(handle_); }
  Multi(const Multi&) = delete;
  Multi& operator=(const Multi&) = delete;
  CURLM* handle() const { return handle_; }

 private:
  CURLM* handle_;
};

// Whatever is not listed, such as a timeout, a failed name lookup or a bad certificate, counts as
// a connection error. CURLE_WRITE_ERROR is what onBody() causes by refusing data.
HttpResult classify(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_HTTP_RETURNED_ERROR:
      return HttpResult::ProtocolError;
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY:
      return HttpResult::DataProcessingError;
    default:
      return HttpResult::ConnectionError;
  }
}

std::string trimmed(std::string s) {
  const auto end = s.find_last_not_of(" \t\r\n");
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::shared_ptr<Multi> multi, std::string url, std::string scheme)
      : HttpRequest(std::move(url)), multi_(std::move(multi)), scheme_(std::move(scheme)) {}
  ~CurlRequest() override { release(); }

  // A throw part way leaves the handle and header list in their members, where release() frees
  // them at destruction.
  void send() override {
    markSent();
    easy_ = curl_easy_init();
    if (!easy_) throw std::runtime_error("libcurl could not make a request handle");
    for (const auto& [name, value] : headers()) {
      // curl sends "Name;" as a header with an empty value; "Name:" would remove the header.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      // On failure curl_slist_append returns null and leaves the old list alone, so headerList_ is
      // overwritten only after the check and stays freeable.
      curl_slist* grown = curl_slist_append(headerList_, line.c_str());
      if (!grown) throw std::runtime_error("Out of memory while preparing a request");
      headerList_ = grown;
    }
    configure();
    check(curl_multi_add_handle(multi_->handle(), easy_));
    inMulti_ = true;
  }

  // The transfer ended with `code`: follow a redirect the game's rule allows, or take in what arrived
  // and free the handle.
  void complete(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // libcurl gives the target as an absolute address. A 3xx answer without one is no redirect to
    // follow and ends as a Success with its status and body.
    if (code == CURLE_OK && status >= 300 && status < 400 &&
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
      const std::string refusal = follow(location);
      // The request is in flight again on the new address, so it stays unfinished until a later
      // complete().
      if (refusal.empty()) return;
      release();
      finish(HttpResult::ProtocolError, refusal, status, {});
      return;
    }
    HttpResult result = HttpResult::Success;
    std::string error;
    if (code != CURLE_OK) {
      result = classify(code);
      if (bodyTooLarge_) error = fmt::format("The answer is larger than {} MiB", kMaxBodyBytes >> 20);
      else error = errorBuffer_[0] ? trimmed(errorBuffer_) : curl_easy_strerror(code);
    } else if (status >= 400) {
      result = HttpResult::ProtocolError;
      error = statusLine_.empty() ? fmt::format("HTTP status {}", status) : statusLine_;
    }
    release();
    finish(result, std::move(error), status, std::move(received_));
  }

 private:
  // Sends the request on to `url`, when the redirect is one the game may follow (redirectRefusal).
  // Returns why not otherwise.
  std::string follow(const std::string& url) {
    // Counted before the check: the fifth redirect is still followed, the sixth is refused.
    if (++redirects_ > kMaxRedirects) return fmt::format("More than {} redirects", kMaxRedirects);
    WebAddress next;
    try {
      next = parseWebAddress(url);
    } catch (const std::exception& e) {
      return std::string("Redirected to an unusable address: ") + e.what();
    }
    if (std::string refusal = redirectRefusal(scheme_, next); !refusal.empty()) return refusal;
    // Once on https, the rest of the way must stay there.
    scheme_ = next.scheme;
    // A finished easy handle stays in the multi handle until removed, and only adding it anew
    // starts another transfer. If that fails, inMulti_ is already false and release() just frees
    // the handle.
    curl_multi_remove_handle(multi_->handle(), easy_);
    inMulti_ = false;
    // The redirect's own body must go, or the next answer would be appended to it.
    received_.clear();
    statusLine_.clear();
    errorBuffer_[0] = '\0';
    try {
      set(CURLOPT_URL, url.c_str());
      check(curl_multi_add_handle(multi_->handle(), easy_));
    } catch (const std::exception& e) {
      return e.what();
    }
    inMulti_ = true;
    return {};
  }

  // libcurl keeps only pointers to the header list, errorBuffer_ and this request, so all must
  // outlive the transfer. CURLOPT_PRIVATE is how poll() finds its way back from a handle to its
  // request.
  void configure() {
    set(CURLOPT_URL, url().c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_HTTPHEADER, headerList_);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by hand (follow()), each checked like the first address.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a game
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_WRITEFUNCTION, &CurlRequest::onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &CurlRequest::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
  }

  // curl_easy_setopt is variadic and converts nothing, so V must be exactly the type the option
  // reads: long for plain numbers, hence 0L and 1L, and curl_off_t for the size limit.
  template <class V>
  void set(CURLoption option, V value) {
    const CURLcode rc = curl_easy_setopt(easy_, option, value);
    if (rc != CURLE_OK) throw std::runtime_error(fmt::format("libcurl refused a request setting: {}", curl_easy_strerror(rc)));
  }
  static void check(CURLMcode rc) {
    if (rc != CURLM_OK) throw std::runtime_error(fmt::format("libcurl could not start the request: {}", curl_multi_strerror(rc)));
  }

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<CurlRequest*>(self);
    const std::size_t bytes = size * count;
    // Counts what really arrives, since a server need not announce a size. Exactly 16 MiB passes,
    // one byte more does not.
    if (r.received_.size() + bytes > kMaxBodyBytes) {
      r.bodyTooLarge_ = true;
      return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    r.received_.append(data, bytes);
    return bytes;
  }

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<CurlRequest*>(self);
    const std::size_t bytes = size * count;
    // libcurl passes one header line at a time with no terminating zero, so the length has to come
    // from `bytes`.
    const std::string_view line(data, bytes);
    // Each answer (one per redirect) starts with its status line; the last one counts.
    if (line.starts_with("HTTP/")) r.statusLine_ = trimmed(std::string(line));
    return bytes;
  }

  // Can be called again at no harm, as complete() and then the destructor do. The handle leaves
  // the multi handle before it is freed, and the header list goes last because the handle points
  // to it.
  void release() {
    if (easy_) {
      if (inMulti_) curl_multi_remove_handle(multi_->handle(), easy_);
      curl_easy_cleanup(easy_);
      easy_ = nullptr;
      inMulti_ = false;
    }
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
  }

  std::shared_ptr<Multi> multi_;
  std::string scheme_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  bool inMulti_ = false;
  bool bodyTooLarge_ = false;
  long redirects_ = 0;
  std::string received_;
  std::string statusLine_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

class CurlHttp final : public Http {
 public:
  // The global setup has to come before curl_multi_init, so multi_ is made in the body.
  CurlHttp() { initCurlOnce(); multi_ = std::make_shared<Multi>(); }

  std::unique_ptr<HttpRequest> get(std::string url) override {
    const WebAddress address = parseWebAddress(url);
    return std::make_unique<CurlRequest>(multi_, std::move(url), address.scheme);
  }

  void poll() override {
    int running = 0;
    // Errors of the multi handle as a whole leave each transfer to report its own outcome below.
    curl_multi_perform(multi_->handle(), &running);
    int left = 0;
    // A redirect followed in complete() adds its handle back during this loop; its transfer moves
    // on at the next poll().
    while (CURLMsg* message = curl_multi_info_read(multi_->handle(), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      char* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      auto* request = reinterpret_cast<CurlRequest*>(owner);
      // The message's fields belong to the handle, which complete() frees.
      const CURLcode code = message->data.result;
      if (request) request->complete(code);
    }
  }

 private:
  std::shared_ptr<Multi> multi_;
};

}  // namespace

std::unique_ptr<Http> makeCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace platform
