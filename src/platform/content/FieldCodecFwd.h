#pragma once

namespace platform {
// How one kind of field is read, checked and traced; see FieldCodec.h.
template <class T, class Enable = void>
struct FieldCodec;
}  // namespace platform
