// Catalog memory on reload: a program that adds the same 400 KB catalog a
// thousand times keeps the resident size it had after the first time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "MoBuilder.h"
#include "kestrim/catalog.h"

namespace {

// Takes the figure from Linux's /proc text, and stays at 0 if the file can't be opened or has no
// VmRSS line.
long residentKb()
{
    long kb = 0;
    if (FILE* f = fopen("/proc/self/status", "r")) {
        char line[256];
        // Lines with another label fail at the literal text and leave kb untouched; the blank in
        // the format also matches a tab.
        while (fgets(line, sizeof line, f))
            if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
                break;
        fclose(f);
    }
    return kb;
}

std::vector<unsigned char> largeCatalog()
{
    MoBuilder b;
    // The number in each message keeps all 4000 keys distinct.
    for (int i = 0; i < 4000; ++i)
        b.add("message number " + std::to_string(i) + " of the program's interface",
              "Meldung Nummer " + std::to_string(i) + " der Oberfläche des Programms");
    return b.build();
}

void BM_ReloadSameCatalog(benchmark::State& state)
{
    const std::vector<unsigned char> image = largeCatalog();
    ksTrSetLanguage("de");
    for (auto _ : state) {
        ksTrAddMoData("bench", "de", image.data(), image.size());
        const long afterOne = residentKb();
        // Starts at 1 because the add before the baseline counts as the first, so 999 more make a
        // thousand.
        for (int i = 1; i < 1000; ++i)
            ksTrAddMoData("bench", "de", image.data(), image.size());
        const long afterThousand = residentKb();
        state.counters["image_kb"] = double(image.size()) / 1024;
        state.counters["rss_after_1_kb"] = double(afterOne);
        state.counters["rss_after_1000_kb"] = double(afterThousand);
        // From 20000 kB to 21000 kB gives 5.
        state.counters["growth_pct"] = 100.0 * double(afterThousand - afterOne) / double(afterOne);
    }
}
// A second iteration would take its baseline after a thousand adds and hide their growth.
BENCHMARK(BM_ReloadSameCatalog)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
