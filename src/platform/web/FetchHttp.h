#pragma once
#include <memory>

#include "platform/http/Http.h"

namespace platform::web {

// Http through the browser's fetch, for the game in a web page. The same rules as on the desktop:
// only absolute http and https addresses, redirects only to the scheme the request started with, 30 s
// in all and answers up to 16 MiB. The browser adds its own: certificates are always checked, and an
// address on another site answers only if its server allows this page (CORS). A poll never waits: it
// only collects the answers that came in since the last one.
std::unique_ptr<Http> makeFetchHttp();

}  // namespace platform::web
