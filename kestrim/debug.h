#pragma once
// Debug lines of the utility library: filtered by level bits, time-stamped,
// written to one process-wide stream (standard output unless set).
#include <cstdio>
#include <ctime>

extern int kestrim_debug_filter;   // bit mask of enabled levels, 143 at start
extern FILE* kestrim_debug_out;    // null means standard output (taken on first write)

int ksSetDebugFilter(int filter);
int ksSetDebugOut(FILE* out);

// Level prefix ("error: ", "warn: ", "info: " for 1, 2, 4; none otherwise),
// the formatted text, then a flush.
void _ksDebug(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
// Local date and time as "Y.MM.DD hh:mm:ss." followed by three millisecond digits.
void _ksDebugTS();
// The local date and time now and the milliseconds of the current second;
// false when the local time is unknown (out is then all zero).
bool ksLocalTimeNow(struct tm& out, int& millis);
// Appends "name: value" to a fixed file (kept for old callers).
void ksWriteDebugValue(const char* name, int value);

enum { KS_LEVEL_ERROR = 1, KS_LEVEL_WARN = 2, KS_LEVEL_INFO = 4 };

// One whole debug line: time stamp, " file:line: function ", prefix, message.
#define KS_DEBUG_LINE(level, ...)                                            \
    do {                                                                     \
        if (kestrim_debug_filter & (level)) {                                \
            _ksDebugTS();                                                    \
            _ksDebug(-1, " %s:%d: %s ", __FILE__, __LINE__, __func__);       \
            _ksDebug((level), __VA_ARGS__);                                  \
            _ksDebug(-1, "\n");                                              \
        }                                                                    \
    } while (0)

#define KS_ERROR(...) KS_DEBUG_LINE(KS_LEVEL_ERROR, __VA_ARGS__)
#define KS_WARN(...) KS_DEBUG_LINE(KS_LEVEL_WARN, __VA_ARGS__)
#define KS_INFO(...) KS_DEBUG_LINE(KS_LEVEL_INFO, __VA_ARGS__)
