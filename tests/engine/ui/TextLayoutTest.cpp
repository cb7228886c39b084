/*
 * Checks how text is broken into lines, aligned, sized to fit and styled by tags, by measuring the
 * glyph quads that LayoutText returns for the default font. The first group judges single layouts
 * by their extents, line count and chosen size. The later tests compare whole layouts through
 * ExpectSameLayout: one made again in reused memory, and the one a Text component keeps, must
 * equal a fresh layout of the same text. Without the default font every test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip in SetUp also skips the test body, so the tests can use `font` without a null check.
    void SetUp() override {
        font = Font::Default();
        if (font == nullptr)
            GTEST_SKIP() << "the DejaVu fonts are not installed";
    }

    // The base style takes its size from the same settings as the layout, so text outside any size
    // tag has s.fontSize.
    TextLayoutResult Layout(const std::string& text, TextLayoutSettings s, Rect box) {
        return LayoutText(*font, ParseRichText(text, {s.fontSize, Color::white(), false, false}), s,
                          box);
    }

    // These four helpers give the outer edges of all glyph quads. With no glyphs they return their
    // huge starting value, so a caller should first make sure that there are some.
    static float Left(const TextLayoutResult& r) {
        float x = 1e9f;
        for (const LaidGlyph& g : r.glyphs)
            x = std::min(x, g.quad.xMin());
        return x;
    }
    static float Right(const TextLayoutResult& r) {
        float x = -1e9f;
        for (const LaidGlyph& g : r.glyphs)
            x = std::max(x, g.quad.xMax());
        return x;
    }
    // y grows upward here: the top is the largest yMax and the bottom the smallest yMin.
    static float Top(const TextLayoutResult& r) {
        float y = -1e9f;
        for (const LaidGlyph& g : r.glyphs)
            y = std::max(y, g.quad.yMax());
        return y;
    }
    static float Bottom(const TextLayoutResult& r) {
        float y = 1e9f;
        for (const LaidGlyph& g : r.glyphs)
            y = std::min(y, g.quad.yMin());
        return y;
    }

    Font* font = nullptr;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    const Rect box{-300, -100, 600, 200};
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    // The box spans x from -300 to 300 and y from -100 to 100. LowerLeft is column 0 and row 2, so
    // its left edge must lie near -300 and its bottom near -100; MiddleCenter must be centred near
    // 0, 0.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::MiddleLeft, 0, 1}};
    for (const Case& c : cases) {
        TextLayoutSettings s;
        s.fontSize = 40;
        s.alignment = c.anchor;
        TextLayoutResult r = Layout("Storage", s, box);
        // Stops here on an empty layout, whose edges would be meaningless.
        ASSERT_FALSE(r.glyphs.empty());
        float left = Left(r), right = Right(r), top = Top(r), bottom = Bottom(r);
        // Glyph quads carry a few pixels of distance-field margin around the ink.
        const float margin = 8.0f;
        if (c.column == 0) {
            EXPECT_NEAR(left, box.xMin(), margin);
        }
        if (c.column == 1) {
            EXPECT_NEAR((left + right) * 0.5f, box.center().x, margin);
        }
        if (c.column == 2) {
            EXPECT_NEAR(right, box.xMax(), margin);
        }
        if (c.row == 0) {
            EXPECT_NEAR(top, box.yMax(), 14.0f);
        }
        if (c.row == 1) {
            EXPECT_NEAR((top + bottom) * 0.5f, box.center().y, 14.0f);
        }
        if (c.row == 2) {
            EXPECT_NEAR(bottom, box.yMin(), 14.0f);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOnNewlines) {
    TextLayoutSettings s;
    s.fontSize = 40;
    s.alignment = TextAnchor::UpperLeft;
    const Rect box{0, -400, 260, 400};
    TextLayoutResult r = Layout("Not enough money to buy it", s, box);
    // Only a lower bound, since the exact number of lines depends on the widths of the font's
    // glyphs.
    EXPECT_GE(r.lineCount, 3);
    EXPECT_LE(r.width, box.width);
    // The measured width must stay inside the box, but the quads may stick out by their margin.
    EXPECT_LE(Right(r), box.xMax() + 8.0f);

    // The box is wide enough for both parts on one line, so the second line can come only from the
    // newline.
    TextLayoutResult two = Layout("UPGRADE\n$120", s, {0, -400, 1000, 400});
    EXPECT_EQ(two.lineCount, 2);
    s.wordWrap = false;
    // The same text and box without wrapping: a single line wider than 260, which the layout has
    // to report as not fitting.
    TextLayoutResult one = Layout("Not enough money to buy it", s, box);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_FALSE(one.fits);
}

TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.fontSize = 40;
    s.autoSize = true;
    s.fontSizeMin = 12;
    s.fontSizeMax = 80;
    // Short text in a roomy box goes to the maximum of 80, so the fontSize of 40 is no upper limit
    // once autoSize is on.
    TextLayoutResult small = Layout("$5", s, {0, 0, 400, 200});
    EXPECT_FLOAT_EQ(small.fontSize, 80);

    TextLayoutResult longer = Layout("Ad is not completed!", s, {0, 0, 300, 60});
    // The size must lie below the maximum but not under the minimum of 12, and the result must
    // really fit; otherwise the check with a larger size below would prove nothing.
    EXPECT_LT(longer.fontSize, 80);
    EXPECT_GE(longer.fontSize, 12);
    EXPECT_TRUE(longer.fits);
    EXPECT_LE(longer.height, 60.0f);
    // A little larger would no longer fit.
    s.autoSize = false;
    // Two units more must overflow, which shows that the search stopped less than 2 below the
    // largest size that fits. autoSize is off so that this size is used as given.
    s.fontSize = longer.fontSize + 2;
    EXPECT_FALSE(Layout("Ad is not completed!", s, {0, 0, 300, 60}).fits);
}

TEST_F(TextLayoutTest, SizeTagsScaleGlyphsAndZeroSizeHidesThem) {
    TextLayoutSettings s;
    s.fontSize = 40;
    TextLayoutResult plain = Layout("+", s, {0, 0, 400, 200});
    TextLayoutResult tagged = Layout("<size=20>+</size>", s, {0, 0, 400, 200});
    ASSERT_EQ(plain.glyphs.size(), 1u);
    ASSERT_EQ(tagged.glyphs.size(), 1u);
    // Size 20 against the base of 40 halves the quad's height.
    EXPECT_NEAR(tagged.glyphs[0].quad.height, plain.glyphs[0].quad.height * 0.5f, 1e-3f);
    TextLayoutResult hidden = Layout("BACK<size=0>.</size>", s, {0, 0, 400, 200});
    // Five characters but four glyphs: the full stop of size 0 leaves no quad behind.
    EXPECT_EQ(hidden.glyphs.size(), 4u);
}

}  // namespace

namespace {

using namespace engine;

// Compares exactly and without a tolerance: both layouts come from the same input, so even a tiny
// difference means that something else has influenced one of them.
void ExpectSameLayout(const TextLayoutResult& a, const TextLayoutResult& b) {
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.lineCount, b.lineCount);
    EXPECT_EQ(a.fits, b.fits);
    // An assertion and not an expectation, because the loop below indexes both lists by the length
    // of the first. It leaves only this function; the calling test goes on.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].quad, b.glyphs[i].quad) << i;
        EXPECT_EQ(a.glyphs[i].uv, b.glyphs[i].uv) << i;
        EXPECT_EQ(a.glyphs[i].bold, b.glyphs[i].bold) << i;
        EXPECT_EQ(a.glyphs[i].italic, b.glyphs[i].italic) << i;
    }
}

// One result and scratch laid out again and again, from long to short, wrapped, sized to fit,
// tagged and empty, give each time what a fresh layout gives.
TEST(TextRelayoutTest, ALayoutMadeAgainInTheSameMemoryIsAFreshOne) {
    Font* font = Font::Default();
    if (font == nullptr)
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    struct Step {
        std::string text;
        bool wrap, autoSize;
    };
    // The order matters: the long first text fills the memory, and the short, empty and unwrapped
    // ones after it would show glyphs, lines or styles left over from the step before.
    const std::vector<Step> steps = {
        {"a long line of words that wraps in a narrow box", true, false}, {"12,345", false, false},
        {"<b>bold</b> and <size=150%>big</size>", true, false},           {"", true, false},
        {"one word that must shrink to fit its box", true, true},         {"x\ny", false, false},
    };
    // Both live outside the loop, so each step starts with what the previous one left in them.
    TextLayoutResult reused;
    TextLayoutScratch scratch;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        TextLayoutSettings s;
        s.wordWrap = step.wrap;
        s.autoSize = step.autoSize;
        std::vector<TextRun> runs = ParseRichText(step.text, {s.fontSize, Color::white()});
        Rect box{0, 0, 200, 120};
        LayoutTextInto(*font, runs, s, box, reused, scratch);
        // LayoutText gets the same runs, settings and box but not the reused memory, which makes
        // it the reference.
        ExpectSameLayout(reused, LayoutText(*font, runs, s, box));
    }
}

}  // namespace

namespace {

using namespace engine;

class LabelTest : public testing_support::WorldTest {};

// A label whose text changes (a counter counting up, a tag put in and taken out) is laid out
// as a fresh layout of its text, and one whose text stays keeps its layout.
TEST_F(LabelTest, ALabelFollowsItsText) {
    if (Font::Default() == nullptr)
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<Text>();
    label->rectTransform()->SetSizeDelta({300, 80});
    label->fontSize = 40;
    // 1,001 comes twice to cover a text that stays the same. The tag then changes the style, the
    // comma gives way to a space, and the empty text must clear the layout before the last one
    // fills it again.
    const std::vector<std::string> texts = {"1,000", "1,001", "1,001", "<b>1,002</b>",
                                            "1 002", "",      "1,003"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        label->SetText(text);
        // Only the size is set, so the comparison relies on a new Text using the default layout
        // settings for everything else.
        TextLayoutSettings s;
        s.fontSize = 40;
        // The layout is read straight after SetText with no frame in between, so it has to be up
        // to date as soon as it is asked for.
        ExpectSameLayout(label->layout(),
                         LayoutText(*Font::Default(), ParseRichText(text, {40, Color::white()}), s,
                                    label->rectTransform()->rect()));
    }
}

}  // namespace
