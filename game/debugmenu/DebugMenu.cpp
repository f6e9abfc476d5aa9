/*
 * Builds the menu's tabs and rows anew on every opening, from the option providers found in the
 * loaded scenes. Open leads to RegisterOptions, which clears the previous tabs, collects and sorts
 * the providers, then copies one page and button per tab name and one row per option. Child 0 of
 * the page container and of the button container is the template for those copies, so it must stay
 * in place and loops over real tabs start at 1. A row shares ownership of its option and lets go
 * of the option's widget and menu pointer when it is destroyed.
 */
#include "game/debugmenu/DebugMenu.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/ObjectCopy.h"
#include "game/ui/TabGroup.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Trovask::Vorn::UI {

namespace {

// The class part of a registered type name ("Trovask.Vorn.SaveFileCheats" -> "SaveFileCheats").
std::string ShortName(const std::string& typeName)
{
    const size_t dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

} // namespace

// --- DebugOptionDisplay -------------------------------------------------------------------

void DebugOptionDisplay::Show(std::shared_ptr<IDebugOption> option)
{
    // The option must not be null, as it is used at once; ArrangeOptions has removed such entries
    // by then. Sharing ownership keeps it alive as long as its row.
    debugOption = std::move(option);
    if (Engine::Text* text = label.Get()) {
        text->text = debugOption->PrefixLabel();
    }
    if (Engine::Image* icon = iconContainer.Get()) {
        icon->sprite = debugOption->Icon();
        // An option without an icon has an empty sprite key, and its image is switched off.
        icon->SetEnabled(!icon->sprite.empty());
    }
    // The widget goes straight under the row when no container is set.
    Engine::SceneObject* parent = widgetContainer.Get() != nullptr ? widgetContainer.Get() : &Object();
    debugOption->InstantiateWidget(Object().OwnerScene(), parent);
    // The height goes both to the rectangle and to the layout element, whichever of them the row
    // has. Without a custom height the template's own values stay.
    if (const std::optional<float> height = debugOption->CustomHeight()) {
        if (auto* rect = Object().GetComponent<Engine::RectTransform>()) {
            rect->sizeDelta.y = *height;
        }
        if (auto* element = Object().GetComponent<Engine::LayoutElement>()) {
            element->preferredHeight = *height;
            element->minHeight = *height;
        }
    }
}

void DebugOptionDisplay::OnDestroyed()
{
    // Empty for a row that never had Show called, such as the template itself.
    if (debugOption) {
        debugOption->ReleaseInstance();
        // Someone else may still hold the option, which must not keep pointing to a menu that
        // could be gone.
        debugOption->SetDebugMenu(nullptr);
        debugOption.reset();
    }
}

// --- DebugMenu ----------------------------------------------------------------------------

void DebugMenu::OnCreated()
{
    // The templates stay inactive from the start; only their copies are shown.
    if (DebugOptionDisplay* row = optionDisplayTemplate.Get()) {
        row->Object().SetActive(false);
    }
    // Only child 0 is switched off here, the template that ContentArea copies later.
    for (Engine::SceneObject* container : {tabPageContainer.Get(), tabButtonContainer.Get()}) {
        if (container != nullptr && container->ChildCount() > 0) {
            container->Child(0).SetActive(false);
        }
    }
    Panel::OnCreated();
}

void DebugMenu::Open(bool playAnimation)
{
    Panel::Open(playAnimation);
    // Gathering on each opening picks up providers from scenes loaded since the last one and drops
    // those that have gone.
    RegisterOptions();
}

std::vector<DebugMenu::Provider> DebugMenu::CollectProviders()
{
    std::vector<Provider> providers;
    for (const auto& scene : Engine::World::Get().Scenes()) {
        if (!scene->IsLoaded()) {
            continue;
        }
        scene->Visit([&providers](Engine::SceneObject& object) {
            for (const auto& component : object.Components()) {
                // A component on its way out must not be listed, since the entry keeps a plain
                // pointer that RegisterOptions calls soon after.
                if (component->IsDestroying()) {
                    continue;
                }
                if (auto* provider = dynamic_cast<IDebugOptionsProvider*>(component.get())) {
                    std::string type = Engine::TypeRegistry::NameOf(*component);
                    if (type.empty()) {
                        // An unregistered type falls back to the language's own type name, so
                        // there is still something to sort by and to log.
                        type = typeid(*component).name();
                    }
                    providers.push_back({provider, ShortName(type), object.Name()});
                }
            }
            return false;
        });
    }
    OrderProviders(providers);
    return providers;
}

void DebugMenu::OrderProviders(std::vector<Provider>& providers)
{
    std::vector<std::pair<std::string, Provider>> keyed;
    keyed.reserve(providers.size());
    for (Provider& provider : providers) {
        // Reads each tab name once, up front, instead of in every comparison.
        keyed.emplace_back(provider.provider->TabName(), std::move(provider));
    }
    // By tab, then by class: Perf/ToggleFPSDisplay, Debug/SaveFileCheats, Debug/FeedbackFormCheats
    // comes out as FeedbackFormCheats, SaveFileCheats, ToggleFPSDisplay. Equal pairs keep the
    // order they were found in. Pages are created in this order, so it also decides the order of
    // the tabs.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return a.second.className < b.second.className;
    });
    providers.clear();
    for (auto& [tab, provider] : keyed) {
        providers.push_back(std::move(provider));
    }
}

