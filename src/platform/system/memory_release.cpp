#include "platform/system/memory_release.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void returnFreedMemory() {
#ifdef __GLIBC__
    // Pictures of tens of megabytes freed one after the other stay in the heap: glibc serves
    // blocks of that size from its own arena once it has seen them freed.
    malloc_trim(0);
#endif
}
