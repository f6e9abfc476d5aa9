/*
 * Connects debug options to the widgets that show them. InstantiateWidget calls Bind on a fresh
 * widget, which finds the component, copies the option's state into it and subscribes a handler;
 * user input then comes back through SetValue, Click or Select, which update the option or run its
 * callback. The option holds the state and the widget only mirrors it, so a widget can be released
 * and built again without losing anything. The handlers capture the option itself, so Unbind has
 * to remove them before the option goes away.
 */
#include "game/debug/DebugOption.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Trovask::Vorn::UI {

namespace {

// The first component of kind T in the widget, inactive parts included.
template <typename T>
T* FindWidgetPart(Engine::SceneObject& root)
{
    return root.GetComponentInChildren<T>(true);
}

// Searches by hand because IDebugDropdown is an interface and not a component type. An object's
// own components come before its children, and a component already being destroyed is passed over.
// The result is returned as a Component so that the caller can keep a Ref to it.
Engine::Component* FindDropdown(Engine::SceneObject& root)
{
    for (const auto& component : root.Components()) {
        if (dynamic_cast<IDebugDropdown*>(component.get()) != nullptr && !component->IsDestroying()) {
            return component.get();
        }
    }
    for (const auto& child : root.Children()) {
        if (Engine::Component* found = FindDropdown(*child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// --- BoolOption ---------------------------------------------------------------------------

BoolOption::BoolOption(std::string label, bool value, std::function<void(bool)> changed, std::optional<std::string> key)
    : DebugOption(std::move(label), value), valueChanged(std::move(changed)), saveKey(std::move(key))
{
    if (saveKey) {
        // The passed value is only the fallback for a key with nothing stored, and it is not
        // written back here. Without a key the callback does not run during construction.
        defaultValue = Engine::Prefs::GetInt(*saveKey, value ? 1 : 0) != 0;
        if (valueChanged) {
            valueChanged(defaultValue);
        }
    }
}

void BoolOption::SetValue(bool value)
{
    // The new value is stored before the callback runs, so a callback that reads Value() sees it.
    defaultValue = value;
    if (saveKey) {
        Engine::Prefs::SetInt(*saveKey, value ? 1 : 0);
        Engine::Prefs::Save();
    }
    if (valueChanged) {
        valueChanged(value);
    }
}

void BoolOption::Bind(Engine::SceneObject& root)
{
    Engine::Toggle* found = FindWidgetPart<Engine::Toggle>(root);
    if (found == nullptr) {
        throw std::runtime_error(std::string("Debug option widget '") + WidgetKey + "' has no toggle.");
    }
    toggle = found;
    // Set without notifying, since the handler would otherwise save the preference and run the
    // callback just because the menu opened.
    found->SetIsOnWithoutNotify(defaultValue);
    // The checkmark as authored may disagree with a toggle whose state did not change.
    if (Engine::Graphic* check = found->graphic.Get()) {
        check->SetEnabled(defaultValue);
    }
    toggleSubscription = found->onValueChanged.Add([this](bool value) { SetValue(value); });
}

// Also runs when nothing is bound, because InstantiateWidget releases any earlier instance first.
// A toggle that was destroyed with its widget gives null, and only the fields are reset.
void BoolOption::Unbind()
{
    if (Engine::Toggle* bound = toggle.Get()) {
        bound->onValueChanged.Remove(toggleSubscription);
    }
    toggle.Reset();
    toggleSubscription = {};
}

// --- ButtonOption -------------------------------------------------------------------------

ButtonOption::ButtonOption(std::string label, std::optional<std::string> buttonName, std::function<void()> action)
    : ButtonOption(std::move(label), std::move(buttonName),
                   action ? std::function<void(ButtonOption&)>([action](ButtonOption&) { action(); })
                          : std::function<void(ButtonOption&)>())
{
}

// The action is kept as the option's defaultValue; a missing button name becomes an empty one.
ButtonOption::ButtonOption(std::string label, std::optional<std::string> buttonName,
                           std::function<void(ButtonOption&)> action)
    : DebugOption(std::move(label), std::move(action)), ButtonName(buttonName.value_or(""))
{
}

void ButtonOption::Click()
{
    if (CloseDebugMenuBeforeClickAction && debugMenu != nullptr) {
        debugMenu->CloseInstantly();
    }
    if (defaultValue) {
        // A copy: the action may replace itself or release this option's widget.
        auto action = defaultValue;
        action(*this);
    }
}

void ButtonOption::SetInteractable(bool value)
{
    // Kept in the option as well, so that a widget bound later starts with the same state.
    interactable = value;
    if (Engine::Button* bound = button.Get()) {
        bound->interactable = value;
    }
}

void ButtonOption::SetButtonName(std::string name)
{
    ButtonName = std::move(name);
    if (Engine::Text* label = buttonLabel.Get()) {
        label->text = ButtonName;
    }
}

void ButtonOption::SetColor(Engine::Color color)
{
    Color = color;
    if (Engine::Graphic* graphic = buttonGraphic.Get()) {
        graphic->color = Color;
    }
}

void ButtonOption::Bind(Engine::SceneObject& root)
{
    Engine::Button* found = FindWidgetPart<Engine::Button>(root);
    if (found == nullptr) {
        throw std::runtime_error(std::string("Debug option widget '") + WidgetKey + "' has no button.");
    }
    button = found;
    found->interactable = interactable;
    // The tint goes to the button's target graphic, or to a graphic on the button's own object
    // when none is set. Unlike the button itself, the graphic and the label may be missing without
    // an error.
    if (Engine::Graphic* graphic = found->targetGraphic.Get() != nullptr ? found->targetGraphic.Get()
                                                                          : found->Object().GetComponent<Engine::Graphic>()) {
        graphic->color = Color;
        buttonGraphic = graphic;
    }
    if (Engine::Text* label = FindWidgetPart<Engine::Text>(root)) {
        label->text = ButtonName;
        buttonLabel = label;
    }
    clickSubscription = found->onClick.Add([this] { Click(); });
}

void ButtonOption::Unbind()
{
    if (Engine::Button* bound = button.Get()) {
        bound->onClick.Remove(clickSubscription);
    }
    button.Reset();
    buttonLabel.Reset();
    buttonGraphic.Reset();
    clickSubscription = {};
}

// --- EnumOption ---------------------------------------------------------------------------

EnumOption::EnumOption(std::string label, std::vector<Entry> values, int value, std::function<void(int)> changed)
    : DebugOption(std::move(label), value), valueChanged(std::move(changed)), entries(std::move(values))
{
}

std::vector<std::string> EnumOption::ValueNames() const
{
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) {
        names.push_back(entry.first);
    }
    return names;
}

// When several entries share a value, the first one is found. With entries (Low, 10) and (High,
// 30), the value 30 gives position 1, while 20 is not listed and gives 0.
int EnumOption::IndexOf(int value) const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second == value) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int EnumOption::ValueAt(int index) const
{
    if (entries.empty()) {
        return 0;
    }
    // With the same two entries, position 1 gives 30, while -1 or 5 falls back to 10.
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)].second
                                                                     : entries.front().second;
}

// The option stores the value, but the callback receives the position as it was passed in; a
// callback that needs the value has to convert it with ValueAt.
void EnumOption::Select(int index)
{
    defaultValue = ValueAt(index);
    if (valueChanged) {
        valueChanged(index);
    }
}

void EnumOption::Bind(Engine::SceneObject& root)
{
    Engine::Component* found = FindDropdown(root);
    if (found == nullptr) {
        throw std::runtime_error(std::string("Debug option widget '") + WidgetKey + "' has no drop-down.");
    }
    auto* list = dynamic_cast<IDebugDropdown*>(found);
    dropdown = found;
    // The names go in first because the selected position counts into them.
    list->SetOptions(ValueNames());
    list->SetValueWithoutNotify(SelectedIndex());
    dropdownSubscription = list->ValueChanged().Add([this](int index) { Select(index); });
}

void EnumOption::Unbind()
{
    if (Engine::Component* bound = dropdown.Get()) {
        // The cast succeeds because Bind stores only a component that FindDropdown has already
        // matched to the interface.
        dynamic_cast<IDebugDropdown*>(bound)->ValueChanged().Remove(dropdownSubscription);
    }
    dropdown.Reset();
    dropdownSubscription = {};
}

// --- TextOption ---------------------------------------------------------------------------

void TextOption::Bind(Engine::SceneObject& root)
{
    Engine::Text* found = FindWidgetPart<Engine::Text>(root);
    if (found == nullptr) {
        throw std::runtime_error(std::string("Debug option widget '") + WidgetKey + "' has no text.");
    }
    // Copied once and with no handler, so this kind needs no Unbind of its own.
    found->text = defaultValue;
}

} // namespace Trovask::Vorn::UI
