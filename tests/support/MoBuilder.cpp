/*
 * Lays out a GNU MO catalog image from the collected entries, writing each number through putWord
 * so that one flag decides the byte order.
 */
#include "MoBuilder.h"

MoBuilder& MoBuilder::add(std::string id, std::string translation)
{
    entries.emplace_back(std::move(id), std::move(translation));
    return *this;
}

MoBuilder& MoBuilder::header(std::string text)
{
    return add("", std::move(text));
}

void MoBuilder::putWord(std::vector<unsigned char>& image, uint32_t offset, uint32_t value) const
{
    // Growing on demand lets build start from an empty vector.
    if (image.size() < offset + 4)
        image.resize(offset + 4);
    for (int i = 0; i < 4; ++i) {
        // 0x01020304 becomes 04 03 02 01 little-endian and 01 02 03 04 big-endian.
        int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        image[offset + i] = static_cast<unsigned char>(value >> shift);
    }
}

std::vector<unsigned char> MoBuilder::build() const
{
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t idTable = 28;
    // A table entry takes 8 bytes, length then offset: with two entries this table starts at 44
    // and the strings at 60.
    const uint32_t trTable = idTable + 8 * n;
    std::vector<unsigned char> image;
    putWord(image, 0, 0x950412de);
    putWord(image, 4, revision);
    putWord(image, 8, n);
    putWord(image, 12, idTable);
    putWord(image, 16, trTable);
    putWord(image, 20, 0);
    putWord(image, 24, trTable + 8 * n);
    // Both tables need their full size before the first string, whose offset is taken from the
    // image's end.
    image.resize(trTable + 8 * n);
    auto appendString = [&](uint32_t table, uint32_t i, const std::string& s) {
        putWord(image, table + 8 * i, static_cast<uint32_t>(s.size()));
        putWord(image, table + 8 * i + 4, static_cast<uint32_t>(image.size()));
        image.insert(image.end(), s.begin(), s.end());
        image.push_back(0);
    };
    for (uint32_t i = 0; i < n; ++i)
        appendString(idTable, i, entries[i].first);
    for (uint32_t i = 0; i < n; ++i)
        appendString(trTable, i, entries[i].second);
    return image;
}
