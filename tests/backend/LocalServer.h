#pragma once
// A web server inside the test, on 127.0.0.1 and a free port, for the backend client's tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/Routine.h"
#include "support/TestWorld.h"

namespace testing_support {

// Add routes to `http`, then start(); the server stops when the object goes.
class LocalServer {
 public:
  LocalServer() = default;
  ~LocalServer() {
    http.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  void start() {
    // One request per connection: the game keeps connections open for reuse, which would hold the
    // server's workers (and its stop) for their keep-alive time.
    http.set_keep_alive_max_count(1);
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind a port");
    thread_ = std::thread([this] { http.listen_after_bind(); });
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  httplib::Server http;

 private:
  int port_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: bound by a plain socket, then closed again.
inline int unusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free port for the test");
  ::close(fd);
  return ntohs(address.sin_port);
}

// Starts `task` on the world's engine and keeps its result where the test can read it.
template <class T>
class Outcome {
 public:
  Outcome(TestWorld& world, platform::Task<T> task) : result_(std::make_shared<std::optional<T>>()) {
    world.engine->scheduler().detach(collect(std::move(task), result_), world.engine->lifeToken());
  }
  bool done() const { return result_->has_value(); }
  T& value() const { return **result_; }

 private:
  static platform::Task<bool> collect(platform::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    out->emplace(co_await task);
    co_return true;
  }
  std::shared_ptr<std::optional<T>> result_;
};

// Runs frames until `done` holds (at most `maxFrames`), letting the network's real time pass between
// frames; false if it never held.
inline bool framesUntil(TestWorld& world, const std::function<bool()>& done, int maxFrames = 5000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace testing_support
