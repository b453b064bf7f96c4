/*
 * Checks which debug lines are written, how they look and where they go. The fixture points the
 * global output stream at a temporary file, the tests set a filter and log, and written() reads
 * the file back. Filter and stream are process-wide, so they are saved in SetUp and put back in
 * TearDown.
 */
#include "kestrim/debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

// Sends debug lines to a temporary file and restores filter and stream.
class DebugLines : public testing::Test {
protected:
    void SetUp() override
    {
        mSavedFilter = kestrim_debug_filter;
        mSavedOut = kestrim_debug_out;
        mFile = tmpfile();
        ASSERT_NE(mFile, nullptr);
        ksSetDebugOut(mFile);
    }
    void TearDown() override
    {
        ksSetDebugFilter(mSavedFilter);
        // Before the close, so that the global stream does not point to a closed file.
        ksSetDebugOut(mSavedOut);
        fclose(mFile);
    }
    std::string written()
    {
        std::string s;
        // Also needed between writing and reading on the same stream, which the C library requires
        // to be separated by a repositioning or flush.
        rewind(mFile);
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, mFile)) > 0)
            s.append(buf, n);
        return s;
    }

    FILE* mFile = nullptr;
    int mSavedFilter = 0;
    FILE* mSavedOut = nullptr;
};

void logAllLevels()
{
    KS_ERROR("broken %d", 1);
    KS_WARN("odd %s", "thing");
    KS_INFO("note");
}

} // namespace

TEST_F(DebugLines, FilterZeroWritesNothing)
{
    ksSetDebugFilter(0);
    logAllLevels();
    EXPECT_EQ(written(), "");
}

TEST_F(DebugLines, FilterOneWritesOnlyErrors)
{
    ksSetDebugFilter(1);
    logAllLevels();
    std::string out = written();
    EXPECT_NE(out.find("error: broken 1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("warn: "), std::string::npos) << out;
    EXPECT_EQ(out.find("info: "), std::string::npos) << out;
}

TEST_F(DebugLines, DefaultFilterWritesEveryLevel)
{
    // The value found at SetUp, so this holds as long as nothing outside the fixture has changed
    // the filter. 143 is 128 + 8 + 4 + 2 + 1.
    EXPECT_EQ(mSavedFilter, 143);
    ksSetDebugFilter(143);
    logAllLevels();
    std::string out = written();
    EXPECT_NE(out.find("error: broken 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("warn: odd thing\n"), std::string::npos) << out;
    EXPECT_NE(out.find("info: note\n"), std::string::npos) << out;
}

TEST_F(DebugLines, LineFormat)
{
    ksSetDebugFilter(4);
    // The logging call has to stay on the line directly below, or the expected number is wrong.
    int line = __LINE__ + 1;
    KS_INFO("value %d of %s", 42, "x");
    std::string expected = " tests/unit/kestrim/DebugTest.cpp:" + std::to_string(line) +
                           ": TestBody info: value 42 of x\n";
    std::string out = written();
    // The time stamp varies, so it is matched by its shape and cut off before the exact
    // comparison.
    std::regex stamp(R"(^\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, stamp)) << out;
    EXPECT_EQ(out.substr(m.length()), expected);
}

TEST_F(DebugLines, OtherLevelsHaveNoPrefix)
{
    // Called directly, the function adds no time stamp, source position or line break, so both
    // texts run together. The filter is the one the fixture found.
    _ksDebug(-1, "plain %d", 7);
    _ksDebug(8, "|eight");
    EXPECT_EQ(written(), "plain 7|eight");
}

TEST_F(DebugLines, NullStreamFallsBackToStandardOutput)
{
    ksSetDebugOut(nullptr);
    testing::internal::CaptureStdout();
    _ksDebug(1, "to stdout");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "error: to stdout");
    EXPECT_EQ(kestrim_debug_out, stdout);
}
