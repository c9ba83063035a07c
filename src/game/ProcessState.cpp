/*
 * Resets the registered process-wide values through one call to the platform.
 */
#include "game/ProcessState.h"

#include "platform/ProcessWide.h"

namespace game {

void resetProcessState() { platform::ProcessWide::resetAll(); }

}  // namespace game
