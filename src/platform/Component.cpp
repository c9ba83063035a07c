/*
 * Forwards a component's requests to the engine of its object, which keeps the tick lists and
 * routines. They need object_, set on attachment, so a constructor cannot use them;
 * isActiveAndEnabled alone tests for it.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) { engine().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Component::pauseUpdates(bool paused) { engine().setUpdatesPaused(*this, paused); }
void Component::pauseFixedUpdates(bool paused) { engine().setFixedUpdatesPaused(*this, paused); }

}  // namespace platform
