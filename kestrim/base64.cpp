/*
 * Converts bytes to Base64 text and back, either between memory buffers or from a FILE to standard
 * output. Both forms share the same group coders, which turn three bytes into four characters and
 * the reverse, and both encoders break lines after 72 characters. The buffer functions report
 * failure by returning 0, while the stream functions end the process with status 1. Decoding stops
 * at the first padded group, and kestrim_base64_errcheck decides for both decoders whether foreign
 * characters and an incomplete last group are errors or are skipped.
 */
#include "kestrim/base64.h"

#include <climits>
#include <cstdlib>

int kestrim_base64_errcheck = 1;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A multiple of 4, so a line break never falls inside a group.
const int kLineLength = 72;
const char kStreamEol[] = "\r\n";
const signed char kInvalid = -1;

// Reverse table built once at compile time: no shared state is rewritten
// while decoding, so concurrent decoders do not race.
struct ReverseTable {
    signed char value[256];
    constexpr ReverseTable() : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = kInvalid;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        // Padding counts as a valid character with value 0, so it passes the check for foreign
        // characters; decodeGroup finds it by looking at the characters themselves.
        value[static_cast<unsigned char>('=')] = 0;
    }
};
constexpr ReverseTable kReverse;

// Takes 1 to 3 bytes; missing ones count as zero bits and their characters become '='. The single
// byte 77 splits into 19 and 16, giving "TQ==".
void encodeGroup(const unsigned char* in, int n, char* chars)
{
    unsigned b0 = in[0], b1 = n > 1 ? in[1] : 0, b2 = n > 2 ? in[2] : 0;
    chars[0] = kAlphabet[b0 >> 2];
    chars[1] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    chars[2] = n > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    chars[3] = n > 2 ? kAlphabet[b2 & 63] : '=';
}

// Bytes kept from a group of four characters: 1, 2 or 3.
int decodeGroup(const unsigned char* chars, unsigned char* bytes)
{
    // Expects characters that passed the table check, as kInvalid would spoil the shifts. All
    // three bytes are written even when fewer count: "TQ==" gives 19, 16, 0, 0, so the first byte
    // is 19 * 4 + 1 = 77 and the result is 1.
    int v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = kReverse.value[chars[i]];
    bytes[0] = static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4));
    bytes[1] = static_cast<unsigned char>(((v[1] & 15) << 4) | (v[2] >> 2));
    bytes[2] = static_cast<unsigned char>(((v[2] & 3) << 6) | v[3]);
    if (chars[2] == '=')
        return 1;
    if (chars[3] == '=')
        return 2;
    return 3;
}

bool isPadded(const unsigned char* chars)
{
    return chars[2] == '=' || chars[3] == '=';
}

// Length with line breaks but without the terminating NUL. 54 bytes give 72 characters and no
// break; 55 give 76 plus one break, 77. Computed in long long so that a large count cannot
// overflow before it is compared with INT_MAX.
long long encodedLength(long long count)
{
    long long chars = (count + 2) / 3 * 4;
    return chars > 0 ? chars + (chars - 1) / kLineLength : 0;
}

// Stream input in blocks of 256 bytes.
struct StreamReader {
    FILE* in;
    unsigned char buffer[256];
    size_t fill = 0;
    size_t pos = 0;
    bool atEnd = false;

    explicit StreamReader(FILE* f) : in(f) {}
    // Returns 0 to 255 or EOF; the unsigned buffer keeps byte 255 distinct from EOF.
    int next()
    {
        if (pos >= fill) {
            if (atEnd)
                return EOF;
            fill = fread(buffer, 1, sizeof buffer, in);
            pos = 0;
            // A short block marks the end, so the stream is not read again once the buffer is used
            // up.
            if (fill < sizeof buffer)
                atEnd = true;
            if (fill == 0)
                return EOF;
        }
        return buffer[pos++];
    }
};

void streamPut(int c)
{
    if (putchar(c) == EOF)
        exit(1);
}

void streamPutBytes(const unsigned char* bytes, int n)
{
    if (fwrite(bytes, 1, static_cast<size_t>(n), stdout) != static_cast<size_t>(n))
        exit(1);
}

void streamPutEol()
{
    for (const char* p = kStreamEol; *p; ++p)
        streamPut(*p);
}

} // namespace

