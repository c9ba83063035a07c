#include "backend/VersionApi.h"

#include "backend/API.h"
#include "backend/HttpClient.h"
#include "backend/JsonSerializationOption.h"

namespace game {

platform::Task<std::shared_ptr<VersionResponse>> VersionApi::GetVersion() {
  // The strategy and the client live on this operation's frame, as long as the request they serve.
  JsonSerializationOption serializationOption;
  HttpClient client(serializationOption);
  co_return co_await client.Get<VersionResponse>(API::Url("version"));
}

}  // namespace game
