/*
 * Follows UI packages from JSON to object trees: a test registers a package, as JSON text or
 * through a function that supplies the text, builds items by name and inspects the result. Faults
 * are met in two ways. Loading or building logs them and goes on with a placeholder, a default or
 * a cut where it can, while UIPackage::Validate only collects them in a ContentErrors. The
 * packages and the object limit are shared by the process; the fixture clears the packages, but a
 * test that changes the limit has to set it back itself.
 */
#include <filesystem>
#include <fstream>
#include <optional>

#include "FuiFixture.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimit.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GList.h"
#include "engine/fui/GLoader.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIObjectFactory.h"
#include "engine/platform/TempFolder.h"

using namespace engine;
using namespace engine::fui;

namespace {

const char* kShop = R"({
  "name": "Shop",
  "components": {
    "Icon": {"size": [64, 64], "children": [{"type": "graph", "name": "disc", "shape": "ellipse", "size": [64, 64], "fill": "#FFCC00"}]},
    "Row": {"size": [300, 60], "children": [{"type": "text", "name": "title", "size": [300, 60]}]},
    "Dialog": {
      "size": [600, 400],
      "controllers": [{"name": "state", "pages": ["ok", "no"], "selected": 1}],
      "children": [
        {"type": "graph", "name": "bg", "size": [600, 400], "fill": "#202020"},
        {"type": "text", "name": "title", "xy": [10, 10], "size": [580, 40], "text": "Coins"},
        {"type": "richtext", "name": "terms", "text": "Read [url=l1]terms[/url] of {name}", "vars": {"name": "Volkaran"}},
        {"type": "input", "name": "email", "prompt": "e-mail", "maxLength": 40},
        {"type": "loader", "name": "icon", "url": "ui://Shop/Icon", "size": [64, 64]},
        {"type": "button", "name": "okBtn", "title": "OK", "mode": "check"},
        {"type": "list", "name": "items", "defaultItem": "ui://Shop/Row", "size": [300, 200], "items": 3},
        {"type": "component", "name": "panel", "src": "Row", "xy": [0, 300]}
      ],
      "transitions": [{"name": "shake", "items": [{"target": "okBtn", "action": "shake", "duration": 0.3}]}]
    }
  }
})";

class Packages : public fuitest::Fui {};

