#pragma once
// The HTML named character references (&mdash; …), generated from
// Python's table by tools/gen_html_entities.py.
#include <cstddef>

// The longest name, without '&' and ';' ("CounterClockwiseContourIntegral").
extern const size_t kGuiHtmlLongestEntityName;

// The UTF-8 text of the name (length bytes, without '&' and ';'); null for
// an unknown name.
const char* GuiHtmlNamedEntity(const char* name, size_t length);
