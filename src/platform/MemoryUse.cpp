/*
 * Sums glibc's own allocator counters.
 */
#include "platform/MemoryUse.h"

#include <malloc.h>

std::size_t HeapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // uordblks omits separately mmapped blocks; hblkhd counts those.
    return info.uordblks + info.hblkhd;
}
