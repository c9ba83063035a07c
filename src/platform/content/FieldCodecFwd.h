#pragma once
#include <string_view>

namespace platform {
// A level builder's note: any JSON object of a scene or template may carry one, and the game ignores it.
inline constexpr std::string_view kCommentKey = "comment";

// How one kind of field is read, checked and traced; see FieldCodec.h.
template <class T, class Enable = void>
struct FieldCodec;
}  // namespace platform