TEST_F(Packages, ItemBuildsEveryKindOfNamedChild) {
    ASSERT_NE(Package("Shop", kShop), nullptr);
    auto dialog = Make("Shop", "Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name(), "Dialog");
    EXPECT_EQ(dialog->resourceURL(), "ui://Shop/Dialog");
    EXPECT_EQ(dialog->size(), Vector2(600, 400));
    EXPECT_NE(dialog->GetChild("bg")->asGraph(), nullptr);
    EXPECT_EQ(dialog->GetChild("title")->text(), "Coins");
    EXPECT_EQ(dialog->GetChild("title")->xy(), Vector2(10, 10));
    // The {name} is filled in from vars, while the url tags stay in the text as written.
    EXPECT_EQ(dialog->GetChild("terms")->asRichTextField()->displayedText(),
              "Read [url=l1]terms[/url] of Volkaran");
    EXPECT_EQ(dialog->GetChild("email")->asTextInput()->maxLength, 40);
    GLoader* icon = dialog->GetChild("icon")->asLoader();
    // The loader's address is followed while the dialog is built, so the content is there without
    // a frame being run, and it is itself an object made from an item.
    ASSERT_NE(icon->content(), nullptr);
    EXPECT_EQ(icon->content()->resourceURL(), "ui://Shop/Icon");
    EXPECT_EQ(dialog->GetChild("okBtn")->asButton()->mode, ButtonMode::Check);
    EXPECT_EQ(dialog->GetChild("items")->asList()->numItems(), 3);
    // The dot in the path steps from panel to its own child. Positions are relative to the parent,
    // so the title is at 0, 0 although panel stands at [0, 300].
    EXPECT_EQ(dialog->GetChildByPath("panel.title")->asTextField()->xy(), Vector2(0, 0));
    EXPECT_EQ(dialog->GetController("state")->selectedPage(), "no");
    EXPECT_NE(dialog->GetTransition("shake"), nullptr);
    EXPECT_EQ(dialog->GetChild("nothing"), nullptr);
}

// The total of objects under `object`, itself included.
int CountObjects(const GObject& object) {
    int count = 1;
    // Only a GComponent has children to walk; an object of another kind counts as 1. The recursion
    // goes as deep as the tree does.
    if (auto* com = dynamic_cast<const GComponent*>(&object))
        for (int i = 0; i < com->numChildren(); ++i) count += CountObjects(*com->GetChildAt(i));
    return count;
}

TEST_F(Packages, ItemsThatContainEachOtherOrHugeListsAreCutOffWithAnError) {
    // Each Node holds two Nodes: within the depth limit that would be 2^16 objects and more.
    ASSERT_NE(Package("Loop", R"({"name": "Loop", "components": {
        "Node": {"size": [10, 10], "children": [
            {"type": "component", "name": "a", "src": "Node"}, {"type": "component", "name": "b", "src": "Node"}]},
        "Row": {"size": [10, 10]},
        "Long": {"size": [10, 10], "children": [
            {"type": "list", "name": "rows", "defaultItem": "ui://Loop/Row", "items": 1e30}]}}})"),
              nullptr);
    LogCapture log;
    auto node = UIPackage::CreateObject("Loop", "Node");
    ASSERT_NE(node, nullptr);
    // Reaching the limit does not make the build fail: the caller gets a tree that stopped
    // growing. The bound leaves room for one object beyond the 10000.
    EXPECT_LE(CountObjects(*node), 10001);
    EXPECT_TRUE(log.Contains("builds more than 10000 objects")) << log.Text();

    // A lower limit (a fuzzer's) cuts the same item off sooner, with the same error.
    UIObjectFactory::SetObjectLimit(300);
    auto smaller = UIPackage::CreateObject("Loop", "Node");
    // The limit is one setting for the whole process, so it goes back to 10000 right after the
    // build, before an assertion can leave the test early.
    UIObjectFactory::SetObjectLimit(10000);
    ASSERT_NE(smaller, nullptr);
    EXPECT_LE(CountObjects(*smaller), 301);
    // The lower bound shows that the tree was filled to near the limit of 300 and not dropped as a
    // whole once the limit was met.
    EXPECT_GE(CountObjects(*smaller), 200);
    EXPECT_TRUE(log.Contains("builds more than 300 objects")) << log.Text();

    auto longList = Make("Loop", "Long");
    ASSERT_NE(longList, nullptr);
    auto* rows = longList->GetChild("rows")->asList();
    ASSERT_NE(rows, nullptr);
    // The package asks for 1e30 rows, more than a 64-bit integer can hold, so the number has to be
    // brought into range before it becomes a count. The list stops at 1000.
    EXPECT_EQ(rows->numItems(), 1000);
    EXPECT_TRUE(log.Contains("at most 1000 items")) << log.Text();
}

TEST_F(Packages, AddressesAndRegistry) {
    UIPackage* shop = Package("Shop", kShop);
    // The second call brings an empty document, but the name is already registered: the first
    // package is answered and keeps its items, as the lookup of Row below shows.
    EXPECT_EQ(UIPackage::AddPackageFromJson("Shop", nlohmann::json::object()), shop)
        << "the same package once";
    EXPECT_EQ(UIPackage::GetById("Shop"), shop);
    EXPECT_EQ(UIPackage::GetItemURL("Shop", "Row"), "ui://Shop/Row");
    EXPECT_EQ(UIPackage::GetItemURL("Shop", "Nope"), "");

    struct Case {
        const char* url;
        bool valid;
        const char* package;
        const char* item;
    };
    for (const Case& c : {Case{"ui://Shop/Row", true, "Shop", "Row"},
                          Case{"ui://UserLogin/内购商品_g_1", true, "UserLogin", "内购商品_g_1"},
                          Case{"ui://Shop/", false, "", ""}, Case{"ui:///Row", false, "", ""},
                          Case{"Shop/Row", false, "", ""}}) {
        std::string package, item;
        EXPECT_EQ(UIPackage::ParseURL(c.url, package, item), c.valid) << c.url;
        if (c.valid) {
            EXPECT_EQ(package, c.package);
            EXPECT_EQ(item, c.item);
        }
    }
    UIPackage::RemovePackage("Shop");
    EXPECT_EQ(UIPackage::GetByName("Shop"), nullptr);
}

