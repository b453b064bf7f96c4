/*
 * Pins down the Base64 encoder and decoder in their memory and stream forms. The memory calls take
 * a null output pointer to mean "count only", and the encode helper uses that to size its buffer
 * before the call that writes. The stream calls print to standard output, so their tests feed a
 * temporary file and capture what comes out. The global kestrim_base64_errcheck decides whether
 * bad input fails or is dropped, and a test that changes it has to put it back because others rely
 * on the checking.
 */
#include "kestrim/base64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the encoder twice, to count and then to write, and checks that both passes agree. The count
// leaves out the terminating NUL, hence the extra byte in the buffer.
std::string encode(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int count = static_cast<int>(bytes.size());
    int length = ksBase64Encode(data, count, nullptr);
    // With '#' as filler, a terminator that was not written shows up in the check below.
    std::string out(static_cast<size_t>(length) + 1, '#');
    int written = ksBase64Encode(data, count, &out[0]);
    EXPECT_EQ(written, length) << "counting and writing disagree";
    EXPECT_EQ(out[static_cast<size_t>(written)], '\0');
    out.resize(static_cast<size_t>(written));
    return out;
}

// Decoded bytes, or "<0>" when the decoder reports failure.
std::string decode(const std::string& text)
{
    // Four characters give at most three bytes, so the text length is ample; the extra byte keeps
    // the buffer non-empty for empty text.
    std::vector<unsigned char> out(text.size() + 1);
    int n = ksBase64Decode(text.c_str(), out.data(), static_cast<int>(out.size()));
    if (n == 0)
        return "<0>";
    // Built from the count, not as a C string, because decoded data may contain NUL bytes.
    return std::string(out.begin(), out.begin() + n);
}

std::string allBytes()
{
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    return s;
}

// Restores the global error checking after a test that switches it off.
struct ErrcheckGuard {
    // Read when the guard is constructed, so the guard must be declared before the flag is
    // changed.
    int saved = kestrim_base64_errcheck;
    ~ErrcheckGuard() { kestrim_base64_errcheck = saved; }
};

FILE* tmpWith(const std::string& content)
{
    FILE* f = tmpfile();
    fwrite(content.data(), 1, content.size(), f);
    rewind(f);
    return f;
}

} // namespace

TEST(Base64, EncodesGroupsWithPadding)
{
    EXPECT_EQ(encode("abc"), "YWJj");
    EXPECT_EQ(encode("ab"), "YWI=");
    EXPECT_EQ(encode("a"), "YQ==");
    EXPECT_EQ(encode(""), "");
    // The explicit length keeps the NUL in the middle, which would otherwise end the string after
    // 0xff.
    EXPECT_EQ(encode(std::string("\xff\x00\x10", 3)), "/wAQ");
}

TEST(Base64, BreaksLinesAfter72Characters)
{
    // 54 bytes are 18 groups of three and give 18 * 4 = 72 characters, one full line with no break
    // after it.
    std::string text54 = encode(std::string(54, 'x'));
    EXPECT_EQ(text54.size(), 72u);
    EXPECT_EQ(text54.find('\n'), std::string::npos);

    // Three more bytes make 76 characters plus a break at index 72, 77 in total.
    std::string text57 = encode(std::string(57, 'x'));
    ASSERT_EQ(text57.size(), 77u);
    EXPECT_EQ(text57.find('\n'), 72u);
    EXPECT_EQ(text57.rfind('\n'), 72u);

    std::string text108 = encode(std::string(108, 'x'));
    EXPECT_EQ(text108.size(), 145u);
    EXPECT_NE(text108.back(), '\n');
}

TEST(Base64, EachEncodingStartsAFreshLine)
{
    // A previous encoding must not shorten the next one's first line.
    std::string first = encode(std::string(57, 'y'));
    std::string again = encode(std::string(57, 'y'));
    EXPECT_EQ(first, again);
    EXPECT_EQ(again.find('\n'), 72u);
}

TEST(Base64, DecodeEdgeCases)
{
    // Space, CR and LF are skipped, while a tab, a byte above 0x7f and the characters - and _ are
    // refused. An incomplete last group fails the whole text even after good groups, and what
    // follows the padding is ignored.
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"YWJj", "abc"},
        {"YQ==", "a"},
        {"YWI=", "ab"},
        {"YW Jj", "abc"},
        {"YW\r\nJj\n", "abc"},
        {"YW\tJj", "<0>"},
        {"YW\x80Jj", "<0>"},
        {"YW-Jj", "<0>"},
        {"YW_Jj", "<0>"},
        {"YWJjZA", "<0>"},
        {"YWJjZ", "<0>"},
        {"", "<0>"},
        {"   \n", "<0>"},
        {"YQ==YWJj", "a"},
        {"YQ==!!", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << "text: \"" << c.text << "\"";
}

