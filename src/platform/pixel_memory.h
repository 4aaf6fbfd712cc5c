// Where the pixels of a surface live.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace rw {

// Pixel storage from calloc, whose memory is already zero: a new surface is
// black without a pixel written, and the large ones the window makes at
// start-up cost nothing until they are drawn on.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  // A value-initialised element keeps calloc's zero.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

}  // namespace rw
