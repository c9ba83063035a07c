#include "progress/RunModeMarks.h"

#include <fmt/format.h>

#include "game/AssistSpeed.h"
#include "game/RunMode.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void RunModeMarks::declare(platform::ComponentDecl<RunModeMarks>& d) {
  d.describe("Marks of the run: `practiceMark` shows only in practice, `assistMark` only while the run is played (or was, "
             "at some moment) below full speed.");
  d.field("practiceMark", &RunModeMarks::practiceMark).doc("Shown only in practice.");
  d.field("assistMark", &RunModeMarks::assistMark).doc("Shown only in a run played below full speed at some moment.");
  d.field("assistText", &RunModeMarks::assistText)
      .doc("Says so: \"ASSIST 70 %\" with the assist speed of the moment, \"ASSIST\" once it is back at 100 %.");
}

void RunModeMarks::refresh() {
  const RunMode& run = RunMode::current();
  if (practiceMark && practiceMark->activeSelf() != run.isPractice()) practiceMark->setActive(run.isPractice());
  if (assistMark && assistMark->activeSelf() != run.assisted()) assistMark->setActive(run.assisted());
  if (assistText && run.assisted() && shownPercent_ != AssistSpeed::percent()) {
    shownPercent_ = AssistSpeed::percent();
    assistText->setText(shownPercent_ < 100 ? fmt::format("ASSIST {} %", shownPercent_) : "ASSIST");
  }
}

}  // namespace game
