#pragma once

#include <cstddef>

// Bytes of the process's heap handed out and not yet freed, by every part of the process (the graphics driver's
// allocations included). For the figures of benchmark runs.
std::size_t HeapBytesInUse();