std::vector<std::shared_ptr<IDebugOption>> DebugMenu::ArrangeOptions(std::vector<std::shared_ptr<IDebugOption>> options,
                                                                     const std::string& providerName)
{
    // Absent options go first, so neither the sort nor a row ever meets one.
    const auto absent = std::remove(options.begin(), options.end(), nullptr);
    if (absent != options.end()) {
        // What lies behind the new end has no meaningful value after std::remove. The loop only
        // counts it, giving one warning per null option.
        for (auto it = absent; it != options.end(); ++it) {
            Engine::Log::Warning("Skipping invalid null option provided by: " + providerName);
        }
        options.erase(absent, options.end());
    }
    // A single positive number switches the whole list to sorting by number. Orders 0, 2, 1 become
    // 0, 1, 2, so options left at 0 come before the numbered ones. If none is positive, the labels
    // decide.
    const bool bySortingOrder = std::any_of(options.begin(), options.end(), [](const auto& o) { return o->SortingOrder() > 0; });
    if (bySortingOrder) {
        std::stable_sort(options.begin(), options.end(),
                         [](const auto& a, const auto& b) { return a->SortingOrder() < b->SortingOrder(); });
    } else {
        std::stable_sort(options.begin(), options.end(),
                         [](const auto& a, const auto& b) { return a->PrefixLabel() < b->PrefixLabel(); });
    }
    return options;
}

void DebugMenu::ClearTabs()
{
    for (Engine::SceneObject* container : {tabPageContainer.Get(), tabButtonContainer.Get()}) {
        if (container == nullptr) {
            continue;
        }
        // Out of the container at once, so this opening's lookups never find them.
        std::vector<Engine::SceneObject*> old;
        // Gathers the children first, because the loop below changes the container while it works.
        // Starting at 1 spares the template.
        for (size_t i = 1; i < container->ChildCount(); ++i) {
            old.push_back(&container->Child(i));
        }
        for (Engine::SceneObject* child : old) {
            child->SetActive(false);
            child->Destroy();
        }
    }
}

std::vector<Engine::SceneObject*> DebugMenu::TabPages() const
{
    std::vector<Engine::SceneObject*> pages;
    if (Engine::SceneObject* container = tabPageContainer.Get()) {
        for (size_t i = 1; i < container->ChildCount(); ++i) {
            // A page being destroyed must not be found by name, or new rows would vanish along
            // with it.
            if (!container->Child(i).IsDestroying()) {
                pages.push_back(&container->Child(i));
            }
        }
    }
    return pages;
}

