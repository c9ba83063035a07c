#include "checker/ProofAnswer.h"

#include <fmt/format.h>

#include "checker/Leeway.h"

namespace checker {

std::string ProofAnswer::text() const {
  const std::string coinText = fmt::format("coins {}/{}", coins, coinsInLevel);
  switch (outcome) {
    case Outcome::Finished: {
      if (!jumpNeeded) return "finishable, no jump needed, " + coinText;
      // The frames a press may come in: its own, and those it could come earlier and later, each side
      // counted as --check-level counts it (10 at the most, shown as 10+).
      const bool more = earlier >= Leeway::kMostLeeway || later >= Leeway::kMostLeeway;
      return fmt::format("finishable, tightest jump {}{} frames at x {:.2f} ({} earlier, {} later), {}", earlier + later + 1,
                         more ? "+" : "", tightestX, Leeway::sideText(earlier), Leeway::sideText(later), coinText);
    }
    case Outcome::NotFinished:
      return fmt::format("cannot be finished: every attempt ends by x {:.2f} ({}), {}", endX, endCause, coinText);
    case Outcome::Broken: break;
  }
  return "cannot be checked: " + problem;
}

}  // namespace checker
