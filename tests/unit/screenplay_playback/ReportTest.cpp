// The JUnit report of a run: one case per scene with its time, the failing
// line and message, unreached scenes skipped, and the file written once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ScreenplayFixture.h"
#include "TempPath.h"

using Runner = GuiDemoRunner;
using Report = GuiScreenplayReport;

namespace {

// A file that cannot be opened reads as an empty string, so a report that was not written shows up
// as a failed find in the test rather than as an exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test its own report path. A runner can still write its report while it is being
// deleted, so TearDown removes the file only after the base fixture has finished.
class ReportTest : public ScreenplayTest {
protected:
    std::string path = uniqueTempPath("report.xml");
    void TearDown() override
    {
        ScreenplayTest::TearDown();
        std::remove(path.c_str());
    }
    void playReported(const std::string& text)
    {
        // The path has to be set before the screenplay starts, because the runner writes the
        // report itself when the run ends.
        runner->setReport(path);
        play(text);
        runUntilDone();
    }
};

TEST_F(ReportTest, OneCasePerSceneWithItsTimeAndTheStepsBeforeTheFirstInACaseOfTheirOwn)
{
    playReported("window Test\nscene Eins\nwait 0.5\nscene Zwei\nwait 0.25\nfinish");
    EXPECT_EQ(runner->state(), Runner::Finished);
    const auto& cases = runner->report().cases();
    // "window Test" stands before the first scene, so it opens a case of its own that bears the
    // suite's name. Without such a step there would be two cases.
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].name, "Drehbuch");
    EXPECT_EQ(cases[1].name, "Eins");
    EXPECT_EQ(cases[2].name, "Zwei");
    // Ticks are milliseconds: "wait 0.5" gives 500, with 20 to spare for the turns around it.
    EXPECT_NEAR(cases[1].endTicks - cases[1].startTicks, 500.0, 20.0);
    EXPECT_NEAR(cases[2].endTicks - cases[2].startTicks, 250.0, 20.0);
    const std::string xml = readFile(path);
    EXPECT_NE(xml.find("<testsuite name=\"Drehbuch\" tests=\"3\" failures=\"0\" errors=\"0\" skipped=\"0\""),
              std::string::npos)
        << xml;
    // The number is left open at its end, so 0.500 passes as well as 0.512.
    EXPECT_NE(xml.find("<testcase name=\"Eins\" classname=\"Drehbuch\" time=\"0.5"), std::string::npos) << xml;
}

TEST_F(ReportTest, AFailureNamesItsLineAndStepAndTheLaterScenesAreSkipped)
{
    widget("ok", 10, 10, 60, 30, "0");
    playReported("scene Eins\nexpect ok 0\nscene Zwei\nexpect ok 1\nscene Drei\nfinish");
    EXPECT_EQ(runner->state(), Runner::Failed);
    const auto& cases = runner->report().cases();
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_TRUE(cases[0].failure.empty());
    EXPECT_EQ(cases[1].failure, "Zeile 4: \"ok\" hat \"0\" statt \"1\"");
    EXPECT_EQ(cases[1].detail, "Zeile 4: expect ok 1");
    // The scene is listed although the run never got to it, so the cases come from the whole
    // screenplay and not from what was played.
    EXPECT_FALSE(cases[2].started);
    const std::string xml = readFile(path);
    EXPECT_NE(xml.find("tests=\"3\" failures=\"1\" errors=\"0\" skipped=\"1\""), std::string::npos) << xml;
    // The quotes in the message must arrive as entities, or they would end the attribute early.
    EXPECT_NE(xml.find("<failure message=\"Zeile 4: &quot;ok&quot; hat &quot;0&quot; statt &quot;1&quot;\" "
                       "type=\"Demo-Fehler\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<skipped message=\"nicht erreicht\"/>"), std::string::npos) << xml;
}

TEST_F(ReportTest, AScreenplayWithoutScenesIsOneCase)
{
    playReported("wait 0.1\nfinish");
    ASSERT_EQ(runner->report().cases().size(), 1u);
    EXPECT_NE(readFile(path).find("tests=\"1\" failures=\"0\""), std::string::npos);
}

TEST_F(ReportTest, ARunThatEndsUnfinishedFailsItsCurrentScene)
{
    struct Case {
        const char* how;
        std::string failure;
    };
    // Both rounds write to the same path but expect different messages, so a file left over from
    // the first round cannot satisfy the second.
    for (const Case& c : {Case{"interrupted", "Demo durch Benutzereingabe unterbrochen"},
                          Case{"runner gone", "nicht zu Ende gespielt"}}) {
        delete runner;
        runner = new Runner(engine);
        runner->setReport(path);
        play("scene Eins\nwait 5\nscene Zwei\nfinish");
        // One turn gets the run into the five second wait of the first scene, so it is under way
        // but far from finished.
        turn(now + 10);
        if (std::string(c.how) == "interrupted") {
            const SDL_Event key = makeKey(aw->id, SDL_KEYDOWN, SDLK_a);
            runner->acceptRealEvent(key);
        } else {
            // Deleting the runner is the event under test here: the file must be complete once the
            // destructor returns.
            delete runner;
            runner = nullptr;
        }
        const std::string xml = readFile(path);
        EXPECT_NE(xml.find("failures=\"1\" errors=\"0\" skipped=\"1\""), std::string::npos) << c.how << xml;
        // The match starts at the end of an opening tag, which pins the failure as the first child
        // of its case; the next check places it after the case "Eins".
        EXPECT_NE(xml.find("\">\n      <failure message=\"" + c.failure + "\""), std::string::npos) << c.how << xml;
        EXPECT_LT(xml.find("<testcase name=\"Eins\""), xml.find("<failure")) << c.how << xml;
        if (!runner)
            runner = new Runner(engine);
    }
}

TEST_F(ReportTest, AScreenplayThatDoesNotLoadIsOneFailingCaseNamedAfterTheFile)
{
    const std::string screenplay = uniqueTempPath("bad.demo");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load reads it.
    std::ofstream(screenplay) << "scene Eins\nklick\n";
    runner->setReport(path);
    // There is no play call: load alone has to write the report when it fails.
    EXPECT_FALSE(runner->load(screenplay));
    const std::string xml = readFile(path);
    // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    const std::string name = screenplay.substr(screenplay.rfind('/') + 1);
    EXPECT_NE(xml.find("<testcase name=\"" + name + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("message=\"Zeile 2: unbekannter Befehl klick\""), std::string::npos) << xml;
    std::remove(screenplay.c_str());
}

TEST(ScreenplayReportXml, EscapesMarkupControlBytesAndBrokenUtf8)
{
    EXPECT_EQ(Report::escapeXml("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&apos;");
    // A control byte that XML forbids becomes a question mark, while the line break is kept as a
    // character reference, since a parser would turn a raw one in an attribute into a space.
    EXPECT_EQ(Report::escapeXml(std::string("x\x01y\n", 4)), "x?y&#10;");
    // The byte 0xFF cannot occur in UTF-8; it is replaced by U+FFFD, which is EF BF BD in bytes.
    EXPECT_EQ(Report::escapeXml("\xff"), "\xef\xbf\xbd");
    EXPECT_EQ(Report::escapeXml("Größe"), "Größe");
}

TEST(ScreenplayReportXml, AnUnwritableFileIsLogged)
{
    Report report;
    // A report can be planned and ended without a runner, so the write error is tested on its own;
    // the folder does not exist and the file cannot be created.
    report.plan("x", false, {});
    report.end(0, "");
    EXPECT_FALSE(report.write("/nonexistent-folder/report.xml"));
}

}  // namespace
