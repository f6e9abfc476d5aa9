#pragma once
// What components offer the debug menu: options grouped under a tab name. The menu (built in
// development builds only) asks every options provider of the loaded scenes for its options each
// time it opens, shows each as a row (label, optional icon, widget) and binds the widget here:
//
//   BoolOption    toggle        "DebugOptionWidget_Toggle"
//   ButtonOption  button        "DebugOptionWidget_Button"
//   EnumOption    drop-down     "DebugOptionWidget_Dropdown"
//   TextOption    read-only     "DebugOptionWidget_Text"
//
// A widget template is loaded by key and instantiated under the row; the option binds the first
// component of its kind found in it (a Toggle, a Button with its first Text as the label, an
// IDebugDropdown, a Text). The option stays the owner of its instance and releases it.
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Trovask::Engine {
class Scene;
class Toggle;
class Button;
class Text;
class Graphic;
} // namespace Trovask::Engine

namespace Trovask::Vorn {

// The menu that shows an option; a button option closes it before its action when asked to.
class IDebugMenu {
public:
    virtual ~IDebugMenu() = default;
    virtual void CloseInstantly() = 0;
};

class IDebugOption {
public:
    virtual ~IDebugOption() = default;
    virtual IDebugMenu* DebugMenu() const = 0;
    virtual void SetDebugMenu(IDebugMenu* menu) = 0;
    virtual const std::string& PrefixLabel() const = 0;
    // The row height, when the row needs more than the template's.
    virtual std::optional<float> CustomHeight() const = 0;
    virtual int SortingOrder() const = 0;
    // The icon's sprite key; empty for none.
    virtual std::string Icon() const = 0;
    // Instantiates and binds the widget under parent; its root object. std::runtime_error when
    // the template cannot be loaded or instantiated.
    virtual Engine::SceneObject* InstantiateWidget(Engine::Scene& scene, Engine::SceneObject* parent) = 0;
    virtual void ReleaseInstance() = 0;
};

class IDebugOptionsProvider {
public:
    virtual ~IDebugOptionsProvider() = default;
    virtual std::string TabName() const = 0;
    // Produced when asked, so they reflect the state at that moment. Null entries are skipped
    // (with a warning) by the menu.
    virtual std::vector<std::shared_ptr<IDebugOption>> Options() = 0;
};

// A drop-down widget as the enumeration option sees it.
class IDebugDropdown {
public:
    virtual ~IDebugDropdown() = default;
    virtual void SetOptions(const std::vector<std::string>& names) = 0;
    virtual void SetValueWithoutNotify(int index) = 0;
    virtual Engine::Event<int>& ValueChanged() = 0;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

// The common part of the option kinds over their value type.
template <typename T>
class DebugOption : public IDebugOption {
public:
    DebugOption() = default;
    explicit DebugOption(std::string label, T value = T{}) : prefixLabel(std::move(label)), defaultValue(std::move(value)) {}
    // Kinds that bind handlers release in their own destructor, while Unbind is still theirs.
    ~DebugOption() override { ReleaseInstance(); }
    DebugOption(const DebugOption&) = delete;
    DebugOption& operator=(const DebugOption&) = delete;

    IDebugMenu* DebugMenu() const override { return debugMenu; }
    void SetDebugMenu(IDebugMenu* menu) override { debugMenu = menu; }
    const std::string& PrefixLabel() const override { return prefixLabel; }
    void SetPrefixLabel(std::string value) { prefixLabel = std::move(value); }
    std::optional<float> CustomHeight() const override { return customHeight; }
    void SetCustomHeight(std::optional<float> value) { customHeight = value; }
    int SortingOrder() const override { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    std::string Icon() const override { return icon; }
    void SetIcon(std::string sprite) { icon = std::move(sprite); }

    const T& DefaultValue() const { return defaultValue; }

    Engine::SceneObject* InstantiateWidget(Engine::Scene& scene, Engine::SceneObject* parent) override
    {
        ReleaseInstance();
        widgetHandle = Engine::Assets::LoadAsync<Engine::SceneTemplate>(WidgetTemplateKey());
        if (!widgetHandle.WaitForCompletion()) {
            const std::string error = widgetHandle.Error();
            widgetHandle.Release();
            throw std::runtime_error("Debug option widget '" + WidgetTemplateKey() + "' failed to load: " + error);
        }
        Engine::SceneObject* root = Engine::Assets::Instantiate(widgetHandle, scene, parent);
        if (root == nullptr) {
            widgetHandle.Release();
            throw std::runtime_error("Debug option widget '" + WidgetTemplateKey() + "' cannot be instantiated.");
        }
        instance = root;
        Bind(*root);
        return root;
    }

    void ReleaseInstance() override
    {
        Unbind();
        if (Engine::SceneObject* root = instance.Get()) {
            root->Destroy();
        }
        instance.Reset();
        if (widgetHandle.IsValid()) {
            widgetHandle.Release();
        }
    }

    Engine::SceneObject* Instance() const { return instance.Get(); }

protected:
    virtual std::string WidgetTemplateKey() const = 0;
    // Finds and sets up the widget's component in a fresh instance.
    virtual void Bind(Engine::SceneObject& root) = 0;
    // Drops the handlers bound to a widget that may outlive the binding.
    virtual void Unbind() {}

    IDebugMenu* debugMenu = nullptr;
    std::string prefixLabel;
    std::optional<float> customHeight;
    int sortingOrder = 0;
    std::string icon;
    T defaultValue{};
    Engine::AssetHandle<Engine::SceneTemplate> widgetHandle;
    Engine::Ref<Engine::SceneObject> instance;
};

// A switch; with a preference key its value survives restarts (stored as 0 or 1).
class BoolOption : public DebugOption<bool> {
public:
    static constexpr const char* WidgetKey = "DebugOptionWidget_Toggle";

