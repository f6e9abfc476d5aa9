/*
 * Supplies the debug menu with buttons and switches that delete saves, load rooms, hand out items,
 * open the feedback form and show performance figures. Options() builds new option objects on
 * every call, so states such as a greyed-out item button are worked out anew each time. The
 * callbacks capture what they need by value or through a Ref, because a click comes long after the
 * list was built. The two stats displays share a base that smooths the frame time and writes the
 * text, while each subclass supplies the wording and the preference key.
 */
#include "game/debugmenu/DebugCheats.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/debugmenu/DebugMenu.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/items/ItemCollector.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/analytics/FeedbackForm.h"

namespace Trovask::Vorn::UI {

namespace {

// Searching backwards from position 0 can only match at the very start. "Item_Key" without "Item_"
// gives "Key"; a text that lacks the prefix comes back unchanged.
std::string WithoutPrefix(const std::string& text, std::string_view prefix)
{
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

void LoadMainMenu()
{
    SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>(SaveFileCheats::MainMenuScene));
}

} // namespace

std::shared_ptr<ButtonOption> MakeConfirmedButton(std::string label, std::string buttonName, std::function<void()> action)
{
    // Starts with an empty action; the two-step one is set below.
    auto option = std::make_shared<ButtonOption>(std::move(label), buttonName, std::function<void(ButtonOption&)>());
    // Shared: a click runs a copy of the action.
    auto armed = std::make_shared<bool>(false);
    option->SetAction([action = std::move(action), armed](ButtonOption& self) {
        // Nothing sets the flag back, so this option stays armed; a newly built one starts
        // unarmed.
        if (!*armed) {
            *armed = true;
            self.SetButtonName(ConfirmButtonName);
            self.SetColor(Engine::Color(0.93f, 0.45f, 0.4f, 1.0f));
            return;
        }
        // The menu closes before the action runs, since the action may replace the scene.
        if (IDebugMenu* menu = self.DebugMenu()) {
            menu->CloseInstantly();
        }
        // A copy: the action may end this option's life.
        auto run = action;
        run();
    });
    return option;
}

// --- SaveFileCheats -----------------------------------------------------------------------

std::vector<std::shared_ptr<IDebugOption>> SaveFileCheats::Options()
{
    // The actions are static functions, so the buttons keep no pointer to this component.
    return {MakeConfirmedButton("Delete Profiles", "Delete Profiles", &SaveFileCheats::DeleteProfiles),
            MakeConfirmedButton("Restart Fresh Game", "Delete Save", &SaveFileCheats::DeleteSave)};
}

void SaveFileCheats::DeleteProfiles()
{
    ProfileManager::DeleteAllProfiles();
    LoadMainMenu();
}

void SaveFileCheats::DeleteSave()
{
    Engine::Log::Info("Restarting game and deleting save file.");
    // Without a current save there is nothing to delete, but the main menu is loaded all the same.
    if (const std::shared_ptr<SaveFile>& current = SaveFile::Current()) {
        current->Delete();
    }
    LoadMainMenu();
}

// --- RoomCheats ---------------------------------------------------------------------------

std::vector<std::shared_ptr<IDebugOption>> RoomCheats::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options;
    std::string error;
    // Without a catalogue the list is simply empty.
    if (!Engine::Assets::EnsureCatalog(error)) {
        return options;
    }
    int order = 0;
    for (const std::string& room : Engine::Assets::KeysWithLabels({"Scene", "Room"})) {
        // The key is captured by value because the loop's reference ends with each pass. Only the
        // label loses the prefix; the request gets the full key.
        auto option = std::make_shared<ButtonOption>("", WithoutPrefix(room, SceneLoader::RoomPrefix), [room] {
            SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(room));
        });
        option->CloseDebugMenuBeforeClickAction = true;
        // Counting starts at 1 because the menu sorts by these numbers only if one is above 0.
        // Otherwise it would sort by prefix label, which is empty for every room.
        option->SetSortingOrder(++order); // the catalogue's order
        options.push_back(std::move(option));
    }
    return options;
}

// --- ItemCheats ---------------------------------------------------------------------------

