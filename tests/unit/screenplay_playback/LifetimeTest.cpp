#include <gtest/gtest.h>

#include "TestEngine.h"
#include "screenplay/GuiDemoRunner.h"

// A runner declared after its engine on the stack goes first; the engine
// must not call it afterwards. The other order must not touch the engine.
TEST(RunnerLifetime, EitherTheRunnerOrTheEngineMayGoFirst)
{
    auto* engine = new TestEngine();
    auto* runner = new GuiDemoRunner(engine);
    engine->setDemoRunner(runner);
    delete runner;
    EXPECT_EQ(engine->demoRunner(), nullptr);
    delete engine;

    engine = new TestEngine();
    runner = new GuiDemoRunner(engine);
    engine->setDemoRunner(runner);
    delete engine;
    delete runner;

    // Never attached (a screenplay that did not load): the engine may go first too.
    engine = new TestEngine();
    runner = new GuiDemoRunner(engine);
    delete engine;
    delete runner;
}

TEST(RunnerLifetime, TestExitCodeSaysWhetherTheRunFinished)
{
    TestEngine engine;
    GuiDemoRunner runner(&engine);
    EXPECT_EQ(runner.testExitCode(), 0);  // nothing played
    EXPECT_FALSE(runner.playTest("/nonexistent/screenplay.demo"));
    EXPECT_EQ(engine.demoRunner(), nullptr);
}
