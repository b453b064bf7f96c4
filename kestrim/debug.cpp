/*
 * Writes debug text to one shared stream and supplies the local time for its stamps. The logging
 * macros test kestrim_debug_filter themselves and then call _ksDebugTS and _ksDebug in turn, so
 * one line is put together from several writes. Neither function filters on its own.
 */
#include "kestrim/debug.h"

#include <chrono>
#include <cstdarg>

int kestrim_debug_filter = 143;
FILE* kestrim_debug_out = nullptr;

int ksSetDebugFilter(int filter)
{
    kestrim_debug_filter = filter;
    return 1;
}

int ksSetDebugOut(FILE* out)
{
    kestrim_debug_out = out;
    return 1;
}

static FILE* debugStream()
{
    if (!kestrim_debug_out)
        kestrim_debug_out = stdout;
    return kestrim_debug_out;
}

void _ksDebug(int level, const char* format, ...)
{
    FILE* out = debugStream();
    switch (level) {
    case 1: fputs("error: ", out); break;
    case 2: fputs("warn: ", out); break;
    case 4: fputs("info: ", out); break;
    default: break;
    }
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fflush(out);
}

bool ksLocalTimeNow(struct tm& out, int& millis)
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // The qualified name is needed: the variable seconds already hides the chrono type here.
    const time_t seconds = (time_t)duration_cast<std::chrono::seconds>(sinceEpoch).count();
    // Taken from the same clock reading as the seconds, so the two agree: 5123 ms since the epoch
    // gives 5 and 123.
    millis = (int)(duration_cast<milliseconds>(sinceEpoch).count() % 1000);
#ifdef _WIN32
    const bool known = localtime_s(&out, &seconds) == 0;
#else
    const bool known = localtime_r(&seconds, &out) != nullptr;
#endif
    if (!known)
        out = tm{};
    return known;
}

void _ksDebugTS()
{
    struct tm local;
    int millis = 0;
    ksLocalTimeNow(local, millis);
    FILE* out = debugStream();
    // With an unknown time the zeroed fields print as 1900.01.00.
    fprintf(out, "%d.%02d.%02d %02d:%02d:%02d.", local.tm_year + 1900, local.tm_mon + 1,
            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    fprintf(out, "%03d", millis);
}

void ksWriteDebugValue(const char* name, int value)
{
#ifdef _WIN32
    const char* path = "c:\\temp\\debug_value.txt";
#else
    const char* path = "/tmp/debug_value.txt";
#endif
    if (FILE* f = fopen(path, "a")) {
        fprintf(f, "%s: %d\n", name, value);
        fclose(f);
    }
}
