/*
 * Checks the order in which data files and the default font are looked for, and that the engine
 * starts with a font found that way or throws when there is none. Each test runs inside a
 * temporary directory of its own, so relative paths such as data/fonts/Vera.ttf do not exist until
 * a test creates them. Environment variables and the chosen font file hold for the whole process,
 * so they must be reset before the next test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "core/GuiDataFiles.h"

namespace fs = std::filesystem;

// Runs in an empty working directory, as a program started from elsewhere.
class DataFilesTest : public ::testing::Test {
protected:
    fs::path home;
    fs::path away;

    void SetUp() override
    {
        home = fs::current_path();
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        away = fs::temp_directory_path() / ("tindral-datafiles-" + std::to_string(::getpid()));
        fs::create_directories(away);
        fs::current_path(away);
    }
    void TearDown() override
    {
        GuiSetDefaultFontFile("");
        // Go back before removing the directory, so that the process is not left in one that no
        // longer exists.
        fs::current_path(home);
        fs::remove_all(away);
    }
};

TEST_F(DataFilesTest, CandidatesGoFromWorkingDirectoryToExecutableToInstall)
{
    const auto places = GuiDataFileCandidates("fonts/Vera.ttf");
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0], fs::path("data/fonts/Vera.ttf"));
    // Paths compare element by element without being normalised, so the ".." has to appear here
    // exactly as the search builds it.
    EXPECT_EQ(places[1], GuiExecutableDir() / ".." / "share" / "tindral" / "fonts/Vera.ttf");
    if (places.size() > 2) {
        EXPECT_TRUE(places[2].is_absolute());
    }
}

// TINDRAL_DATA_DIR names a data folder ahead of all others; unset or
// empty it changes nothing.
TEST_F(DataFilesTest, TheDataFolderVariableComesBeforeEveryOtherPlace)
{
    const std::vector<fs::path> usual = GuiDataFileCandidates("fonts/Vera.ttf");
    setenv("TINDRAL_DATA_DIR", "", 1);
    EXPECT_EQ(GuiDataFileCandidates("fonts/Vera.ttf"), usual);
    setenv("TINDRAL_DATA_DIR", away.c_str(), 1);
    // The chosen folder adds one entry in front; the usual places follow unchanged and in the same
    // order.
    std::vector<fs::path> chosen{away / "fonts/Vera.ttf"};
    chosen.insert(chosen.end(), usual.begin(), usual.end());
    EXPECT_EQ(GuiDataFileCandidates("fonts/Vera.ttf"), chosen);
    EXPECT_EQ(GuiDataDirs().front(), away);
    EXPECT_EQ(GuiChosenDataDir(), away);
    fs::create_directories(away / "fonts");
    std::ofstream(away / "fonts/Vera.ttf") << "x";
    // The file now exists in both places, so only the order of the search decides which one is
    // returned, before and after the variable is removed.
    fs::create_directories("data/fonts");
    std::ofstream("data/fonts/Vera.ttf") << "x";
    EXPECT_EQ(GuiFindDataFile("fonts/Vera.ttf"), away / "fonts/Vera.ttf");
    unsetenv("TINDRAL_DATA_DIR");
    EXPECT_EQ(GuiFindDataFile("fonts/Vera.ttf"), fs::path("data/fonts/Vera.ttf"));
}

TEST_F(DataFilesTest, WorkingDirectoryComesFirst)
{
    fs::create_directories("data/fonts");
    std::ofstream("data/fonts/Vera.ttf") << "x";
    EXPECT_EQ(GuiFindDataFile("fonts/Vera.ttf"), fs::path("data/fonts/Vera.ttf"));
    EXPECT_EQ(GuiFindDefaultFont(), "data/fonts/Vera.ttf");
}

TEST_F(DataFilesTest, ElsewhereTheFontIsStillFound)
{
    // The working directory is empty, so the relative candidate fails and the result must be an
    // absolute path.
    const std::string font = GuiFindDefaultFont();
    EXPECT_TRUE(fs::path(font).is_absolute()) << font;
    EXPECT_TRUE(fs::is_regular_file(font)) << font;
    TestEngine engine;
    EXPECT_NE(GuiDefaultFont, nullptr);
    EXPECT_NE(GuiDefaultFace, nullptr);
}

TEST_F(DataFilesTest, AFontOfTheProgramsOwnWins)
{
    const std::string own = GuiFindDefaultFont();
    fs::copy_file(own, away / "own.ttf");
    GuiSetDefaultFontFile((away / "own.ttf").string());
    EXPECT_EQ(GuiFindDefaultFont(), (away / "own.ttf").string());
    TestEngine engine;
    EXPECT_NE(GuiDefaultFont, nullptr);
}

// No font at all: no program could show a word, so the engine does not start.
TEST_F(DataFilesTest, AMissingOwnFontIsNotReplacedSilently)
{
    // A chosen file that is missing must not fall back to an installed font; the error message
    // lists just this path.
    GuiSetDefaultFontFile((away / "missing.ttf").string());
    try {
        TestEngine engine;
        ADD_FAILURE() << "the engine started without a font";
    } catch (const GuiEngine::Error& e) {
        EXPECT_EQ(e.mErrCode, GuiEngine::Error::FONT_NOT_FOUND);
        EXPECT_EQ(e.mMessage, "keine Schrift gefunden (gesucht: " + (away / "missing.ttf").string() + ")");
    }
    EXPECT_EQ(GuiDefaultFont, nullptr);
}

TEST_F(DataFilesTest, TheFontPathVariableNamesThePlacesAndADamagedFontIsPassedOver)
{
    const std::string real = GuiFindDefaultFont();
    std::ofstream("damaged.ttf") << "no font";
    // The double colon makes an empty entry, which is dropped: four fields give three places.
    const std::string listed = (away / "damaged.ttf").string() + "::" + (away / "none.ttf").string() + ":" + real;
    setenv("TINDRAL_FONT_PATH", listed.c_str(), 1);
    const std::vector<std::string> places{(away / "damaged.ttf").string(), (away / "none.ttf").string(), real};
    EXPECT_EQ(GuiDefaultFontCandidates(), places);
    // The search returns the damaged file because it exists; it is the engine's start that passes
    // over it and loads the real font.
    EXPECT_EQ(GuiFindDefaultFont(), (away / "damaged.ttf").string());
    {
        TestEngine engine;
        EXPECT_NE(GuiDefaultFont, nullptr);
    }
    // With the damaged file as the sole entry nothing is left to try, so the start throws.
    setenv("TINDRAL_FONT_PATH", (away / "damaged.ttf").string().c_str(), 1);
    EXPECT_THROW(TestEngine engine, GuiEngine::Error);
    unsetenv("TINDRAL_FONT_PATH");
}
