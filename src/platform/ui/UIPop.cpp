/*
 * Plays a short swell on a counter's texts and images. start() records what to grow and the normal
 * sizes, and lateUpdate() watches the text, runs the timer and passes one factor to scaleAll().
 * Each factor applies to the recorded sizes, not the current ones, so a pop restarted midway does
 * not pile growth on growth.
 */
#include "platform/ui/UIPop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Visits the object itself first, then its whole subtree, inactive children included if the list
// holds them.
void collect(GameObject& object, auto&& add) {
  add(object);
  for (GameObject* child : object.children()) collect(*child, add);
}

// The entire text must be a number: "12" and "-3" pass, while "", "+5", "1,200" and values too
// large for long long give nullopt.
std::optional<long long> wholeNumber(const std::string& text) {
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

void UIPop::declare(ComponentDecl<UIPop>& d) {
  d.describe(
      "Makes a counter pop: when the UIText `watch` changes to a larger number (or a text that is not a number "
      "changes at all), every text and image under this object grows by `growth` and eases back over `duration`.");
  d.field("watch", &UIPop::watch).required().doc("The text whose changes make the counter pop.");
  d.field("growth", &UIPop::growth).doc("How much bigger the counter gets at the peak, as a fraction of its size.");
  d.field("duration", &UIPop::duration).doc("Seconds of game time the pop lasts.");
}

void UIPop::start() {
  collect(gameObject(), [this](GameObject& o) {
    if (auto* text = o.getComponent<UIText>()) grown_.push_back({text->handleAs<UIText>(), {}, 0, 0, {}});
    if (o.getComponent<UIImage>())
      if (auto* rect = o.getComponent<RectTransform>())
        grown_.push_back({{}, rect->handleAs<RectTransform>(), rect->width(), rect->height(), rect->anchoredPosition});
  });
  // Taking the current text as the starting point keeps the first frame from popping.
  if (watch) last_ = watch->text();
}

// As numbers "9" to "10" counts up, though as text "10" sorts lower. If either side is not a
// number, any difference counts.
bool UIPop::countsUp(const std::string& from, const std::string& to) const {
  const auto a = wholeNumber(from), b = wholeNumber(to);
  return a && b ? *b > *a : from != to;
}

void UIPop::lateUpdate() {
  if (watch && watch->text() != last_) {
    if (countsUp(last_, watch->text())) elapsed_ = 0;
    // Updated on a fall as well: from 10 to 8 nothing pops, but from 8 to 9 it does.
    last_ = watch->text();
  }
  if (elapsed_ < 0) return;
  elapsed_ += engine().clock().deltaTime();
  const float t = duration > 0 ? elapsed_ / duration : 1;
  // Goes to rest but still runs on to scaleAll with a shape of 0, which restores the exact sizes.
  if (t >= 1) elapsed_ = -1;
  // Up quickly, then eased back down.
  constexpr float kRise = 0.3f;
  // Reaches 1 at t = 0.3; at t = 0.65 half the fall is left, squared to 0.25, so a growth of 0.3
  // gives a factor of 1.075.
  const float shape = t >= 1     ? 0
                      : t < kRise ? std::sin(t / kRise * kPi / 2)
                                  : std::pow(1 - (t - kRise) / (1 - kRise), 2.0f);
  scaleAll(1 + growth * shape);
}

void UIPop::scaleAll(float factor) {
  for (const Grown& g : grown_) {
    // Text is drawn larger from the letters it has, rather than made again at every size it passes.
    if (UIText* text = g.text.get()) text->zoom = factor;
    if (RectTransform* rect = g.rect.get()) {
      // Grown about its middle, wherever its pivot is.
      const float grewX = g.size * (factor - 1), grewY = g.height * (factor - 1);
      rect->setWidth(g.size + grewX);
      rect->setHeight(g.height + grewY);
      // A width of 100 at factor 1.3 grows by 30; with the pivot at the left edge, x moves back 15
      // so both sides gain the same.
      rect->anchoredPosition = {g.position.x + (rect->pivot.x - 0.5f) * grewX, g.position.y + (rect->pivot.y - 0.5f) * grewY,
                                g.position.z};
    }
  }
}

}  // namespace platform
