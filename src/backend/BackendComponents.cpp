/*
 * Registers LockScreen under the name by which scene files refer to it.
 */
#include "backend/BackendComponents.h"

#include "backend/LockScreen.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void registerBackendComponents(platform::ComponentRegistry& registry) { registry.add<LockScreen>("LockScreen"); }

}  // namespace game
