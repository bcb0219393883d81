#include "platform/core/heap_pages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace platform {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)

namespace {
uintptr_t gHugeFrom = 0, gHugeTo = 0;  // the stretch asked for, while it lasts
}  // namespace

bool reserveHeapInHugePages(size_t bytes) {
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  // Each growth of the main heap now asks the kernel for `bytes` more than it needs, and a
  // shrink keeps that much: the stretch stays the heap's.
  if (mallopt(M_TOP_PAD, int(bytes)) != 1) return false;
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Below the allocator's mapping threshold, so these come from the main heap and, once its
  // free top is used up, grow it.
  constexpr size_t kStep = 64 * 1024;
  void* taken[64] = {};
  int n = 0;
  while (n < 64 && reinterpret_cast<uintptr_t>(sbrk(0)) == before) taken[n++] = std::malloc(kStep);
  for (int i = 0; i < n; ++i) std::free(taken[i]);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1), to = end & ~(kHuge - 1);
  if (to <= from || madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return false;
  gHugeFrom = from;
  gHugeTo = to;
  return true;
}

void endHeapInHugePages() {
  if (gHugeTo <= gHugeFrom) return;
  (void)madvise(reinterpret_cast<void*>(gHugeFrom), gHugeTo - gHugeFrom, MADV_NOHUGEPAGE);
  gHugeFrom = gHugeTo = 0;
  constexpr int kDefaultTopPad = 128 * 1024;
  (void)mallopt(M_TOP_PAD, kDefaultTopPad);
  (void)malloc_trim(0);
}

#else

bool reserveHeapInHugePages(size_t) { return false; }
void endHeapInHugePages() {}

#endif

#if defined(__GLIBC__)

void returnFreeHeapPages() { (void)malloc_trim(0); }

#else

void returnFreeHeapPages() {}

#endif

}  // namespace platform
