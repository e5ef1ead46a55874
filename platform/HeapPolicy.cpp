#include "platform/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
    // The largest mapping threshold the library accepts on 64-bit systems,
    // and a trim threshold well above the largest project's working set.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

} // namespace qv
