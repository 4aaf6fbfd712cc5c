// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pixels of a surface live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rw {

// Blocks from this size on are given whole 2 MB pages where the system has
// them. The landscape (2400 x 800, 7.7 MB) is read 360 rows at a time every
// frame, each row on a page of its own: in 4 KB pages every frame's view
// copy meets hundreds of address translations and prefetches that stop at
// every page edge.
constexpr size_t kLargePageBlock = size_t{2} << 20;

inline void* AllocatePixelBytes(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kLargePageBlock) {
    // Anonymous memory is zero and untouched until drawn on, as calloc's
    // is. Mapped one page larger, then trimmed to 2 MB boundaries.
    const size_t size = (bytes + kLargePageBlock - 1) & ~(kLargePageBlock - 1);
    void* raw = mmap(nullptr, size + kLargePageBlock, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kLargePageBlock - 1) & ~(kLargePageBlock - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + size + kLargePageBlock;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    void* p = reinterpret_cast<void*>(aligned);
    madvise(p, size, MADV_HUGEPAGE);  // a hint: without it the block works in small pages
    return p;
  }
#endif
  return std::calloc(bytes, 1);
}

inline void FreePixelBytes(void* p, size_t bytes) {
  if (!p) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kLargePageBlock) {
    munmap(p, (bytes + kLargePageBlock - 1) & ~(kLargePageBlock - 1));
    return;
  }
#endif
  (void)bytes;
  std::free(p);
}

// Pixel storage whose memory is already zero: a new surface is black without
// a pixel written, and the large ones the window makes at start-up cost
// nothing until they are drawn on.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* p = AllocatePixelBytes(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) { FreePixelBytes(p, n * sizeof(T)); }
  // A value-initialised element keeps the zero.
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
