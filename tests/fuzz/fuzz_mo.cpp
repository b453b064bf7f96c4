// Any bytes given to the catalog reader are refused or accepted as a whole,
// never a crash or an out-of-bounds read; lookups afterwards stay sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kestrim/catalog.h"

// Accepted catalogs are kept for the life of the process by design, so every
// accepted input would look like a leak and trigger a slow leak scan.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(const_cast<char*>("-detect_leaks=0"));
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Forget the catalogs now and then so lookups stay fast.
    static unsigned runs = 0;
    static size_t largestKept = 0;  // no translation can be longer than its image
    if (runs++ % 256 == 0) {
        ksTrReset();
        ksTrSetLanguage("de_AT");
        largestKept = 0;
    }

    // A copy of exactly the input's size, so any read past it is caught.
    unsigned char* image = static_cast<unsigned char*>(malloc(size ? size : 1));
    if (size)
        memcpy(image, data, size);
    const bool accepted = ksTrAddMoData("fuzz", size % 2 ? "de" : "de_AT", image, size);
    free(image);

    if (accepted) {
        if (size > largestKept)
            largestKept = size;
        // Look up a few ids cut from the input; results must be readable and
        // come from some catalog still registered (an earlier one may answer).
        for (size_t start = 0; start < size && start < 64; start += 16) {
            std::string id(reinterpret_cast<const char*>(data) + start, size - start < 16 ? size - start : 16);
            const char* result = ksTrD("fuzz", id.c_str());
            if (!result || strlen(result) > largestKept)
                abort();
        }
    }
    return 0;
}
