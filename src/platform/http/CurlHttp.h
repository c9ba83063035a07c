#pragma once
#include <memory>

#include "platform/http/Http.h"

namespace platform {

// Http on libcurl's multi interface: one multi handle per client, several requests in flight at
// once, each poll a single non-blocking curl_multi_perform. Certificates and host names are verified;
// redirects are followed only to the scheme the request started with; a request gives up after 10 s
// without a connection or 30 s in all, and refuses an answer larger than 16 MiB.
std::unique_ptr<Http> makeCurlHttp();

}  // namespace platform
