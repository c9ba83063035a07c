/*
 * Looks up the engine's services once, at construction; the client holds references to them
 * afterwards.
 */
#include "backend/HttpClient.h"

#include "platform/Engine.h"

namespace game {

HttpClient::HttpClient(ISerializationOption& serializationOption)
    : HttpClient(serializationOption, platform::Http::of(platform::Engine::current()), platform::Engine::current().log()) {}

}  // namespace game
