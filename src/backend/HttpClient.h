#pragma once
#include <exception>
#include <memory>
#include <string>

#include "backend/ISerializationOption.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/http/Http.h"

namespace game {

// The game's client for its backend: each call is an asynchronous operation on the game thread that
// looks once per frame tick whether its answer is in. The client and its strategy must outlive the
// operations it starts (keep them on the awaiting coroutine's frame, as VersionApi does).
class HttpClient {
 public:
  // Uses the current engine's HTTP client and log.
  explicit HttpClient(ISerializationOption& serializationOption);
  HttpClient(ISerializationOption& serializationOption, platform::Http& http, platform::Log& log)
      : serializationOption_(serializationOption), http_(http), log_(log) {}

  // GETs `url` and reads the answer into a TResultType; null when nothing readable came back. An
  // answer with an error status is logged ("Failed: ...") and still read, since the backend explains
  // its errors in the body.
  template <ResponseRecord TResultType>
  platform::Task<std::shared_ptr<TResultType>> Get(std::string url);

 private:
  ISerializationOption& serializationOption_;
  platform::Http& http_;
  platform::Log& log_;
};

template <ResponseRecord TResultType>
platform::Task<std::shared_ptr<TResultType>> HttpClient::Get(std::string url) {
  std::unique_ptr<platform::HttpRequest> request;
  std::shared_ptr<TResultType> result;
  try {
    request = http_.get(url);
    request->setHeader("Content-Type", serializationOption_.ContentType());
    request->send();
    while (!request->done()) co_await platform::NextFrame{};
    if (request->result() != platform::HttpResult::Success) log_.error("Failed: " + platform::shownText(request->error(), 1000));
    result = serializationOption_.template Deserialize<TResultType>(request->body());
  } catch (const std::exception& e) {
    log_.error("Get failed: " + platform::shownText(e.what(), 1000));
    result = nullptr;
  } catch (...) {
    log_.error("Get failed: an unknown error");
    result = nullptr;
  }
  // The request goes here whatever happened (and with the frame if the owner is destroyed mid-flight).
  request.reset();
  co_return result;
}

}  // namespace game
