// Any bytes given to the catalog reader are refused or accepted as a whole,
// never a crash or an out-of-bounds read. Nothing is registered, so memory
// stays flat however long it runs (fuzz_mo_register covers registering).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kestrim/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so any read past it is caught.
    unsigned char* image = static_cast<unsigned char*>(malloc(size ? size : 1));
    if (size)
        memcpy(image, data, size);
    const bool first = ksTrCheckMoData(image, size);
    const bool again = ksTrCheckMoData(image, size);
    free(image);
    if (first != again)
        abort();
    return 0;
}
