// Start-up of a GL driver on the CPU (a software rasteriser and its compiler) allocates tens of
// megabytes in small pieces, and the kernel fills each fresh 4 KiB page of the heap on its first
// touch: on a launch that was a fifth of the time to the first frame. Reserving the heap's next
// stretch up front and asking for it to be backed by huge pages turns those thousands of faults
// into a few. The pages are still only taken as they are touched.
#pragma once
#include <cstddef>

namespace platform {

// Reserves `bytes` at the heap's end for the allocator's main heap and asks the kernel to back
// them with huge pages where it can. True when the request was made; false on a system whose
// allocator or kernel offers no such thing (nothing changes then). Call early, once, from the
// thread that will do the allocating (the main heap serves the first thread).
bool reserveHeapInHugePages(size_t bytes);
// Ends it once the start is over: the stretch goes back to ordinary pages for what comes later,
// the allocator's padding to its default, and free memory to the kernel (huge pages only partly
// used would otherwise stay whole for the rest of the run). Nothing without a reservation.
void endHeapInHugePages();

// Hands the pages of the heap's free stretches back to the system. The allocator keeps them
// otherwise, and a burst of work that freed a lot (a GL program's compile) leaves them resident
// for the rest of the run. Takes a moment (it walks the heap): call it after such bursts only.
void returnFreeHeapPages();

}  // namespace platform
