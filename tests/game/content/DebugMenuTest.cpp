/*
 * Checks the debug menu at two levels. Option sorting is tested on plain lists, while the other
 * menu tests load the authored menu scene and read the page, row and control objects that opening
 * it produces. Test providers built around a callback put chosen options beside the menu's own, so
 * a test must create them before it opens the menu. Log entries and stored preferences serve as
 * evidence next to the visible rows. The save-file cheats are driven without a menu, by clicking
 * their options directly and watching the scene loader's transitions.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/GameTypes.h"
#include "game/debugmenu/ClickAreaDebug.h"
#include "game/debugmenu/DebugCheats.h"
#include "game/debugmenu/DebugMenu.h"
#include "game/debugmenu/DebugMenuSetup.h"
#include "game/loading/SceneLoader.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::LogLevel;
using UI::ButtonOption;
using UI::DebugMenu;
using UI::TextOption;

// An order of 0 leaves an option sorted by label, as long as no other option in its list has an
// order above 0.
std::shared_ptr<TextOption> Text(std::string label, int order = 0)
{
    auto option = std::make_shared<TextOption>(std::move(label), "value");
    option->SetSortingOrder(order);
    return option;
}

// Dereferences each entry without a check, so it only suits lists from which absent options have
// already been dropped.
std::vector<std::string> Labels(const std::vector<std::shared_ptr<IDebugOption>>& options)
{
    std::vector<std::string> labels;
    for (const auto& option : options) {
        labels.push_back(option->PrefixLabel());
    }
    return labels;
}

// A provider whose options the test sets; registered under its own class name.
class ProviderBase : public Engine::Component, public IDebugOptionsProvider {
public:
    std::string tab = "Cheats";
    // Runs anew at each Options() call, so a provider can offer different rows at each opening.
    // When it is unset, the provider offers an empty list.
    std::function<std::vector<std::shared_ptr<IDebugOption>>()> make;
    std::string TabName() const override { return tab; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override { return make ? make() : std::vector<std::shared_ptr<IDebugOption>>{}; }
};
// Three empty subclasses give three distinct class names, which is what the ordering between
// providers of one tab depends on.
class Zebra : public ProviderBase {};
class Alpha : public ProviderBase {};
class Faulty : public ProviderBase {};

// Each test gets a fresh fixture with the providers registered. Tests that need the scene call
// LoadMenu first, then Provider, then open the menu.
class DebugMenuTest : public Engine::Testing::TestWorld {
protected:
    DebugMenuTest()
    {
        Engine::Assets::SetContentRoot(Engine::Testing::RepositoryContentFolder(), {UI::DebugMenuPart});
        RegisterGameTypes();
        // The names differ only after the common "Test." prefix, so Alpha sorts before Faulty and
        // Faulty before Zebra.
        Engine::TypeRegistry::RegisterComponent<Zebra>("Test.Zebra");
        Engine::TypeRegistry::RegisterComponent<Alpha>("Test.Alpha");
        Engine::TypeRegistry::RegisterComponent<Faulty>("Test.Faulty");
    }

    // Steps the world until the asynchronous load reports that it is done, then looks the menu up.
    // The menu is loaded but not opened, which leaves room to add providers.
    DebugMenu& LoadMenu()
    {
        Engine::SceneHandle handle = Engine::SceneLoading::LoadSceneAsync(UI::DebugMenuScene);
        EXPECT_TRUE(StepUntil([&] { return handle.IsDone(); }));
        EXPECT_NE(handle.Result(), nullptr) << handle.Error();
        DebugMenu* menu = UI::FindDebugMenu();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // Puts each provider on an object of its own. The object's name matters as well as the tab,
    // because the warning about an absent option quotes it.
    template <typename T>
    T& Provider(std::string tab, std::function<std::vector<std::shared_ptr<IDebugOption>>()> make)
    {
        // The counter rises before use, so the first provider of a test sits on "Provider1", the
        // second on "Provider2".
        auto& provider = CreateObject(std::string("Provider") + std::to_string(++count)).AddComponent<T>();
        provider.tab = std::move(tab);
        provider.make = std::move(make);
        return provider;
    }

    // The rows of a tab page, in order: each row's label.
    static std::vector<std::string> RowLabels(Engine::SceneObject& page)
    {
        std::vector<std::string> labels;
        // The rows hang two levels below the page, under the first child of its first child. A
        // change to that nesting in the scene must be followed here.
        Engine::SceneObject& content = page.Child(0).Child(0);
        for (const auto& row : content.Children()) {
            // Children without an option display are passed over, so the result holds option rows
            // only.
            if (auto* display = row->GetComponent<UI::DebugOptionDisplay>()) {
                labels.push_back(display->label.Get()->text);
            }
        }
        return labels;
    }
    static std::vector<std::string> PageNames(const DebugMenu& menu)
    {
        std::vector<std::string> names;
        for (Engine::SceneObject* page : menu.TabPages()) {
            names.push_back(page->Name());
        }
        return names;
    }
    // The menu's providers from its own scene (save, room, item cheats...) are ignored by tests of
    // the order: only the test scene's pages count.
    static Engine::SceneObject* Page(const DebugMenu& menu, const std::string& name)
    {
        // The first page with the name wins, so this cannot reveal a duplicate tab. Tests that
        // care count the names from PageNames instead.
        for (Engine::SceneObject* page : menu.TabPages()) {
            if (page->Name() == name) {
                return page;
            }
        }
        return nullptr;
    }

    // Starts at 0 for each test, since the test framework builds a new fixture every time. That
    // keeps the name "Provider1" predictable.
    int count = 0;
};

// ArrangeOptions is called on the class itself, so this test needs neither the scene nor a
// provider.
TEST_F(DebugMenuTest, OptionsAreSortedByLabelUnlessOneHasASortingOrder)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<IDebugOption>> options;
        std::vector<std::string> expected;
    };
    // In the second case the orders are a=0, b=1, c=0. The single 1 switches the whole list to
    // sorting by order, so a and c tie at 0 and stay as given, and b comes last.
    const std::vector<Case> cases = {
        {"by label", {Text("b"), Text("c"), Text("a")}, {"a", "b", "c"}},
        {"one order above 0 sorts all by order", {Text("a", 0), Text("b", 1), Text("c", 0)}, {"a", "c", "b"}},
        {"equal keys keep the provider's order", {Text("x", 2), Text("y", 1), Text("z", 2)}, {"y", "x", "z"}},
        {"absent options are dropped", {nullptr, Text("b"), nullptr, Text("a")}, {"a", "b"}},
        {"absent options with sorting orders", {Text("b", 2), nullptr, Text("a", 1)}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        // Clearing the log keeps the warnings of earlier cases out of this case's count.
        log.Clear();
        EXPECT_EQ(Labels(DebugMenu::ArrangeOptions(c.options, "Dials")), c.expected) << c.name;
        // One warning is expected for each absent option: the fourth case holds two nulls and must
        // log two.
        const int absent = static_cast<int>(std::count(c.options.begin(), c.options.end(), nullptr));
        EXPECT_EQ(log.Count(LogLevel::Warning), absent) << c.name;
        if (absent > 0) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping invalid null option provided by: Dials")) << c.name;
        }
    }
}

TEST_F(DebugMenuTest, ProvidersOfOneTabShareAPageInClassNameOrder)
{
    DebugMenu& menu = LoadMenu();
    // Zebra is created before Alpha and Alpha lists a2 before a1, so neither creation order nor
    // listing order would give the expected rows.
    Provider<Zebra>("Cheats", [] { return std::vector<std::shared_ptr<IDebugOption>>{Text("z1"), Text("z2")}; });
    Provider<Alpha>("Cheats", [] { return std::vector<std::shared_ptr<IDebugOption>>{Text("a2"), Text("a1")}; });
    Provider<Alpha>("Aardvark", [] { return std::vector<std::shared_ptr<IDebugOption>>{Text("first")}; });

    menu.OpenInstant();
    ASSERT_NE(Page(menu, "Cheats"), nullptr);
    EXPECT_EQ(RowLabels(*Page(menu, "Cheats")), (std::vector<std::string>{"a1", "a2", "z1", "z2"}));
    // Tabs in tab-name order: the test's "Aardvark" before the menu's own "Debug", "Items"...
    const std::vector<std::string> pages = PageNames(menu);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), "Aardvark");
    // Two providers name this tab, yet it may appear only once.
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "Cheats"), 1);
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
}

TEST_F(DebugMenuTest, AnAbsentOptionOrAFaultyProviderLosesNoOtherRowOrTab)
{
    DebugMenu& menu = LoadMenu();
    Provider<Alpha>("Dials", [] { return std::vector<std::shared_ptr<IDebugOption>>{Text("b"), nullptr, Text("a")}; });
    // The exception is thrown while the menu collects its options, and must end up in the log
    // instead of escaping from OpenInstant.
    Provider<Faulty>("Broken", []() -> std::vector<std::shared_ptr<IDebugOption>> { throw std::runtime_error("no options today"); });

    menu.OpenInstant();
    ASSERT_NE(Page(menu, "Dials"), nullptr);
    EXPECT_EQ(RowLabels(*Page(menu, "Dials")), (std::vector<std::string>{"a", "b"}));
    // The warning names the scene object, here the first one created, and not the provider's class
    // or tab.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping invalid null option provided by: Provider1"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "no options today"));
    EXPECT_NE(Page(menu, "Debug"), nullptr); // the menu's own providers come after the faulty one
}

TEST_F(DebugMenuTest, EachOpeningRebuildsTheTabsFromTheLoadedScenes)
{
    DebugMenu& menu = LoadMenu();
    bool solved = false;
    // Holds the flag by reference, so the second opening sees the value set between the two
    // openings.
    Provider<Alpha>("Cheats", [&solved] {
        std::vector<std::shared_ptr<IDebugOption>> options;
        if (!solved) {
            options.push_back(std::make_shared<ButtonOption>("[Safe] ", "Solve", [&solved] { solved = true; }));
        }
        options.push_back(Text("Code"));
        return options;
    });
    menu.OpenInstant();
    // In byte order "C" (67) comes before "[" (91), which puts the bracketed label last.
    EXPECT_EQ(RowLabels(*Page(menu, "Cheats")), (std::vector<std::string>{"Code", "[Safe] "}));
    const size_t pages = menu.TabPages().size();
    solved = true;
    menu.CloseInstant();
    Step();
    menu.OpenInstant();
    EXPECT_EQ(RowLabels(*Page(menu, "Cheats")), (std::vector<std::string>{"Code"}));
    EXPECT_EQ(menu.TabPages().size(), pages);
    Step();
    // The container has one child that is not a tab page, hence the extra 1. Pages left over from
    // the first opening would push the count higher.
    EXPECT_EQ(menu.tabPageContainer.Get()->ChildCount(), pages + 1); // the old pages are gone
}

TEST_F(DebugMenuTest, AnEnumOptionShowsThePositionOfItsValue)
{
    DebugMenu& menu = LoadMenu();
    std::vector<int> reported;
    // Declared in this order, with values that are not their positions.
    std::shared_ptr<UI::EnumOption> quality;
    // The option is created inside the callback, so the pointer is filled only once opening the
    // menu has asked for the options.
    Provider<Alpha>("Perf", [&] {
        quality = std::make_shared<UI::EnumOption>("MSAA Quality", std::vector<UI::EnumOption::Entry>{{"Off", 1}, {"Two", 2}, {"Four", 4}, {"Eight", 8}},
                                                   4, [&reported](int index) { reported.push_back(index); });
        return std::vector<std::shared_ptr<IDebugOption>>{quality};
    });
    menu.OpenInstant();
    auto* dropdown = quality->Instance()->GetComponentInChildren<UI::DebugDropdown>(true);
    ASSERT_NE(dropdown, nullptr);
    // The starting value 4 is the third entry, so the dropdown stands at position 2.
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->label.Get()->text, "Four");
    dropdown->Step();
    // One step moves from position 2 to 3. The callback receives the position 3, while
    // DefaultValue gives that entry's value, 8.
    EXPECT_EQ(reported, std::vector<int>{3});
    EXPECT_EQ(quality->DefaultValue(), 8);
}

TEST_F(DebugMenuTest, ASavedSwitchShowsAndAppliesItsStoredValue)
{
    DebugMenu& menu = LoadMenu();
    for (const bool stored : {true, false}) {
        Engine::Prefs::SetInt("Test.Switch", stored ? 1 : 0);
        std::vector<bool> applied;
        std::shared_ptr<UI::BoolOption> option;
        auto& provider = Provider<Alpha>("Switches", [&] {
            // The default is the opposite of the stored value, so a switch that ignored its
            // preference would fail in both rounds.
            option = std::make_shared<UI::BoolOption>("Switch", !stored, [&applied](bool on) { applied.push_back(on); },
                                                      std::string("Test.Switch"));
            return std::vector<std::shared_ptr<IDebugOption>>{option};
        });
        menu.OpenInstant();
        // Opening the menu must call the setter exactly once, before anyone touches the toggle.
        EXPECT_EQ(applied, std::vector<bool>{stored});
        auto* toggle = option->Instance()->GetComponentInChildren<Engine::Toggle>(true);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->IsOn(), stored);
        EXPECT_EQ(toggle->graphic.Get()->Enabled(), stored) << "the checkmark shows the stored value";
        toggle->SetIsOn(!stored);
        // The fallback of -1 is neither 0 nor 1, so a missing key cannot pass for a stored value.
        EXPECT_EQ(Engine::Prefs::GetInt("Test.Switch", -1), stored ? 0 : 1);
        menu.CloseInstant();
        // The callback refers to variables that live for this round only, and the next round adds
        // another provider to the same tab. So this one is destroyed, and a step taken, before the
        // round ends.
        provider.Object().Destroy();
        Step();
    }
}

TEST_F(DebugMenuTest, ShowFpsIsStoredAndAppliedAtTheNextStart)
{
    DebugMenu& menu = LoadMenu();
    menu.OpenInstant();
    auto* fps = Engine::World::Get().FindComponent<UI::ToggleFPSDisplay>(true);
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->Shown());
    Engine::Toggle* toggle = nullptr;
    std::vector<UI::DebugOptionDisplay*> rows;
    Engine::World::Get().FindComponents(rows, true);
    // Searches the rows of all pages for the label, so the test does not depend on the tab the
    // switch sits in.
    for (UI::DebugOptionDisplay* row : rows) {
        if (row->label.Get()->text == "Show FPS") {
            toggle = row->Object().GetComponentInChildren<Engine::Toggle>(true);
        }
    }
    ASSERT_NE(toggle, nullptr);
    toggle->SetIsOn(true);
    EXPECT_EQ(Engine::Prefs::GetInt(UI::ToggleFPSDisplay::SaveKeyName, 0), 1);
    EXPECT_TRUE(fps->Shown());

    // The next start: the stored switch applies before the menu is ever opened.
    Engine::Loop::ResetEngine();
    // The game types are registered a second time after the reset, before the scene that uses them
    // is loaded.
    RegisterGameTypes();
    LoadMenu();
    Step();
    // Looked up again because the earlier pointer belongs to the world from before the reset.
    fps = Engine::World::Get().FindComponent<UI::ToggleFPSDisplay>(true);
    ASSERT_NE(fps, nullptr);
    EXPECT_TRUE(fps->Shown());
}

// The authored menu scene carries the rendering switches and the click areas, wired to their overlay.
TEST_F(DebugMenuTest, TheMenuSceneOffersTheRenderingSwitchesAndTheClickAreas)
{
    DebugMenu& menu = LoadMenu();
    menu.OpenInstant();
    ASSERT_NE(Page(menu, "Perf"), nullptr);
    ASSERT_NE(Page(menu, "Debug"), nullptr);
    const std::vector<std::string> perf = RowLabels(*Page(menu, "Perf"));
    for (const char* label : {"PP Antialiasing Mode", "Lights", "MSAA Quality", "Show FPS"}) {
        // Each label must occur exactly once. Other rows on the page are allowed, so adding one
        // does not break the test.
        EXPECT_EQ(std::count(perf.begin(), perf.end(), label), 1) << label;
    }
    const std::vector<std::string> debug = RowLabels(*Page(menu, "Debug"));
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "Click Areas"), 1);
    auto* areas = Engine::World::Get().FindComponent<UI::ClickAreaDebug>();
    ASSERT_NE(areas, nullptr);
    EXPECT_NE(areas->overlay.Get(), nullptr);
}

// The two save-file cheats ask first, then leave (the room) for the main menu.
TEST_F(DebugMenuTest, TheSaveCheatsAskFirstAndReturnToTheMainMenu)
{
    std::vector<std::string> targets;
    // Records the destination of each transition. The event is static and outlives this test's
    // list, so the subscription is removed at the end.
    auto subscription = SceneLoader::FromToTransitionStarted.Add(
        [&targets](const std::string&, const std::string& to) { targets.push_back(to); });
    struct Case {
        const char* label;
        const char* button;
        const char* logged;
    };
    for (const Case& c : {Case{"Delete Profiles", "Delete Profiles", "Deleted all profiles."},
                          Case{"Restart Fresh Game", "Delete Save", "Restarting game and deleting save file."}}) {
        targets.clear();
        UI::SaveFileCheats cheats;
        std::shared_ptr<ButtonOption> option;
        for (const auto& o : cheats.Options()) {
            if (o->PrefixLabel() == c.label) {
                // The cast yields null if the row is not a button, which the assertion below then
                // reports with the label.
                option = std::dynamic_pointer_cast<ButtonOption>(o);
            }
        }
        ASSERT_NE(option, nullptr) << c.label;
        EXPECT_EQ(option->ButtonName, c.button);
        // The first click only turns the button's text into the confirmation. The same option
        // object must get the second click, as it carries that state.
        option->Click();
        EXPECT_EQ(option->ButtonName, UI::ConfirmButtonName) << c.label;
        EXPECT_FALSE(log.Contains(c.logged)) << c.label;
        option->Click();
        EXPECT_TRUE(log.Contains(c.logged)) << c.label;
        // Waits for the loader to finish before the next cheat, so that one round's transition
        // cannot run into the next round's list.
        EXPECT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000)) << c.label;
        EXPECT_EQ(targets, std::vector<std::string>{"MainMenu"}) << c.label;
        log.Clear();
    }
    SceneLoader::FromToTransitionStarted.Remove(subscription);
}

} // namespace
} // namespace Trovask::Vorn::Testing
