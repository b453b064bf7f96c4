/*
 * Builds the demo's main window for each test, takes it down again and reads the event log back
 * for assertions.
 */
#include "DemoWindowFixture.h"

#include "text/GuiTextCtrl.h"

void DemoWindowTest::SetUp()
{
    // Comes before the demo because its constructor sets SDL_VIDEODRIVER, which SDL reads when its
    // video starts.
    driver = new TestVideoDriver(accelerated);
    useSoftwareRenderer(!accelerated);
    demo = new Demo();
    aw = createDemoMainWindow(demo);
    ASSERT_NE(aw, nullptr);
    MainAppWindow = aw;
    resetDemoGlobals();
    buildDemoMainWindow(demo, aw);
    root = aw->main_window;
}

void DemoWindowTest::TearDown()
{
    delete demo;
    MainAppWindow = nullptr;
    resetDemoGlobals();
    useSoftwareRenderer(true);
    delete driver;
}

std::string DemoWindowTest::logText() const
{
    std::string text;
    if (eventLog)
        eventLog->getValueText(text);
    return text;
}

std::string DemoWindowTest::lastLogLine() const
{
    const std::string text = logText();
    const size_t nl = text.rfind('\n');
    // "a\nb" gives "b"; a text that ends in a newline gives an empty line.
    return nl == std::string::npos ? text : text.substr(nl + 1);
}
