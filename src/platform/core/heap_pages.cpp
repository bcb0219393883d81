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
// The stretch asked to be huge pages, for returnHeapToSmallPages (the process has one heap).
uintptr_t hugeFrom = 0, hugeTo = 0;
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
  if (to <= from) return false;
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return false;
  hugeFrom = from;
  hugeTo = to;
  return true;
}

void returnHeapToSmallPages() {
  if (hugeTo <= hugeFrom) return;
  mallopt(M_TOP_PAD, 128 * 1024);  // the allocator's own default
  (void)madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_NOHUGEPAGE);
  hugeFrom = hugeTo = 0;
  // What start-up freed goes back now, whole huge pages of it split where partly in use.
  (void)malloc_trim(0);
}

#else

bool reserveHeapInHugePages(size_t) { return false; }
void returnHeapToSmallPages() {}

#endif

#if defined(__GLIBC__)

void returnFreeHeapPages() { (void)malloc_trim(0); }

#else

void returnFreeHeapPages() {}

#endif

}  // namespace platform
