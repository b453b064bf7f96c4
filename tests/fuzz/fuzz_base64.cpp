// Any text given to the base64 decoder gives a length or 0, never a write
// beyond the buffer; what decodes re-encodes and decodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kestrim/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size); // NUL-terminated copy
    const int counted = ksBase64Decode(text.c_str(), nullptr, 0);

    std::vector<unsigned char> out(size + 1);
    const int decoded = ksBase64Decode(text.c_str(), out.data(), static_cast<int>(out.size()));
    if (decoded != counted || decoded < 0 || static_cast<size_t>(decoded) > out.size())
        abort();

    // One byte too little room must be refused, with nothing written beyond it.
    if (decoded > 0) {
        std::vector<unsigned char> small(static_cast<size_t>(decoded), 0xA5);
        if (ksBase64Decode(text.c_str(), small.data(), decoded - 1) != 0 || small.back() != 0xA5)
            abort();
    }

    if (decoded > 0) {
        const int length = ksBase64Encode(out.data(), decoded, nullptr);
        std::vector<char> encoded(static_cast<size_t>(length) + 1);
        if (ksBase64Encode(out.data(), decoded, encoded.data()) != length || encoded[length] != '\0')
            abort();
        std::vector<unsigned char> again(static_cast<size_t>(decoded));
        if (ksBase64Decode(encoded.data(), again.data(), decoded) != decoded ||
            memcmp(again.data(), out.data(), static_cast<size_t>(decoded)) != 0)
            abort();
    }
    return 0;
}
