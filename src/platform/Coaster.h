#pragma once

namespace platform {

// A component that leaves the frame ticks while each of them would only add the same time step to
// what it holds (a skeleton's idle loop), and works out what they would have done when it is asked.
// The engine tells it to catch up and tick again when the frame's time step changes.
class Coaster {
 public:
  virtual void stopCoasting() = 0;

 protected:
  ~Coaster() = default;
};

}  // namespace platform
