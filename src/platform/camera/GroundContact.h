#pragma once

namespace platform {

// A follow target that knows whether it stands on something. The follow camera frames the height it
// last stood at instead of every hop of a jump; a target without one counts as always standing.
class GroundContact {
 public:
  virtual ~GroundContact() = default;
  virtual bool standsOnGround() const = 0;
};

}  // namespace platform
