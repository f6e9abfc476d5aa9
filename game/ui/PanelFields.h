/*
 * Appends the same nine base fields to the builder it receives and returns it, so a panel type's
 * registration can pass its own builder through here and go on chaining the fields that only that
 * type has.
 */
#pragma once
// The authored fields every panel has, for the registration of each panel type.
#include "engine/data/TypeRegistry.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn {

template <typename T>
Engine::TypeRegistry::Builder<T> PanelFields(Engine::TypeRegistry::Builder<T> builder)
{
    // These member pointers belong to UI::Panel, so T must be that class or derive from it.
    builder.Field("identifier", &UI::Panel::identifier)
        .Field("canvas", &UI::Panel::canvas)
        .Field("transition", &UI::Panel::transition)
        .Field("panelState", &UI::Panel::panelState)
        .Field("interactableWhenClosed", &UI::Panel::interactableWhenClosed)
        .Field("clickBlocker", &UI::Panel::clickBlocker)
        .Field("blockInputDuringTransition", &UI::Panel::blockInputDuringTransition)
        .Field("raycaster", &UI::Panel::raycaster)
        .Field("scaler", &UI::Panel::scaler);
    return builder;
}

} // namespace Trovask::Vorn
