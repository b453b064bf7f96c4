#pragma once
// UTF-8 stepping for the text control. Malformed input never stops it:
// every bad byte counts as one U+FFFD and stays in the text.
#include <cstddef>
#include <string>

typedef unsigned long GuiCodepoint;

constexpr GuiCodepoint GUI_REPLACEMENT_CHAR = 0xFFFD;

// Decodes one code point; returns the bytes consumed (0 only when nothing remains).
int read_utf8_char(const unsigned char* bytes, size_t remaining, GuiCodepoint* codepoint);
// Number of code points in the byte range, one step of at least one byte each.
size_t countCodepoints(const char* data, size_t length);
inline size_t countCodepoints(const std::string& text) { return countCodepoints(text.data(), text.size()); }
// Byte offset after walking n code points from the start (the length if there are fewer).
size_t utf8_char_index_to_byte_offset(const std::string& text, long n);