TEST_F(Packages, MissingPackageOrItemLogsOneLineAndAnswersNothing) {
    Package("Shop", kShop);
    LogCapture log;
    EXPECT_EQ(UIPackage::AddPackage("NoSuchPackage"), nullptr);
    EXPECT_TRUE(log.Contains("fairygui/NoSuchPackage.json"));
    EXPECT_EQ(UIPackage::CreateObject("Shop", "Ghost"), nullptr);
    // Asked for again, the missing item is null again but adds no second line, so code that keeps
    // asking does not fill the log.
    EXPECT_EQ(UIPackage::CreateObject("Shop", "Ghost"), nullptr);
    EXPECT_EQ(log.Count("no item 'Ghost'"), 1) << log.Text();
}

TEST_F(Packages, BrokenReferencesGiveOneErrorNamingFileAndObjectAndAMagentaPlaceholder) {
    Package("Broken", R"({"components": {"Dialog": {"size": [200, 200], "children": [
        {"type": "component", "name": "missingPart", "src": "Nowhere", "size": [50, 50]},
        {"type": "loader", "name": "badIcon", "url": "ui://Broken/NoIcon", "size": [40, 40]},
        {"type": "list", "name": "rows", "defaultItem": "ui://Broken/NoRow", "items": 2}]}}})");
    LogCapture log;
    auto first = Make("Broken", "Dialog");
    // This build meets the same three faults as the first. The counts of 1 below show that a fault
    // is logged once and not once per build.
    auto second = Make("Broken", "Dialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(log.Count("Broken.json: Dialog/missingPart/src: no item 'Nowhere'"), 1) << log.Text();
    EXPECT_EQ(log.Count("loader 'badIcon' cannot show 'ui://Broken/NoIcon'"), 1) << log.Text();
    EXPECT_EQ(log.Count("list 'rows' cannot make items from 'ui://Broken/NoRow'"), 1) << log.Text();

    // The missing part keeps its name and the size from its entry in the parent, so the rest of
    // the dialog can still find it and lay itself out. The loader is marked as broken, and the
    // list ends up with no rows instead of the 2 it asks for.
    GGraph* placeholder = first->GetChild("missingPart")->asGraph();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->fillColor, Color::magenta());
    EXPECT_EQ(placeholder->size(), Vector2(50, 50));
    EXPECT_TRUE(first->GetChild("badIcon")->asLoader()->broken());
    EXPECT_EQ(first->GetChild("rows")->asList()->numItems(), 0);
}

