#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/ProcessWide.h"

namespace game {

// Base of the components that exist once per scene (or once per run, for those kept across scene
// loads). The first instance registers itself; a later one created while the first lives removes its
// own whole scene object. "Absent" is a registration whose object has been destroyed: the next
// instance created then registers itself.
template <class T>
class ClassSingleton : public platform::Component {
 public:
  static T* getInstance() { return _instance.get(); }
  static inline platform::Handle<T> _instance;
  static inline const platform::ProcessWide processWide{_instance};

 protected:
  // The creation step is the base's alone; derived classes use their activation and first frame.
  void awake() final {
    (void)processWide;  // named, so that every kind of singleton's list is made
    if (!_instance) {
      _instance = handleAs<T>();
    } else if (_instance.get() != static_cast<T*>(this)) {
      engine().destroy(gameObject());
    }
  }
};

}  // namespace game