    // With a save key the stored value (or the default when none is stored) becomes the value and
    // valueChanged runs at once, so a saved switch takes effect when its options are listed.
    BoolOption(std::string label, bool value, std::function<void(bool)> valueChanged,
               std::optional<std::string> saveKey = std::nullopt);
    ~BoolOption() override { ReleaseInstance(); }

    // What the toggle calls: stores the value (and the preference, flushed) and reports it.
    void SetValue(bool value);
    bool Value() const { return defaultValue; }

    std::function<void(bool)> valueChanged;
    std::optional<std::string> saveKey;

protected:
    std::string WidgetTemplateKey() const override { return WidgetKey; }
    void Bind(Engine::SceneObject& root) override;
    void Unbind() override;

private:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Subscription toggleSubscription{};
};

class ButtonOption : public DebugOption<std::function<void(ButtonOption&)>> {
public:
    static constexpr const char* WidgetKey = "DebugOptionWidget_Button";

    ButtonOption() = default;
    ButtonOption(std::string label, std::optional<std::string> buttonName, std::function<void()> action);
    ButtonOption(std::string label, std::optional<std::string> buttonName, std::function<void(ButtonOption&)> action);
    ~ButtonOption() override { ReleaseInstance(); }

    // What the button calls: closes the menu first when asked to, then runs the action.
    void Click();

    bool Interactable() const { return interactable; }
    // Also updates a widget that already exists.
    void SetInteractable(bool value);
    void SetAction(std::function<void(ButtonOption&)> action) { defaultValue = std::move(action); }
    // Both also update a widget that already exists.
    void SetButtonName(std::string name);
    void SetColor(Engine::Color color);

    bool CloseDebugMenuBeforeClickAction = false;
    Engine::Color Color = Engine::Color::White();
    std::string ButtonName;

protected:
    std::string WidgetTemplateKey() const override { return WidgetKey; }
    void Bind(Engine::SceneObject& root) override;
    void Unbind() override;

private:
    bool interactable = true;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> buttonLabel;
    Engine::Ref<Engine::Graphic> buttonGraphic;
    Engine::Subscription clickSubscription{};
};

// A choice among the values of an enumeration, given as (name, integer value) in declaration
// order. The drop-down shows the names in that order and starts at the position of the value
// (values need not be 0, 1, 2, ...); a selection reports the selected position, ValueAt turns it
// back into the value.
class EnumOption : public DebugOption<int> {
public:
    static constexpr const char* WidgetKey = "DebugOptionWidget_Dropdown";

    using Entry = std::pair<std::string, int>;
    EnumOption(std::string label, std::vector<Entry> entries, int value, std::function<void(int)> valueChanged);
    ~EnumOption() override { ReleaseInstance(); }

    // What the drop-down calls with the selected position.
    void Select(int index);
    std::vector<std::string> ValueNames() const;
    // The position of the value in declaration order; 0 when it is none of them.
    int IndexOf(int value) const;
    // The value at a position; the first value for a position outside the list.
    int ValueAt(int index) const;
    // The position the drop-down shows.
    int SelectedIndex() const { return IndexOf(defaultValue); }

    std::function<void(int)> valueChanged;

protected:
    std::string WidgetTemplateKey() const override { return WidgetKey; }
    void Bind(Engine::SceneObject& root) override;
    void Unbind() override;

private:
    std::vector<Entry> entries;
    Engine::Ref<Engine::Component> dropdown;
    Engine::Subscription dropdownSubscription{};
};

class TextOption : public DebugOption<std::string> {
public:
    static constexpr const char* WidgetKey = "DebugOptionWidget_Text";

    TextOption(std::string label, std::string text) : DebugOption(std::move(label), std::move(text)) {}

protected:
    std::string WidgetTemplateKey() const override { return WidgetKey; }
    void Bind(Engine::SceneObject& root) override;
};

} // namespace Trovask::Vorn::UI
