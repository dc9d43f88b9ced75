/*
 * Template variables and inline tags are tested on the text fields directly, without a world or a
 * package. One half replaces {name} marks and shows the result after a flush; the other splits
 * tagged text into spans and finds the link under a point.
 */
#include "FuiFixture.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextField.h"

using namespace engine;
using namespace engine::fui;

namespace {

TEST(TemplateVars, Substitution) {
    const std::map<std::string, std::string> vars = {{"name", "Volkaran"}, {"n", "3"}, {"empty", ""}};
    struct Case {
        const char* text;
        const char* shown;
    };
    // An unknown variable stays as written unless it carries a default after "=", and a set value
    // beats that default. A variable set to an empty string counts as set, so "[{empty}]" gives
    // "[]". A brace that is not closed is plain text.
    for (const Case& c :
         {Case{"Welcome to {name}!", "Welcome to Volkaran!"}, Case{"{n}/{n}", "3/3"},
          Case{"{missing} stays", "{missing} stays"}, Case{"{missing=none} used", "none used"},
          Case{"{name=x} set wins", "Volkaran set wins"}, Case{"[{empty}]", "[]"},
          Case{"open { brace", "open { brace"}, Case{"no vars", "no vars"}})
        EXPECT_EQ(GTextField::ApplyVars(c.text, vars), c.shown) << c.text;
}

TEST(TemplateVars, VariablesShowAfterFlush) {
    auto field = std::make_shared<GTextField>();
    field->SetText("Hello {name}");
    EXPECT_EQ(field->displayedText(), "Hello {name}") << "plain text until variables are on";
    // SetVar stores the value but leaves the shown text alone until FlushVars.
    field->SetVar("name", "Ada");
    EXPECT_EQ(field->displayedText(), "Hello {name}");
    field->FlushVars();
    EXPECT_EQ(field->displayedText(), "Hello Ada");
    EXPECT_EQ(field->text(), "Hello {name}") << "the text keeps its template";
}

TEST(RichText, LinksAndColoursAreParsedOutOfTheText) {
    // Each change of link or colour starts a new span. The tag [b] is not known, so it starts none
    // and stays inside the fifth span.
    auto spans =
        GRichTextField::Parse("By [url=l1]terms[/url] and [color=#FF0000]red[/color] [b]x", Color::black());
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "By ");
    EXPECT_EQ(spans[1].text, "terms");
    EXPECT_EQ(spans[1].link, "l1");
    EXPECT_EQ(spans[2].text, " and ");
    EXPECT_EQ(spans[2].link, "");
    EXPECT_EQ(spans[3].text, "red");
    EXPECT_EQ(spans[3].color, Color(1, 0, 0, 1));
    EXPECT_EQ(spans[4].text, " [b]x") << "unknown tags stay as text";
}

TEST(RichText, LinkUnderThePointRaisesItsId) {
    auto rich = std::make_shared<GRichTextField>();
    rich->SetSize(600, 40);
    rich->SetText("[url=l1]terms[/url]          [url=l2]privacy[/url]");
    std::vector<std::string> clicked;
    rich->onClickLink.Add([&](EventContext& e) { clicked.push_back(std::any_cast<std::string>(e.data)); });
    // LinkAt takes a local point. The field is 600 wide and the text ends before x 599, so that
    // point has no link.
    EXPECT_EQ(rich->LinkAt({2, 10}), "l1");
    EXPECT_EQ(rich->LinkAt({599, 10}), "");
    PointerEventData e;
    // The event carries a global position, unlike LinkAt.
    e.position = rich->LocalToGlobal({2, 10});
    rich->OnPointerClick(e);
    EXPECT_EQ(clicked, std::vector<std::string>{"l1"});
}

}  // namespace
