/*
 * Drives a scripted pointer directly, reading back the mouse and touch state it leaves in Input,
 * and then from outside, by running the game on script files and reading its dump, exit code and
 * output. In the direct tests Input::beginFrame() stands between a pointer call and the checks on
 * it, so an expectation describes one input frame. Input and Screen are shared by the whole
 * process, which is why the fixture sets them before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/ScriptPointer.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/RunGame.h"

using namespace platform;

namespace {

class ScriptPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Screen::setResolution(540, 1200); // not the reference shape: positions stretch per axis
    }
    void TearDown() override {
        Input::reset();
        // The size would otherwise stay at 540 x 1200 for whatever test runs next in this process.
        Screen::setResolution(540, 960);
    }
};

TEST_F(ScriptPointerTest, ReferencePixelsStretchToTheWindowAndDriveTheMouse) {
    ScriptPointer pointer;
    // Script positions are in a 1080 x 1920 space: 540 * 540/1080 = 270 across and 960 * 1200/1920
    // = 600 up. The two factors differ (0.5 and 0.625), so swapping the axes would show.
    pointer.move({540, 960});
    Input::beginFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(270, 600, 0)) << "a hover moves the mouse without a press";
    EXPECT_FALSE(Input::getMouseButton(0));

    pointer.press({108, 192});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(54, 120, 0));
    pointer.move({216, 384});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButton(0));
    // The movement is in window pixels too: (216 - 108) * 0.5 = 54 and (384 - 192) * 0.625 = 120.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(54, 120));
    pointer.release();
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(pointer.held());
}

TEST_F(ScriptPointerTest, ADragMovesInAStraightLineAndReleasesAtItsEnd) {
    ScriptPointer pointer;
    // The last two arguments are the length and the start time, so this drag runs from 10.0 to
    // 12.0. advance() takes the current time rather than a step: 11.0 is the halfway point.
    pointer.drag({0, 0}, {1080, 1920}, 2.0, 10.0);
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    pointer.advance(11.0);
    Input::beginFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(270, 600, 0));
    EXPECT_TRUE(Input::getMouseButton(0));
    pointer.advance(12.5); // a late frame still ends exactly at the end point
    Input::beginFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(540, 1200, 0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(pointer.dragging());
    Input::beginFrame(); // the ended touch is gone

    pointer.drag({100, 100}, {200, 100}, 0.0, 20.0); // no time: pressed, moved and released at once
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(pointer.held());
}

TEST(ScriptPointerRunTest, PointerAndResizeCommandsRunAndRejectBadArguments) {
    auto dir = freshDataDir("pointer");
    auto dump = dir / "dump.json";
    // The waits add up to 1 + 0.5 + 0.1 = 1.6 s, which is the lower bound checked on the dumped
    // time below.
    writeScript(dir, "wait 1\nmove 540 960\npress 540 960\nmove 600 900\nrelease\ndrag 100 100 900 100 0.5\n"
                     "resize 1280 720\nwait 0.1\ndump " + dump.string() + "\n");
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(d["screen"]["width"], 1280);
    EXPECT_EQ(d["screen"]["height"], 720);
    EXPECT_GE(d["time"].get<double>(), 1.6) << "the drag's half second was waited for";

    struct Case {
        const char* line;
        const char* message;
    };
    // The bad lines cover missing arguments, text in place of a number, a release without a press,
    // a negative duration and a zero size. Running them one at a time ties the exit code and the
    // message to a single line.
    for (const Case& c : {Case{"press 10", "usage: press X Y"}, Case{"move a b", "not a number: a"},
                          Case{"release", "the pointer is not pressed"},
                          Case{"drag 0 0 10 10 -1", "not a number of seconds"},
                          Case{"resize 0 720", "not a positive number: 0"}, Case{"resize 800", "usage: resize"}}) {
        writeScript(dir, std::string(c.line) + "\n");
        GameRun bad = runGame("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
        EXPECT_NE(bad.exitCode, 0) << c.line;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << c.line << ": " << bad.output;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