std::vector<std::shared_ptr<IDebugOption>> ItemCheats::Options()
{
    // Sorts positions instead of the names themselves, so that each item still finds its icon at
    // the same index.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    auto lower = [](std::string text) {
        // The unsigned char matters: tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // Compares whole identifiers without regard to case. For "Item_key", "Item_Axe" the order
    // becomes 1, 0, so Axe is button 1 and takes icons[1]. Equal names keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lower(items[a]) < lower(items[b]); });
    std::vector<std::shared_ptr<IDebugOption>> options;
    int number = 0;
    for (size_t index : order) {
        const std::string item = items[index];
        ++number;
        auto option = std::make_shared<ButtonOption>(std::to_string(number), WithoutPrefix(item, "Item_"),
                                                     [item](ButtonOption& self) {
                                                         ItemCollector::AddToInventory(item);
                                                         // One click per listing: the button goes dead once
                                                         // the item has been added.
                                                         self.SetInteractable(false);
                                                     });
        option->SetSortingOrder(number);
        // The icon table may be shorter than the item table; later items then have no icon.
        if (index < icons.size()) {
            option->SetIcon(icons[index]);
        }
        const std::shared_ptr<SaveFile>& save = SaveFile::Current();
        // Judged once, when the list is built. With no save, or with the item already active or
        // archived in it, the button is shown but cannot be clicked.
        option->SetInteractable(save != nullptr && !save->IsActiveOrArchivedItem(item));
        options.push_back(std::move(option));
    }
    return options;
}

// --- FeedbackFormCheats ------------------------------------------------------------------

std::vector<std::shared_ptr<IDebugOption>> FeedbackFormCheats::Options()
{
    // With no form to open, neither the button nor the hint is listed.
    if (FeedbackForm::Find() == nullptr) {
        return {};
    }
    auto open = std::make_shared<ButtonOption>("Feedback", "Open Form", &FeedbackFormCheats::OpenForm);
    open->CloseDebugMenuBeforeClickAction = true;
    return {open, std::make_shared<TextOption>("Feedback", "Or tap/hold with 4 fingers")};
}

void FeedbackFormCheats::OpenForm()
{
    FeedbackForm::Open();
}

// --- The stats displays -------------------------------------------------------------------

void StatsDisplay::SetShown(bool value)
{
    // Kept even when there is no text object, since Update and Shown() go by this flag.
    shown = value;
    if (Engine::Text* shownText = text.Get()) {
        shownText->SetEnabled(value);
    }
}

// A missing preference counts as off. SaveKey() returns the same key that the subclass gives its
// switch, so both refer to one stored value.
void StatsDisplay::Start() { SetShown(Engine::Prefs::GetInt(SaveKey(), 0) != 0); }

void StatsDisplay::Update()
{
    const float delta = Engine::Time::UnscaledDeltaTime();
    if (delta > 0) {
        // Moves a tenth of the way to the newest frame time: from 0.02 s, a single frame of 0.12 s
        // gives 0.03 s. This runs while hidden too, so the figure is already settled when the text
        // appears.
        smoothedDelta += (delta - smoothedDelta) * 0.1f;
    }
    if (shown) {
        if (Engine::Text* shownText = text.Get()) {
            shownText->text = Describe();
        }
    }
}

std::vector<std::shared_ptr<IDebugOption>> ToggleFPSDisplay::Options()
{
    Engine::Ref<ToggleFPSDisplay> self(this);
    return {std::make_shared<BoolOption>("Show FPS", false, [self](bool on) {
        if (ToggleFPSDisplay* display = self.Get()) {
            display->SetShown(on);
        }
    }, std::string(SaveKeyName))};
}

std::string ToggleFPSDisplay::Describe()
{
    char line[32];
    // A smoothed time of 0.02 s reads "50 FPS"; the test avoids dividing by zero.
    std::snprintf(line, sizeof line, "%.0f FPS", smoothedDelta > 0 ? 1.0f / smoothedDelta : 0.0f);
    return line;
}

std::vector<std::shared_ptr<IDebugOption>> ProfilerDisplay::Options()
{
    Engine::Ref<ProfilerDisplay> self(this);
    return {std::make_shared<BoolOption>("Profiler Statistics", false, [self](bool on) {
        if (ProfilerDisplay* display = self.Get()) {
            display->SetShown(on);
        }
    }, std::string(SaveKeyName))};
}

std::string ProfilerDisplay::Describe()
{
    char line[96];
    // Seconds become milliseconds here, so 0.02 reads "20 ms"; the load time stays in seconds.
    // snprintf cuts off whatever would not fit the buffer.
    std::snprintf(line, sizeof line, "Frame Time: %.0f ms\nScene Load: %.1f s", smoothedDelta * 1000.0f,
                  SceneLoader::LastSceneLoadDuration());
    return line;
}

} // namespace Trovask::Vorn::UI