// Returns the length without the NUL. With a null `out` it only counts, so a first call can size
// the buffer, which needs one byte more than the result.
int ksBase64Encode(const unsigned char* data, int count, char* out)
{
    if (!data || count <= 0) {
        if (out)
            out[0] = '\0';
        return 0;
    }
    if (encodedLength(count) > INT_MAX)
        return 0;
    int written = 0;
    int linelength = 0;
    auto put = [&](char c) {
        // The break is put in only when another character follows, so the text never ends in a
        // newline. The NUL moves along with each character written.
        if (linelength > kLineLength - 1) {
            if (out) {
                out[written] = '\n';
                out[written + 1] = '\0';
            }
            ++written;
            linelength = 0;
        }
        if (out) {
            out[written] = c;
            out[written + 1] = '\0';
        }
        ++written;
        ++linelength;
    };
    for (int i = 0; i < count; i += 3) {
        char chars[4];
        encodeGroup(data + i, count - i < 3 ? count - i : 3, chars);
        for (char c : chars)
            put(c);
    }
    return written;
}

// Returns the number of bytes, or only counts them if `out` is null, in which case capacity is
// ignored. No NUL is appended.
int ksBase64Decode(const char* text, unsigned char* out, int capacity)
{
    if (!text)
        return 0;
    long long written = 0;
    unsigned char group[4];
    int pending = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned char c = *p;
        if (c == '\n' || c == '\r' || c == ' ')
            continue;
        if (kReverse.value[c] == kInvalid) {
            if (kestrim_base64_errcheck)
                return 0;
            continue;
        }
        group[pending++] = c;
        if (pending < 4)
            continue;
        pending = 0;
        unsigned char bytes[3];
        int n = decodeGroup(group, bytes);
        // Checked before the group is stored, so nothing goes past capacity; earlier groups are
        // already in `out` when this returns 0.
        if (out && written + n > capacity)
            return 0;
        if (written + n > INT_MAX)
            return 0;
        for (int i = 0; i < n; ++i) {
            if (out)
                out[written] = bytes[i];
            ++written;
        }
        if (isPadded(group))
            return static_cast<int>(written);
    }
    // One to three characters are left over without padding: an error when checking is on,
    // otherwise dropped.
    if (pending > 0 && kestrim_base64_errcheck)
        return 0;
    return static_cast<int>(written);
}

void ksBase64EncodeStream(FILE* in)
{
    StreamReader reader(in);
    int linelength = 0;
    auto put = [&](char c) {
        if (linelength > kLineLength - 1) {
            streamPutEol();
            linelength = 0;
        }
        streamPut(c);
        ++linelength;
    };
    for (;;) {
        unsigned char bytes[3];
        int n = 0;
        int c;
        // Fills the group byte by byte, so fewer than three bytes means that the input has ended
        // and this group is the padded last one.
        while (n < 3 && (c = reader.next()) != EOF)
            bytes[n++] = static_cast<unsigned char>(c);
        if (n == 0)
            break;
        char chars[4];
        encodeGroup(bytes, n, chars);
        for (char ch : chars)
            put(ch);
        if (n < 3)
            break;
    }
    // Unlike the buffer form, the output ends in a line break, even for empty input.
    streamPutEol();
    if (fflush(stdout) != 0)
        exit(1);
}

void ksBase64DecodeStream(FILE* in)
{
    StreamReader reader(in);
    unsigned char group[4];
    int pending = 0;
    int c;
    while ((c = reader.next()) != EOF) {
        // Skips all control characters and the space, so tabs are accepted here, whereas
        // ksBase64Decode treats them as foreign.
        if (c < '!')
            continue;
        if (kReverse.value[c] == kInvalid) {
            if (kestrim_base64_errcheck) {
                fprintf(stderr, "Illegal character '%c' in input file.\n", c);
                exit(1);
            }
            continue;
        }
        group[pending++] = static_cast<unsigned char>(c);
        if (pending < 4)
            continue;
        pending = 0;
        unsigned char bytes[3];
        streamPutBytes(bytes, decodeGroup(group, bytes));
        if (isPadded(group))
            break;
    }
    if (pending > 0 && kestrim_base64_errcheck) {
        fprintf(stderr, "Input file incomplete.\n");
        exit(1);
    }
    // Output is buffered, so a failed write may surface only at this flush.
    if (fflush(stdout) != 0)
        exit(1);
}