TEST(Base64, RoundTripsEveryByteValueAcrossLineBreaks)
{
    std::string bytes = allBytes() + allBytes();
    std::string text = encode(bytes);
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_EQ(decode(text), bytes);
}

TEST(Base64, DecoderNeverWritesBeyondCapacity)
{
    unsigned char out[8];
    for (unsigned char& b : out)
        b = 0xAA;
    EXPECT_EQ(ksBase64Decode("YWJj", out, 3), 3);
    EXPECT_EQ(out[3], 0xAA);

    for (unsigned char& b : out)
        b = 0xAA;
    // The first group fits into 5 bytes but the second would need 6, so the call fails and bytes 3
    // to 7 stay untouched. Bytes 0 to 2 are not checked, as the first group may already have been
    // written.
    EXPECT_EQ(ksBase64Decode("YWJjYWJj", out, 5), 0);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(out[i], 0xAA) << "byte " << i;

    // With a real buffer a capacity of 0 is a limit like any other; counting is chosen by the null
    // pointer.
    EXPECT_EQ(ksBase64Decode("YQ==", out, 0), 0);
    EXPECT_EQ(ksBase64Decode("YWI=", out, 2), 2);
    EXPECT_EQ(ksBase64Decode("YWI=", out, 1), 0);
}

TEST(Base64, CountingModeIgnoresCapacity)
{
    EXPECT_EQ(ksBase64Decode("YWJjYWJj", nullptr, 0), 6);
    EXPECT_EQ(ksBase64Decode("YWI=", nullptr, 0), 2);
    EXPECT_EQ(ksBase64Decode("YW\tJj", nullptr, 0), 0);
    EXPECT_EQ(ksBase64Decode(nullptr, nullptr, 0), 0);
}

TEST(Base64, WithoutErrorCheckBadCharactersAndPartialGroupsAreDropped)
{
    ErrcheckGuard guard;
    kestrim_base64_errcheck = 0;
    // Without the tab and the hyphen the text reads YWJj.
    EXPECT_EQ(decode("YW\tJ-j"), "abc");
    EXPECT_EQ(decode("YWJjZA"), "abc");
}

TEST(Base64, StreamEncoderWritesCrLfLines)
{
    FILE* in = tmpWith(std::string(57, 'x'));
    testing::internal::CaptureStdout();
    ksBase64EncodeStream(in);
    std::string out = testing::internal::GetCapturedStdout();
    fclose(in);
    // 72 characters and CRLF, then the remaining 4 and CRLF, 80 bytes in all. Unlike the memory
    // form, the last line is ended too.
    ASSERT_EQ(out.size(), 72u + 2 + 4 + 2);
    EXPECT_EQ(out.substr(72, 2), "\r\n");
    EXPECT_EQ(out.substr(78), "\r\n");
    EXPECT_EQ(out.substr(0, 72) + out.substr(74, 4), encode(std::string(57, 'x')).erase(72, 1));
}

TEST(Base64, StreamRoundTripAcrossInputBlocks)
{
    std::string bytes = allBytes() + allBytes() + "tail";
    FILE* in = tmpWith(bytes);
    testing::internal::CaptureStdout();
    ksBase64EncodeStream(in);
    std::string text = testing::internal::GetCapturedStdout();
    fclose(in);

    in = tmpWith(text);
    testing::internal::CaptureStdout();
    ksBase64DecodeStream(in);
    std::string back = testing::internal::GetCapturedStdout();
    fclose(in);
    EXPECT_EQ(back, bytes);
}

TEST(Base64, StreamDecoderStopsAfterPadding)
{
    FILE* in = tmpWith("YQ==YWJj\n");
    testing::internal::CaptureStdout();
    ksBase64DecodeStream(in);
    std::string out = testing::internal::GetCapturedStdout();
    fclose(in);
    EXPECT_EQ(out, "a");
}

TEST(Base64DeathTest, StreamDecoderEndsTheProcessOnBadInput)
{
    // This style starts the test program afresh for the child process instead of continuing from a
    // plain fork. The temporary files are opened in the child, and its exit closes them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ksBase64DecodeStream(tmpWith("YW*Jj")), testing::ExitedWithCode(1),
                "Illegal character '\\*' in input file\\.");
    EXPECT_EXIT(ksBase64DecodeStream(tmpWith("YWJjZA\r\n")), testing::ExitedWithCode(1),
                "Input file incomplete\\.");
}
