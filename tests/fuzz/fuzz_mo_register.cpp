// Registering, reloading, resetting and looking up, driven by the input as a
// sequence of operations over a few fixed catalogs. Each answer must match a
// model of the rules: newest catalog first, region falls back to the base
// language, reset forgets the registrations. Reloads share their strings, so
// memory stays flat however long it runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "MoBuilder.h"
#include "kestrim/catalog.h"

namespace {

const char* const kDomain = "fuzz";
const char* const kIds[] = {"OK", "Open", "Save", "Quit"};
const char* const kLanguages[] = {"de", "de_AT"};

// Catalog k translates id i to "k:i" when bit i of k's mask is set.
struct Fixed {
    std::vector<unsigned char> image;
    unsigned mask;
};

const std::vector<Fixed>& fixedCatalogs()
{
    static const std::vector<Fixed> catalogs = [] {
        std::vector<Fixed> out;
        for (unsigned mask : {0x1u, 0x3u, 0x6u, 0xfu, 0x8u, 0x5u}) {
            MoBuilder b;
            for (unsigned i = 0; i < 4; ++i)
                if (mask & (1u << i))
                    b.add(kIds[i], std::to_string(out.size()) + ":" + std::to_string(i));
            out.push_back({b.build(), mask});
        }
        return out;
    }();
    return catalogs;
}

struct Model {
    std::vector<size_t> added[2];  // per language, oldest first
    size_t language = 0;

    std::string expect(unsigned id) const
    {
        for (size_t lang : {language, size_t(0)}) {
            for (auto it = added[lang].rbegin(); it != added[lang].rend(); ++it)
                if (fixedCatalogs()[*it].mask & (1u << id))
                    return std::to_string(*it) + ":" + std::to_string(id);
            if (lang == 0)
                break;
        }
        return kIds[id];
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ksTrReset();
    ksTrSetLanguage("de");
    Model model;
    for (size_t i = 0; i < size && i < 256; ++i) {
        const unsigned op = data[i] >> 6, arg = data[i] & 0x3f;
        if (op == 0) {
            const size_t k = arg % fixedCatalogs().size(), lang = (arg / 8) % 2;
            const auto& image = fixedCatalogs()[k].image;
            if (!ksTrAddMoData(kDomain, kLanguages[lang], image.data(), image.size()))
                abort();
            model.added[lang].push_back(k);
        } else if (op == 1) {
            model.language = arg % 2;
            ksTrSetLanguage(kLanguages[model.language]);
        } else if (op == 2 && arg == 0) {
            ksTrReset();
            ksTrSetLanguage(kLanguages[model.language]);
            model.added[0].clear();
            model.added[1].clear();
        } else {
            const unsigned id = arg % 4;
            if (model.expect(id) != ksTrD(kDomain, kIds[id]))
                abort();
        }
    }
    return 0;
}
