#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Engine;

// How a request ended. InProgress until it is done.
enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,      // the server could not be reached or the exchange broke off
  ProtocolError,        // the server answered with an HTTP error status, or not in HTTP
  DataProcessingError,  // the answer arrived but could not be taken in (too large, bad encoding)
};

const char* httpResultName(HttpResult result);

// One HTTP exchange. Headers are set before send(); afterwards the request moves on only while its
// Http is polled, and the game reads done() once per frame. Destroying a request in flight cancels it.
class HttpRequest {
 public:
  using Header = std::pair<std::string, std::string>;

  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  virtual ~HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  // Adds a header, or replaces one of the same name (names compare without case). Throws
  // std::invalid_argument for a name that is not an HTTP token or a value with a line break, so
  // that nothing can smuggle extra lines into the request; std::logic_error once sent.
  void setHeader(std::string_view name, std::string_view value);
  const std::vector<Header>& headers() const { return headers_; }

  // Starts the exchange; throws std::logic_error when sent before, std::runtime_error when the
  // request cannot be started at all.
  virtual void send() = 0;
  bool sent() const { return sent_; }

  bool done() const { return result_ != HttpResult::InProgress; }
  HttpResult result() const { return result_; }
  // Why the request failed ("" on success): the HTTP status line for an error status, otherwise the
  // transport's own text.
  const std::string& error() const { return error_; }
  // The HTTP status of the answer; 0 when none arrived.
  long status() const { return status_; }
  // The answer's body as received, also for error statuses.
  const std::string& body() const { return body_; }

 protected:
  void markSent();
  void finish(HttpResult result, std::string error, long status, std::string body);

 private:
  std::string url_;
  std::vector<Header> headers_;
  bool sent_ = false;
  HttpResult result_ = HttpResult::InProgress;
  std::string error_;
  long status_ = 0;
  std::string body_;
};

// The game's way to the network: it makes requests and moves every request in flight on without
// ever waiting. Everything happens on the game thread.
class Http {
 public:
  virtual ~Http() = default;

  // A GET request for `url`, not yet sent. Throws std::invalid_argument unless `url` is an absolute
  // http or https address.
  virtual std::unique_ptr<HttpRequest> get(std::string url) = 0;
  // Moves every request in flight on as far as it can go without waiting, and completes those whose
  // answer is in.
  virtual void poll() = 0;

  // The engine's HTTP client: made on first use and polled once per frame, after the physics steps
  // and before the frame ticks, so an answer that came in is seen by that frame's waiting operations.
  static Http& of(Engine& engine);
};

}  // namespace platform
