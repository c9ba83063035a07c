#pragma once
// Content files that fields can name besides scenes and templates: sound recipes and skeletons.
#include "platform/animation/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/FieldCodec.h"

namespace platform {

template <>
struct AssetTraits<audio::AudioClip> {
  static constexpr AssetKind kind = AssetKind::Sound;
  static std::string nameOf(const audio::AudioClip& clip) { return clip.name(); }
};

template <>
struct AssetTraits<animation::SkeletonData> {
  static constexpr AssetKind kind = AssetKind::Skeleton;
  static std::string nameOf(const animation::SkeletonData& skeleton) { return skeleton.name; }
};

using ClipRef = std::shared_ptr<const audio::AudioClip>;
using SkeletonRef = std::shared_ptr<const animation::SkeletonData>;

}  // namespace platform
