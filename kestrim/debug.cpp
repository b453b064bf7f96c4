#include "kestrim/debug.h"

#include <cstdarg>
#include <ctime>
#include <sys/time.h>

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

void _ksDebugTS()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    time_t seconds = tv.tv_sec;
    struct tm local;
    localtime_r(&seconds, &local);
    FILE* out = debugStream();
    fprintf(out, "%d.%02d.%02d %02d:%02d:%02d.", local.tm_year + 1900, local.tm_mon + 1,
            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    fprintf(out, "%03ld", static_cast<long>(tv.tv_usec / 1000));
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
