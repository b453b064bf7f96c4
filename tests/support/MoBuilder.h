#pragma once
// Builds GNU MO catalog images in memory for catalog tests, in either byte
// order, and patches single words of them to craft damaged images.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MoBuilder {
    std::vector<std::pair<std::string, std::string>> entries; // id, translation
    bool bigEndian = false;
    uint32_t revision = 0;

    MoBuilder& add(std::string id, std::string translation);
    // A header entry (empty id) with the given text.
    MoBuilder& header(std::string text);
    // Magic, revision, count, id table at 28, translation table after it,
    // no hash table, then the strings, each followed by a NUL.
    std::vector<unsigned char> build() const;

    // Word offsets inside a built image.
    static uint32_t idEntryOffset(uint32_t i) { return 28 + 8 * i; }
    uint32_t translationEntryOffset(uint32_t i) const
    {
        return 28 + 8 * static_cast<uint32_t>(entries.size()) + 8 * i;
    }
    void putWord(std::vector<unsigned char>& image, uint32_t offset, uint32_t value) const;
};