Engine::SceneObject& DebugMenu::ContentArea(const std::string& tabName)
{
    Engine::SceneObject* pages = tabPageContainer.Get();
    Engine::SceneObject* buttons = tabButtonContainer.Get();
    // Both templates are required, as a page and its button are made together. The exception is
    // caught in RegisterOptions and logged against the provider being handled.
    if (pages == nullptr || pages->ChildCount() == 0 || buttons == nullptr || buttons->ChildCount() == 0) {
        throw std::runtime_error("The debug menu has no tab page or tab button template.");
    }
    Engine::SceneObject* page = nullptr;
    for (Engine::SceneObject* candidate : TabPages()) {
        // Providers that name the same tab share one page, with their rows one after another.
        if (candidate->Name() == tabName) {
            page = candidate;
            break;
        }
    }
    if (page == nullptr) {
        // The copy is named after the tab, which is what the search above compares for the next
        // provider.
        page = &CopyObject(pages->Child(0), pages, tabName);
        Engine::SceneObject& button = CopyObject(buttons->Child(0), buttons, tabName);
        if (auto* tab = button.GetComponent<TabButton>()) {
            // Ties the new button to the page it stands for.
            tab->tabPage = page;
            if (Engine::Text* text = tab->label.Get()) {
                text->text = tabName;
            }
        }
        page->SetActive(true);
        button.SetActive(true);
    }
    if (page->ChildCount() == 0 || page->Child(0).ChildCount() == 0) {
        throw std::runtime_error("Debug menu tab page '" + tabName + "' has no content area.");
    }
    // Rows go two levels down, into the first child of the page's first child, so the page
    // template must be built that way.
    return page->Child(0).Child(0);
}

void DebugMenu::RegisterOptions()
{
    // Must come first, or ContentArea would find last time's pages and add the same rows again.
    ClearTabs();
    DebugOptionDisplay* rowTemplate = optionDisplayTemplate.Get();
    for (const Provider& entry : CollectProviders()) {
        // One try per provider: a failure skips the rest of that provider's options, keeps the
        // rows already made and goes on with the next provider.
        try {
            const std::string tabName = entry.provider->TabName();
            Engine::SceneObject& content = ContentArea(tabName);
            // The null-option warning names the scene object, or the class if the object has no
            // name.
            const std::string name = entry.objectName.empty() ? entry.className : entry.objectName;
            for (std::shared_ptr<IDebugOption>& option : ArrangeOptions(entry.provider->Options(), name)) {
                // Tested inside the loop, so a provider without options raises no error over a
                // missing template.
                if (rowTemplate == nullptr) {
                    throw std::runtime_error("The debug menu has no row template.");
                }
                Engine::SceneObject& rowObject = CopyObject(rowTemplate->Object(), &content);
                // The row template is inactive, so its copy has to be switched on.
                rowObject.SetActive(true);
                auto* row = rowObject.GetComponent<DebugOptionDisplay>();
                row->Show(option);
                // Lets the option reach this menu, for instance so that a confirmed button can
                // close it.
                option->SetDebugMenu(this);
            }
        } catch (const std::exception& error) {
            Engine::Log::Exception(std::string("Debug menu: ") + entry.className + ": " + error.what());
        }
    }
    // Child 0 is the template, so child 1 is the first real tab; with no tabs there is nothing to
    // select.
    if (Engine::SceneObject* buttons = tabButtonContainer.Get(); buttons != nullptr && buttons->ChildCount() > 1) {
        if (auto* first = buttons->Child(1).GetComponent<TabButton>()) {
            // Selection goes through the group if the button has one, otherwise straight to the
            // button.
            if (TabGroup* group = first->group.Get()) {
                group->Select(*first);
            } else {
                first->Select();
            }
        }
    }
}

DebugMenu* FindDebugMenu() { return Engine::World::Get().FindComponent<DebugMenu>(true); }

} // namespace Trovask::Vorn::UI
