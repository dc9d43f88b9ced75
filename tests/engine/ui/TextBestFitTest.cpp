/*
 * Checks best fit by the font size in the recorded draw command, not by the label's own fontSize,
 * which the test sets to 40. DrawnText runs Draw into a list and takes the first text command;
 * MeasuredWidth then measures the same string separately, to tell whether it fits the box width
 * that command carried.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestObjects.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"

using engine::DrawList;
using engine::DrawOp;
using engine::Text;

namespace {

// The font size a text's draw command carries, and the width of its box (the canvas is not scaled).
struct Drawn {
    float fontSize = -1;
    float boxWidth = 0;
};
Drawn DrawnText(Text& text) {
    DrawList list;
    text.Draw(list);
    for (const auto& c : list.commands())
        if (c.op == DrawOp::Text) return {c.textStyle.fontSize, c.rect.w};
    // With no text command the size stays -1, which equals neither 40 nor 20 in the exact checks.
    return {};
}
float DrawnFontSize(Text& text) {
    return DrawnText(text).fontSize;
}

float MeasuredWidth(const std::string& text, float fontSize, bool bold) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    // Has to match the label's bold flag, or the measured width belongs to a different face.
    style.bold = bold;
    return DrawList::MeasureText(text, style, 0).x;
}

TEST(TextBestFit, ALabelTooWideForItsButtonShrinksToFitAndAShortOneKeepsItsSize) {
    engine::World world;
    engine::GameObject* canvas = uitest::MakeCanvas();
    auto* label = uitest::MakeBox(canvas, "Label", 0, 0, 260, 60)->AddComponent<Text>();
    label->fontSize = 40;
    label->bold = true;
    label->bestFit = true;

    struct Case {
        const char* text;
        bool shrinks;
    } cases[] = {{"OK", false}, {"НАСТРОЙКИ ИГРЫ", true}, {"SPIELANLEITUNGEN", true}};
    for (const Case& c : cases) {
        label->text = c.text;
        const Drawn drawn = DrawnText(*label);
        if (!c.shrinks) {
            EXPECT_FLOAT_EQ(drawn.fontSize, 40) << c.text;
            continue;
        }
        ASSERT_GT(MeasuredWidth(c.text, 40, true), drawn.boxWidth)
            << c.text << " must be too wide for the case";
        EXPECT_LT(drawn.fontSize, 40) << c.text;
        EXPECT_LE(MeasuredWidth(c.text, drawn.fontSize, true), drawn.boxWidth) << c.text;
    }

    // Far too long, it stops at half the size; without best fit nothing shrinks.
    label->text = std::string(80, 'W');
    EXPECT_FLOAT_EQ(DrawnFontSize(*label), 20);
    label->bestFit = false;
    label->text = "НАСТРОЙКИ ИГРЫ";
    // The same string shrank in the loop above, so the flag alone accounts for the full 40 here.
    EXPECT_FLOAT_EQ(DrawnFontSize(*label), 40);
}

}  // namespace
