/*
 * Decodes UTF-8 one step at a time; counting and index conversion walk with the same decoder, so
 * they agree on positions even in malformed text.
 */
#include "text/GuiUtf8.h"

static bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Reads bytes[1] to bytes[count], so callers test `remaining` first.
static bool continuationsFollow(const unsigned char* bytes, int count)
{
    for (int i = 1; i <= count; ++i)
        if (!isContinuation(bytes[i]))
            return false;
    return true;
}

int read_utf8_char(const unsigned char* bytes, size_t remaining, GuiCodepoint* codepoint)
{
    GuiCodepoint cp = GUI_REPLACEMENT_CHAR;
    int used = 0;
    if (remaining > 0) {
        const unsigned char b = bytes[0];
        // Stands for a bad lead byte or a cut-off sequence: E2 82 at the end takes two steps, one
        // per byte.
        used = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && remaining >= 2 && continuationsFollow(bytes, 1)) {
            // C3 A4 gives (0x03 << 6) | 0x24 = 0xE4.
            cp = ((GuiCodepoint)(b & 0x1F) << 6) | (bytes[1] & 0x3F);
            used = 2;
        } else if ((b & 0xF0) == 0xE0 && remaining >= 3 && continuationsFollow(bytes, 2)) {
            cp = ((GuiCodepoint)(b & 0x0F) << 12) | ((GuiCodepoint)(bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
            used = 3;
        } else if ((b & 0xF8) == 0xF0 && remaining >= 4 && continuationsFollow(bytes, 3)) {
            cp = ((GuiCodepoint)(b & 0x07) << 18) | ((GuiCodepoint)(bytes[1] & 0x3F) << 12) |
                 ((GuiCodepoint)(bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
            used = 4;
        }
    }
    if (codepoint)
        *codepoint = cp;
    return used;
}

size_t countCodepoints(const char* data, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    size_t count = 0;
    size_t pos = 0;
    while (pos < length) {
        // Advances at least one byte while pos < length, so the loop ends, and never passes the
        // end.
        pos += (size_t)read_utf8_char(p + pos, length - pos, nullptr);
        ++count;
    }
    return count;
}

size_t utf8_char_index_to_byte_offset(const std::string& text, long n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t pos = 0;
    // Zero or negative n gives offset 0.
    for (long i = 0; i < n && pos < text.size(); ++i)
        pos += (size_t)read_utf8_char(p + pos, text.size() - pos, nullptr);
    return pos;
}
