/*
 * Describes the tutorial components and enums to the type registry, pairing each type name and
 * field name with a C++ type or member pointer. Three templates add the fields that steps,
 * sequences and animations inherit, and two of them hand back the builder so that a type's own
 * fields can follow. RegisterTutorialTypes makes all the registrations in one pass and also gives
 * the time machine its test for a playing tutorial. Sequences with more fields than the shared
 * three bypass the template and list everything by hand.
 */
#include "engine/data/TypeRegistry.h"
#include "game/ui/PanelFields.h"
#include "game/devices/Rotatable.h"
#include "game/devices/TimeMachineButtons.h"
#include "game/tutorials/AttentionEffectTrigger_Item.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/items/ItemRotation.h"
#include "game/tutorials/MainTutorial.h"
#include "game/tutorials/SimpleAnimation.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/ToolTutorial.h"
#include "game/tutorials/TutorialVoiceOver.h"

namespace Trovask::Vorn::Tutorials {

using Engine::TypeRegistry;

namespace {

// Adds the five fields of the Tutorial base, so T must derive from it. A new base field added here
// reaches the steps registered below. The prefix is put on for the caller: "LighterTutorial"
// becomes "Trovask.Vorn.Tutorials.LighterTutorial".
template <typename T>
TypeRegistry::Builder<T> RegisterStep(const std::string& name)
{
    return TypeRegistry::RegisterComponent<T>("Trovask.Vorn.Tutorials." + name)
        .Field("textKey", &Tutorial::textKey)
        .Field("panelPosition", &Tutorial::panelPosition)
        .Field("startDelay", &Tutorial::startDelay)
        .Field("resumable", &Tutorial::resumable)
        .Field("tutorialPanel", &Tutorial::tutorialPanel);
}

// Takes the full type name, unlike the two other templates, and returns nothing, so no further
// fields can be chained onto it.
template <typename T>
void RegisterSequence(const std::string& name)
{
    TypeRegistry::RegisterComponent<T>(name)
        .Field("saveKey", &TutorialSequence::saveKey)
        .Field("tutorialPanel", &TutorialSequence::tutorialPanel)
        .Field("states", &TutorialSequence::states);
}

// The prefix here has no "Tutorials" part: "SimplePositionAnimation" becomes
// "Trovask.Vorn.SimplePositionAnimation". Using RegisterStep's prefix would register the type
// under another name.
template <typename T>
TypeRegistry::Builder<T> RegisterAnimation(const std::string& name)
{
    return TypeRegistry::RegisterComponent<T>("Trovask.Vorn." + name)
        .Field("PlayOnEnable", &SimpleAnimation::PlayOnEnable)
        .Field("loop", &SimpleAnimation::loop)
        .Field("delayBetweenAnimations", &SimpleAnimation::delayBetweenAnimations)
        .Field("duration", &SimpleAnimation::duration);
}

} // namespace

// The strings are separate from the C++ identifiers: renaming a member does not change its
// registered name, while editing a string does. The test assigned first captures nothing and reads
// the shared count, so it holds no reference to a sequence.
void RegisterTutorialTypes()
{
    // The year-wheel holds still while a tutorial plays (devices cannot see the tutorials).
    TimeMachineToolManager::TutorialPlaying = [] { return TutorialSequence::AnyTutorialPlaying(); };
    // The enumerators' values index the panel's anchor list, so their numbers matter and the order
    // of these rows does not. A new position needs a row here and an anchor in the panel.
    TypeRegistry::RegisterEnum<UI::TutorialPanelPosition>(
        "Trovask.Vorn.UI.TutorialPanelPosition", {{"Bottom", UI::TutorialPanelPosition::Bottom},
                                                  {"Top", UI::TutorialPanelPosition::Top},
                                                  {"ToolTutorial", UI::TutorialPanelPosition::ToolTutorial}});
    // GetVFX returns the rotation arrow for anything but Zoom, so a third kind would need a case
    // there as well as a row here.
    TypeRegistry::RegisterEnum<TutorialArrowType>(
        "Trovask.Vorn.Tutorials.TutorialArrowType", {{"Rotation", TutorialArrowType::Rotation}, {"Zoom", TutorialArrowType::Zoom}});

    // PanelFields takes the builder and returns one to chain on, so the tutorial panel's own three
    // fields follow it.
    PanelFields(TypeRegistry::RegisterComponent<UI::TutorialPanel>("Trovask.Vorn.UI.TutorialPanel"))
        .Field("text", &UI::TutorialPanel::text)
        .Field("panelTransform", &UI::TutorialPanel::panelTransform)
        .Field("panelPositions", &UI::TutorialPanel::panelPositions);
    // Both sequences register only the shared three fields. Of these, the panel and the steps may
    // be left unset, as GatherReferences looks them up before the first step plays.
    RegisterSequence<TutorialSequence>("Trovask.Vorn.Tutorials.TutorialSequence");
    RegisterSequence<MainTutorialSequence>("Trovask.Vorn.Tutorials.MainTutorialSequence");
    // The base class is usable as a step: it shows its text, waits one frame and ends, leaving the
    // panel open for whatever comes next.
    RegisterStep<Tutorial>("Tutorial");
    // RegisterStep returns a builder typed on the step, not on Tutorial, which is why members of
    // the derived class can be chained here.
    RegisterStep<Tutorial_CollectItem>("Tutorial_CollectItem").Field("closeEffect", &Tutorial_CollectItem::closeEffect);
    RegisterStep<Tutorial_OpenInventory>("Tutorial_OpenInventory");
    RegisterStep<Tutorial_SelectItem>("Tutorial_SelectItem").Field("itemID", &Tutorial_SelectItem::itemID);
    RegisterStep<Tutorial_RotateItem>("Tutorial_RotateItem")
        .Field("angleThreshold", &Tutorial_RotateItem::angleThreshold)
        .Field("startingRotation", &Tutorial_RotateItem::startingRotation);
    RegisterStep<Tutorial_ZoomItem>("Tutorial_ZoomItem")
        .Field("zoomDistanceThreshold", &Tutorial_ZoomItem::zoomDistanceThreshold)
        .Field("startingPosition", &Tutorial_ZoomItem::startingPosition);
    RegisterStep<Tutorial_CloseInventory>("Tutorial_CloseInventory");
    // This step and the next both name a field "transition". Each is bound to its own class's
    // member, so changing one leaves the other alone.
    RegisterStep<Tutorial_CloseUp>("Tutorial_CloseUp").Field("transition", &Tutorial_CloseUp::transition);
    RegisterStep<Tutorial_NavigationArrow>("Tutorial_NavigationArrow").Field("transition", &Tutorial_NavigationArrow::transition);
    RegisterStep<Tutorial_UseInteractiveElement>("Tutorial_UseInteractiveElement")
        .Field("arrowVFX", &Tutorial_UseInteractiveElement::arrowVFX)
        .Field("rings", &Tutorial_UseInteractiveElement::rings);
    RegisterStep<Tutorial_OpenMenuBar>("Tutorial_OpenMenuBar");
    RegisterStep<Tutorial_OpenHintPanel>("Tutorial_OpenHintPanel");
    RegisterStep<Tutorial_UseHint>("Tutorial_UseHint")
        .Field("hintMenuCloseAttentionEffect", &Tutorial_UseHint::hintMenuCloseAttentionEffect);
    RegisterStep<Tutorial_USP>("Tutorial_USP")
        .Field("additionalEffects", &Tutorial_USP::additionalEffects)
        .Field("additionalEffectIDs", &Tutorial_USP::additionalEffectIDs);

    // The click count and last click time are run-time state and are not registered. They start at
    // 0 and -1000, so the first click counts as 1.
    TypeRegistry::RegisterComponent<SkipTutorialTrigger>("Trovask.Vorn.Tutorials.SkipTutorialTrigger")
        .Field("tutorialSequence", &SkipTutorialTrigger::tutorialSequence);
    // The field "voiceOverPlayer" is bound to voiceOverPlayerKey; the two names differ, so search
    // for both when changing either.
    TypeRegistry::RegisterComponent<TutorialVoiceOver>("Trovask.Vorn.Tutorials.TutorialVoiceOver")
        .Field("tutorial", &TutorialVoiceOver::tutorial)
        .Field("clipName", &TutorialVoiceOver::clipName)
        .Field("voiceOverPlayer", &TutorialVoiceOver::voiceOverPlayerKey);
    RegisterAnimation<SimplePositionAnimation>("SimplePositionAnimation")
        .Field("targetPosition", &SimplePositionAnimation::targetPosition);
    RegisterAnimation<SimpleRotationAnimation>("SimpleRotationAnimation")
        .Field("targetLocalEulerAngles", &SimpleRotationAnimation::targetLocalEulerAngles);
    // The field "dissolveSound" fills dissolveSoundKey, an asset key, and not the member called
    // dissolveSound, which holds a sound object set by code. Binding the name to that member would
    // change the type of the field.
    TypeRegistry::RegisterComponent<TutorialArrowVFX>("Trovask.Vorn.Tutorials.TutorialArrowVFX")
        .Field("arrowVFX", &TutorialArrowVFX::arrowVFX)
        .Field("arrowDissolveVFX", &TutorialArrowVFX::arrowDissolveVFX)
        .Field("positionAnimations", &TutorialArrowVFX::positionAnimations)
        .Field("rotationAnimations", &TutorialArrowVFX::rotationAnimations)
        .Field("dissolveSound", &TutorialArrowVFX::dissolveSoundKey);
    // Only zoom has a transform field. The rotation side gets its object from the item rotation's
    // target, through RotationTransform.
    TypeRegistry::RegisterComponent<ItemTutorialEffects>("Trovask.Vorn.Tutorials.ItemTutorialEffects")
        .Field("rotation", &ItemTutorialEffects::rotation)
        .Field("zoom", &ItemTutorialEffects::zoom)
        .Field("itemRotation", &ItemTutorialEffects::itemRotation)
        .Field("zoomTransform", &ItemTutorialEffects::zoomTransform);
    TypeRegistry::RegisterComponent<AttentionEffectTrigger_Item>("Trovask.Vorn.AttentionEffectTrigger_Item")
        .Field("arrowType", &AttentionEffectTrigger_Item::arrowType);

    // The tool and read-mode tutorials.
    TypeRegistry::RegisterComponent<ToolTutorialSequence>("Trovask.Vorn.Tutorials.ToolTutorialSequence")
        .Field("saveKey", &ToolTutorialSequence::saveKey)
        .Field("tutorialPanel", &ToolTutorialSequence::tutorialPanel)
        .Field("states", &ToolTutorialSequence::states)
        .Field("tutorialID", &ToolTutorialSequence::tutorialID)
        .Field("toolID", &ToolTutorialSequence::toolID)
        .Field("workbench", &ToolTutorialSequence::workbench)
        .Field("inventoryPanel", &ToolTutorialSequence::inventoryPanel);
    // Inherits toolID and workbench from ToolTutorialSequence but does not register them, so they
    // can be set only from code.
    TypeRegistry::RegisterComponent<ReadModeTutorialSequence>("Trovask.Vorn.Tutorials.ReadModeTutorialSequence")
        .Field("saveKey", &ReadModeTutorialSequence::saveKey)
        .Field("tutorialPanel", &ReadModeTutorialSequence::tutorialPanel)
        .Field("states", &ReadModeTutorialSequence::states)
        .Field("tutorialID", &ReadModeTutorialSequence::tutorialID)
        .Field("inventoryPanel", &ReadModeTutorialSequence::inventoryPanel);
    // Repeats all seven fields of ToolTutorialSequence. The lists are kept by hand, so a field
    // added to that class must be added here too if marker tutorials are to have it.
    TypeRegistry::RegisterComponent<MarkerTutorialSequence>("Trovask.Vorn.Tutorials.MarkerTutorialSequence")
        .Field("saveKey", &MarkerTutorialSequence::saveKey)
        .Field("tutorialPanel", &MarkerTutorialSequence::tutorialPanel)
        .Field("states", &MarkerTutorialSequence::states)
        .Field("tutorialID", &MarkerTutorialSequence::tutorialID)
        .Field("toolID", &MarkerTutorialSequence::toolID)
        .Field("workbench", &MarkerTutorialSequence::workbench)
        .Field("inventoryPanel", &MarkerTutorialSequence::inventoryPanel);
    // delayBeforeHideVisuals belongs to ToolTutorial, which RegisterStep does not cover, so each
    // tool step adds it again. IsDone is left out because it is progress, not a setting.
    RegisterStep<MarkerTutorial_UseMarker>("MarkerTutorial_UseMarker")
        .Field("delayBeforeHideVisuals", &MarkerTutorial_UseMarker::delayBeforeHideVisuals)
        .Field("paintedPixelsThreshold", &MarkerTutorial_UseMarker::paintedPixelsThreshold);
    RegisterStep<MarkerTutorial_UseEraser>("MarkerTutorial_UseEraser")
        .Field("delayBeforeHideVisuals", &MarkerTutorial_UseEraser::delayBeforeHideVisuals);
    RegisterStep<MarkerTutorial_StopUsingMarker>("MarkerTutorial_StopUsingMarker")
        .Field("delayBeforeHideVisuals", &MarkerTutorial_StopUsingMarker::delayBeforeHideVisuals);
    RegisterStep<LighterTutorial>("LighterTutorial").Field("delayBeforeHideVisuals", &LighterTutorial::delayBeforeHideVisuals);
    // The subscription and hasEntered are private run-time state and stay unregistered; the Exit
    // step below is treated the same way.
    RegisterStep<ReadModeTutorial_Enter>("ReadModeTutorial_Enter").Field("readModeZoom", &ReadModeTutorial_Enter::readModeZoom);
    // This zoomDistanceThreshold is separate from the one in Tutorial_ZoomItem, with its own
    // default of 1.0, so tuning one does not affect the other.
    RegisterStep<ReadModeTutorial_Scroll>("ReadModeTutorial_Scroll")
        .Field("readModeScroll", &ReadModeTutorial_Scroll::readModeScroll)
        .Field("zoomDistanceThreshold", &ReadModeTutorial_Scroll::zoomDistanceThreshold);
    RegisterStep<ReadModeTutorial_Exit>("ReadModeTutorial_Exit").Field("readModeZoom", &ReadModeTutorial_Exit::readModeZoom);
}

} // namespace Trovask::Vorn::Tutorials
