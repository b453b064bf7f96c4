#pragma once
#include <cstdint>

// Command parameter: a signed integer as wide as a pointer.
typedef std::intptr_t gui_param;

// Sums of offsets and wheel amounts are formed in long long and brought back
// into int range, so a huge amount cannot wrap round and go the wrong way.
inline int GuiClampToInt(long long v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v); }
