#pragma once
#include <cstdint>

// Command parameter: a signed integer as wide as a pointer.
typedef std::intptr_t gui_param;