TEST_F(Packages, ValidatorReportsEveryBrokenPlace) {
    auto doc = nlohmann::json::parse(R"({"name": "Bad", "components": {"Dialog": {
        "controllers": [{"name": "c", "pages": ["a", "b"]}],
        "children": [
          {"type": "spinner", "name": "what"},
          {"type": "text", "name": "t", "gears": [{"controller": "c", "visible": ["a", "zz"]}, {"controller": "x", "visible": ["a"]}]},
          {"type": "loader", "name": "pic", "url": "ui://Bad/Nope"}],
        "transitions": [{"name": "pop", "items": [{"target": "ghost", "action": "scale"}, {"action": "wobble"}]}]}}})");
    ContentErrors errors;
    errors.SetQuiet(true);
    UIPackage::Validate("/tmp/fairygui/Bad.json", doc, errors);
    std::string all;
    for (const auto& e : errors.entries()) all += e.where + ": " + e.message + "\n";
    // Looks for each text anywhere in the joined lines, so the order of the errors does not
    // matter. The count of 6 after the loop then shows that nothing is reported beyond these six.
    for (const char* expected :
         {"Dialog/what: unknown type 'spinner'", "has no page 'zz'", "no controller 'x'",
          "Dialog/pic/url: no item 'ui://Bad/Nope'", "no child 'ghost'", "unknown action 'wobble'"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    EXPECT_EQ(errors.size(), 6u) << all;
    EXPECT_EQ(UIPackage::GetByName("Bad"), nullptr) << "checking does not leave the package loaded";
}

// A package holding a text of `bytes` bytes in each place a text can stand, and `items` items in all.
nlohmann::json Oversized(size_t bytes, size_t items) {
    const std::string huge(bytes, 'w');
    // ARow is a button so that the list's rows have a title for itemTitles to fill. The JSON
    // library keeps object keys sorted, so ARow and Dialog come before the names starting with
    // Filler and are among the items kept when the package is cut. Renaming them to something
    // later in the alphabet would break that.
    nlohmann::json components = {
        {"ARow", {{"size", {10, 10}}, {"kind", "button"}}},
        {"Dialog",
         {{"size", {100, 100}},
          {"children",
           {{{"type", "text"}, {"name", "t"}, {"text", huge}, {"vars", {{"name", huge}}}},
            {{"type", "input"}, {"name", "i"}, {"prompt", huge}},
            {{"type", "button"}, {"name", "b"}, {"title", huge}},
            {{"type", "list"}, {"name", "l"}, {"defaultItem", "ui://Big/ARow"}, {"itemTitles", {huge}}}}}}}};
    // Counts on from the two items above, so the package ends up with exactly the number asked
    // for. The index keeps the names apart; an equal key would overwrite an item instead of adding
    // one.
    for (size_t i = components.size(); i < items; ++i)
        components["Filler" + std::to_string(i)] = {{"size", {1, 1}}};
    return {{"name", "Big"}, {"components", components}};
}

TEST_F(Packages, APackageOverItsLimitsIsCutOrRefusedAtLoadWithOneLineEach) {
    LogCapture log;
    const nlohmann::json big = Oversized(200000, UIPackage::kMaxItems + 20);
    // The function supplies the package's text in place of a file, and ignores both of its
    // arguments.
    UIPackage* package = UIPackage::AddPackage("Big", [&](const std::string&, const std::string&) {
        return std::optional<std::string>(big.dump());
    });
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->itemNames().size(), UIPackage::kMaxItems);
    EXPECT_EQ(
        log.Count(
            "520 items, more than the 500 a UI package may hold; the items after the first 500 are left out"),
        1)
        << log.Text().substr(0, 2000);
    ASSERT_NE(package->GetItem("Dialog"), nullptr) << "the first items are kept";
    ASSERT_NE(package->GetItem("ARow"), nullptr);

    // Builds twice to show that the cut texts last and that a second build reports nothing anew:
    // the lines counted after the loop must still be one per place.
    for (int build = 0; build < 2; ++build) {
        auto dialog = Make("Big", "Dialog");
        ASSERT_NE(dialog, nullptr);
        // The text is made of one-byte letters, so a cut at the limit splits no character and the
        // size comes out at exactly the limit.
        EXPECT_EQ(dialog->GetChild("t")->text().size(), TextLimit::kMaxBytes);
        EXPECT_EQ(static_cast<GTextInput*>(dialog->GetChild("i"))->promptText.size(), TextLimit::kMaxBytes);
        EXPECT_EQ(dialog->GetChild("b")->text().size(), TextLimit::kMaxBytes);
        ASSERT_EQ(dialog->GetChild("l")->asList()->numChildren(), 1);
        EXPECT_EQ(dialog->GetChild("l")->asList()->GetChildAt(0)->text().size(), TextLimit::kMaxBytes);
    }
    for (const char* place : {"Dialog/t/text: ", "Dialog/t/vars/name: ", "Dialog/i/prompt: ",
                              "Dialog/b/title: ", "Dialog/l/itemTitles/0: "})
        EXPECT_EQ(log.Count(std::string(place) + "the text is 200000 bytes long"), 1) << place;

    // One byte too many: 1048576 + 1 is the 1048577 in the message. Unlike a package with too many
    // items, one that is too large is refused whole, and the line speaks of its size, not of the
    // blank text being no JSON.
    const std::string tooLong(UIPackage::kMaxFileBytes + 1, ' ');
    EXPECT_EQ(UIPackage::AddPackage("Huge",
                                    [&](const std::string&, const std::string&) {
                                        return std::optional<std::string>(tooLong);
                                    }),
              nullptr);
    EXPECT_EQ(
        log.Count("fairygui/Huge.json: 1048577 bytes, more than the 1048576 a UI package may hold; package "
                  "'Huge' not loaded"),
        1)
        << log.Text().substr(0, 2000);
}

