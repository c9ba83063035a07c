#pragma once
#include <memory>

#include "platform/Recycler.h"

namespace platform {

// Shared by an object (or component) and every handle to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// A new token, in memory of the recycler: a copy of a template makes one for each of its objects and
// components.
inline std::shared_ptr<LifeToken> newLifeToken() { return std::allocate_shared<LifeToken>(Recycling<LifeToken>{}); }

// A reference to a scene object or component that reads absent once its target is destroyed
// (also when the target's scene was unloaded). Everything outside the owner holds these, never raw
// pointers that could dangle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}

  template <class U>
  Handle(const Handle<U>& other) : target_(other.rawTarget()), token_(other.token()) {}

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // True when the handle was set to something at some point, even if that is gone now.
  bool wasSet() const { return token_ != nullptr; }
  void reset() { target_ = nullptr; token_.reset(); }

  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  // For conversions between handle types; not for general use.
  T* rawTarget() const { return target_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

template <class To, class From>
Handle<To> handleCast(const Handle<From>& h) {
  To* p = dynamic_cast<To*>(h.get());
  return p ? Handle<To>(p, h.token()) : Handle<To>();
}

}  // namespace platform
