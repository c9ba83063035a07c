#pragma once
#include <string>
#include <string_view>

#include "platform/ProcessWide.h"

namespace game {

// Where the backend lives. The base is the service's "/dev/" stage on the configured host.
class API {
 public:
  API() = delete;

  // Takes a host ("api.example.com", "localhost:8080": https is assumed) or a full http or https
  // address, whose scheme, host and port are kept and whose path becomes "/dev/". Throws
  // std::invalid_argument (and keeps the old base) for anything else, including an address that
  // carries a user name or password.
  static void SetBaseUrl(std::string_view hostOrUrl);
  // The base SetBaseUrl would set for `hostOrUrl`, with the same refusals, changing nothing.
  static std::string BaseUrlFor(std::string_view hostOrUrl);
  // The base followed by `path`, as they are: Url("version") is ".../dev/version". Empty until set.
  static std::string Url(std::string_view path);

 private:
  static inline std::string baseUrl;
  static inline const platform::ProcessWide processWide{baseUrl};
};

}  // namespace game