TEST_F(Packages, TheCheckNamesEveryLimitAPackageGoesPast) {
    engine::testing::TempFolder folder;
    const std::string file = folder.File("Big.json");
    const nlohmann::json big = Oversized(200000, UIPackage::kMaxItems + 1);
    std::ofstream(file) << big.dump();
    ContentErrors errors;
    errors.SetQuiet(true);
    UIPackage::Validate(file, big, errors);
    std::string all;
    // Messages are shortened to 60 characters to keep a failure readable, so a phrase searched for
    // below has to end within that length. The longest one, about the 501 items, does.
    for (const auto& e : errors.entries()) all += e.where + ": " + e.message.substr(0, 60) + "\n";
    EXPECT_NE(all.find("fairygui/Big.json: 501 items, more than the 500 a UI package may hold"),
              std::string::npos)
        << all;
    for (const char* place : {"Dialog/t/text: ", "Dialog/t/vars/name: ", "Dialog/i/prompt: ",
                              "Dialog/b/title: ", "Dialog/l/itemTitles/0: "})
        EXPECT_NE(all.find(std::string(place) + "the text is 200000 bytes long"), std::string::npos)
            << place << all;
    // One error for the number of items and one for each of the five texts.
    EXPECT_EQ(errors.size(), 6u) << all;

    // Leading spaces are allowed in JSON, so the only new fault is the size of the file, which is
    // over the limit by the length of the document. The document passed in is still the one with
    // six faults, yet a single error is expected: past the size limit, the check goes no further.
    std::ofstream(file) << std::string(UIPackage::kMaxFileBytes, ' ') << big.dump();
    ContentErrors sizeErrors;
    sizeErrors.SetQuiet(true);
    UIPackage::Validate(file, big, sizeErrors);
    ASSERT_EQ(sizeErrors.size(), 1u);
    // The place is given as fairygui/ and the file's name, although the file lies in a temporary
    // folder.
    EXPECT_EQ(sizeErrors.entries()[0].where, "fairygui/Big.json");
    EXPECT_NE(sizeErrors.entries()[0].message.find("more than the 1048576 a UI package may hold"),
              std::string::npos);
}

TEST_F(Packages, ANumberAFloatOrIntCannotHoldKeepsTheDefault) {
    Package("Far", R"({"components": {"Dialog": {"size": [100, 100], "children": [
        {"type": "text", "name": "t", "fontSize": 1e300, "sortingOrder": 1e300, "alpha": -1e300, "xy": [1e300, 4]},
        {"type": "input", "name": "i", "maxLength": 4294967296}]}}})");
    // The capture begins after the package is registered, so the line about xy comes from building
    // the item.
    LogCapture log;
    auto dialog = Make("Far", "Dialog");
    EXPECT_TRUE(log.Contains("Far.json: Dialog/t/xy: expected [x, y]")) << log.Text();
    ASSERT_NE(dialog, nullptr);
    GObject* text = dialog->GetChild("t");
    // Compared with a newly made field, so the test holds no copy of the default size that would
    // have to follow a change.
    EXPECT_EQ(static_cast<GTextField*>(text)->textFormat.size, GTextField().textFormat.size);
    EXPECT_EQ(text->sortingOrder(), 0);
    EXPECT_EQ(text->alpha(), 1.0f);
    // One bad number spoils the pair: the 4 beside 1e300 is not taken either, and the position
    // stays at its default.
    EXPECT_EQ(text->xy(), Vector2(0, 0));
    EXPECT_EQ(static_cast<GTextInput*>(dialog->GetChild("i"))->maxLength, 0);
}

TEST_F(Packages, ShippedDemoPackageIsClean) {
    std::string file = Content::ResourcesRoot() + "/fairygui/Demo.json";
    ContentErrors errors;
    errors.SetQuiet(true);
    auto doc = Content::ReadJson(file, errors);
    // The document is dereferenced next, so the test has to stop here if the file could not be
    // read.
    ASSERT_TRUE(doc.has_value());
    UIPackage::Validate(file, *doc, errors);
    // One failure per entry, so a single run shows all the faults of the package and where each
    // one is.
    for (const auto& e : errors.entries()) ADD_FAILURE() << e.where << ": " << e.message;
}

TEST_F(Packages, DisposeRaisesTheEventOnceForTheWholeTree) {
    Package("Shop", kShop);
    auto dialog = Make("Shop", "Dialog");
    GRoot::inst()->AddChild(dialog);
    int dialogEvents = 0, childEvents = 0;
    dialog->onDispose.Add([&] { ++dialogEvents; });
    dialog->GetChild("okBtn")->onDispose.Add([&] { ++childEvents; });
    // A weak pointer, so that the test does not keep the button alive itself. It has to expire
    // although the dialog is still held here.
    std::weak_ptr<GObject> child = dialog->GetChild("okBtn")->weak_from_this();
    dialog->Dispose();
    // The second call must change nothing: both counters stay at 1. The button's event comes from
    // disposing its parent, as nothing disposes the button directly.
    dialog->Dispose();
    EXPECT_EQ(dialogEvents, 1);
    EXPECT_EQ(childEvents, 1);
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(GRoot::inst()->normalLayer()->numChildren(), 0);
    EXPECT_TRUE(child.expired()) << "children are released with their parent";
}

}  // namespace
