#pragma once
// The process's resident set, read from /proc/self/statm, and its peak
// since the last reset (VmHWM of /proc/self/status).
#include <unistd.h>

#include <cstdio>
#include <cstring>

inline long residentBytes()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// From here on the peak is the resident set of now ("5" to clear_refs).
inline void resetPeakResident()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

inline long peakResidentBytes()
{
    long kb = 0;
    char line[256];
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%ld", &kb) == 1)
            break;
    std::fclose(f);
    return kb * 1024;
}
