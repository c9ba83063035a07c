/*
 * Keeps the practice and assist marks in step with the current run by comparing them with it on
 * enabling and on every update. Widgets are touched only when something differs, so the constant
 * polling costs little. A change in either mark's visibility also lays the pair out again.
 */
#include "progress/RunModeMarks.h"

#include <fmt/format.h>

#include "game/AssistSpeed.h"
#include "game/RunMode.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace game {

void RunModeMarks::declare(platform::ComponentDecl<RunModeMarks>& d) {
  d.describe("Marks of the run: `practiceMark` shows only in practice, `assistMark` only while the run is played (or was, "
             "at some moment) below full speed.");
  d.field("practiceMark", &RunModeMarks::practiceMark).doc("Shown only in practice.");
  d.field("assistMark", &RunModeMarks::assistMark).doc("Shown only in a run played below full speed at some moment.");
  d.field("assistText", &RunModeMarks::assistText)
      .doc("Says so: \"ASSIST 70 %\" with the assist speed of the moment, \"ASSIST\" once it is back at 100 %.");
}

// Both marks side by side in the middle, or the one shown alone there.
void RunModeMarks::placeSideBySide() {
  auto* practice = practiceMark ? practiceMark->getComponent<platform::RectTransform>() : nullptr;
  auto* assist = assistMark ? assistMark->getComponent<platform::RectTransform>() : nullptr;
  if (!practice || !assist) return;
  const bool both = practiceMark->activeSelf() && assistMark->activeSelf();
  constexpr float kGap = 12;
  // Each mark moves by half of the other's width plus the gap, which centres the pair if the
  // pivots are central. With widths 80 and 100 the marks sit at -56 and 46, covering -96 to -16
  // and -4 to 96.
  practice->anchoredPosition.x = both ? -(assist->width() + kGap) / 2 : 0;
  assist->anchoredPosition.x = both ? (practice->width() + kGap) / 2 : 0;
}

void RunModeMarks::refresh() {
  const RunMode& run = RunMode::current();
  bool changed = false;
  if (practiceMark && practiceMark->activeSelf() != run.isPractice()) {
    practiceMark->setActive(run.isPractice());
    changed = true;
  }
  if (assistMark && assistMark->activeSelf() != run.assisted()) {
    assistMark->setActive(run.assisted());
    changed = true;
  }
  if (changed) placeSideBySide();
  // shownPercent_ starts at 0, so the first assisted refresh at a real speed writes the text. An
  // unassisted run leaves the text alone.
  if (assistText && run.assisted() && shownPercent_ != AssistSpeed::percent()) {
    shownPercent_ = AssistSpeed::percent();
    assistText->setText(shownPercent_ < 100 ? fmt::format("ASSIST {} %", shownPercent_) : "ASSIST");
  }
}

}  // namespace game
