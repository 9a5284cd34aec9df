/*
 * Parses marked-up strings and compares the resulting runs with a table of expected text, colour,
 * boldness and size. One parameterised test covers the table with markup on, and a plain test
 * covers markup off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

struct Expected {
    std::u32string text;
    glm::vec4 color;
    bool bold;
    float sizeScale;
};

struct Case {
    const char* markup;
    std::vector<Expected> runs;
};

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};

class UiRichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(UiRichTextTest, SplitsTextIntoStyledRuns) {
    const Case& c = GetParam();
    // The base style is white, not bold, size 40, so <size=20> gives a scale of 20 / 40 = 0.5.
    const std::vector<TextRun> runs = RichText::parse(c.markup, kWhite, false, 40.0f, true);
    // Stops on a count mismatch, because the loop indexes both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.markup << " run " << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.markup << " run " << i;
        EXPECT_FLOAT_EQ(runs[i].sizeScale, c.runs[i].sizeScale) << c.markup << " run " << i;
    }
}

// Tags close independently: after </b> the "z" is still red but no longer bold. Unknown tags and
// bad colour values stay in the text as written, without splitting the run.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiRichTextTest,
    ::testing::Values(
        Case{"plain", {{U"plain", kWhite, false, 1}}},
        Case{"a <color=#ff0000>red</color> b", {{U"a ", kWhite, false, 1}, {U"red", kRed, false, 1}, {U" b", kWhite, false, 1}}},
        Case{"<color=#00ff0080>half</color>", {{U"half", {0, 1, 0, 128.0f / 255.0f}, false, 1}}},
        Case{"<b>x<color=red>y</b>z</color>", {{U"x", kWhite, true, 1}, {U"y", kRed, true, 1}, {U"z", kRed, false, 1}}},
        Case{"<size=20>s</size><size=150%>L</size>", {{U"s", kWhite, false, 0.5f}, {U"L", kWhite, false, 1.5f}}},
        Case{"1 < 2 <i>x</i> <color=nope>", {{U"1 < 2 <i>x</i> <color=nope>", kWhite, false, 1}}},
        Case{"caf\xc3\xa9<br>\xe2\x82\xac", {{U"caf\u00e9\n\u20ac", kWhite, false, 1}}}));

TEST(UiRichTextPlain, MarkupOffShowsTagsAsWritten) {
    auto runs = RichText::parse("<b>x</b>", kWhite, false, 40.0f, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, U"<b>x</b>");
}

} // namespace
