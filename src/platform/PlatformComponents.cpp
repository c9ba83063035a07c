#include "platform/PlatformComponents.h"

#include "platform/StateAnimator.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void registerPlatformComponents(ComponentRegistry& registry) { registry.add<StateAnimator>("StateAnimator"); }

}  // namespace platform
