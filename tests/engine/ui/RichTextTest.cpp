/*
 * Checks the parser that turns tagged text into runs of one style each, and the one that reads
 * colour texts. Tables pair an input with the exact runs or colour expected, and a failure prints
 * the input. Tags that are not understood stay in the text, so bad markup is shown and not lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RichText.h"

namespace {

using namespace engine;

// The style outside any tag. Expected sizes are worked out from its 40: 50% gives 20.
TextStyle Base() {
    return TextStyle{40, Color::white(), false, false};
}

TextStyle With(float size, Color c, bool b, bool i) {
    return TextStyle{size, c, b, i};
}

TEST(RichTextTest, TagsSplitTextIntoStyledRuns) {
    const Color white = Color::white();
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Relative sizes build on the enclosing tag: +10 makes 50, then -20 inside it makes 30. An
    // unclosed tag lasts to the end, a stray closing tag is dropped, and a tag pair with nothing
    // between gives no run. When `<color=#12>` is refused it stays as text, yet its closing tag
    // still vanishes.
    const Case cases[] = {
        {"plain", {{"plain", Base()}}},
        {"<size=25>+</size>12$", {{"+", With(25, white, false, false)}, {"12$", Base()}}},
        {"BACK  <size=0>.</size>", {{"BACK  ", Base()}, {".", With(0, white, false, false)}}},
        {"<size=50%>h</size>", {{"h", With(20, white, false, false)}}},
        {"<size=+10>a<size=-20>b</size></size>",
         {{"a", With(50, white, false, false)}, {"b", With(30, white, false, false)}}},
        {"<color=#ff0000>red</color> x",
         {{"red", With(40, Color::red(), false, false)}, {" x", Base()}}},
        {"<color=#00FF0080>g</color>",
         {{"g", With(40, Color(0, 1, 0, 128 / 255.0f), false, false)}}},
        {"<color=yellow>y</color>", {{"y", With(40, Color(1, 1, 0), false, false)}}},
        {"<color=\"blue\">q", {{"q", With(40, Color::blue(), false, false)}}},
        {"<color=green><b>Game Initialized</b></color>",
         {{"Game Initialized", With(40, Color(0, 0.5019608f, 0), true, false)}}},
        {"<b>Bold</b><i>it</i>",
         {{"Bold", With(40, white, true, false)}, {"it", With(40, white, false, true)}}},
        {"<b><i>both</i></b>", {{"both", With(40, white, true, true)}}},
        {"</b>stray", {{"stray", Base()}}},
        {"<u>kept</u>", {{"<u>kept</u>", Base()}}},
        {"<color=#12>x</color>", {{"<color=#12>x", Base()}}},
        {"<size=big>x", {{"<size=big>x", Base()}}},
        {"a<b", {{"a<b", Base()}}},
        {"<b></b>", {}},
        {"1<b>2</b>", {{"1", Base()}, {"2", With(40, white, true, false)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, Base()), c.runs) << c.text;
    }
}

TEST(RichTextTest, PlainModeKeepsTagsAsText) {
    std::vector<TextRun> runs = ParseRichText("<b>x</b>", Base(), false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

TEST(RichTextTest, ColourTexts) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so the alpha 8 in #f008 is 0x88, or 136. Names ignore case,
    // and five digits fit no form.
    const Case cases[] = {
        {"#fff", true, {1, 1, 1, 1}},
        {"#f008", true, {1, 0, 0, 136 / 255.0f}},
        {"#336699", true, Color::FromBytes(0x33, 0x66, 0x99)},
        {"#33669900", true, Color::FromBytes(0x33, 0x66, 0x99, 0)},
        {"RED", true, {1, 0, 0, 1}},
        {"orange", true, {1, 0.5019608f, 0, 1}},
        {"#12345", false, {}},
        {"#ggg", false, {}},
        {"pinkish", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(ParseColorText(c.text, &out), c.ok) << c.text;
        // The output is compared just for texts that parse, as nothing is expected of it after a
        // failure.
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.text;
        }
    }
}

}  // namespace
