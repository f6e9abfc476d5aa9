/*
 * Binds the exploration components, assets and enums to the engine's type registry, pairing type
 * and field names with C++ members so that authored data can be matched to them.
 * RegisterExplorationTypes is the way in: it runs one file-local function per group of types and
 * ends with HotspotReveal, which registers itself. The Read and Write overloads for CompassMapping
 * depend on that work at run time. They look the type up by name and go through its registered
 * fields, so they have nothing to work with until RegisterDoorsAndCompass has run.
 */
#include "game/exploration/ExplorationTypes.h"

#include "engine/data/DataJson.h"
#include "engine/data/TypeRegistry.h"
#include "game/exploration/AudioRoomTransitionTrigger.h"
#include "game/exploration/OnEnterSound.h"
#include "game/exploration/AttentionEffect.h"
#include "game/exploration/BoxVolume.h"
#include "game/exploration/CameraAspectFitter.h"
#include "game/exploration/CameraPositionAnimation.h"
#include "game/exploration/CameraShake.h"
#include "game/exploration/CameraZoomAnimation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/Compass.h"
#include "game/exploration/ConeVolume.h"
#include "game/exploration/EnvironmentFeedbackPanel.h"
#include "game/exploration/EnvironmentFeedbackTrigger.h"
#include "game/exploration/HotspotReveal.h"
#include "game/exploration/LockedDoor.h"
#include "game/exploration/RoomFitter.h"
#include "game/exploration/RoomIntro.h"
#include "game/exploration/ClosingRemark.h"
#include "game/exploration/RoomTransitionTrigger.h"
#include "game/exploration/ScreenFadeHook.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

namespace {
// Used by the registration and by both lookups below; were the texts to differ, Find would not
// return the entry that describes CompassMapping.
constexpr const char* MappingTypeName = "Trovask.Vorn.CompassMapping";
}

// Fills a mapping through its registered fields instead of naming them here. It fails through the
// context when the value is not a JSON object or the type is not registered yet, and in both cases
// out is left as it was.
bool Read(Engine::DataValue value, CompassMapping& out, Engine::FieldContext& context)
{
    // The cast is unchecked: value.json has to point at an ordered_json or be null, and null is
    // caught below before is_object is called.
    const auto* json = static_cast<const nlohmann::ordered_json*>(value.json);
    const Engine::TypeInfo* info = TypeRegistry::Find(MappingTypeName);
    if (json == nullptr || !json->is_object()) {
        return context.Fail("expected an object {\"direction\": ..., \"arrowRotation\": ...}");
    }
    // Tested after the shape of the data, so a value that is not an object is reported as such
    // even when the type is unregistered too.
    if (info == nullptr) {
        return context.Fail("CompassMapping is not registered");
    }
    // Starts from the defaults, so nothing out held before survives into the new value. From here
    // on out has changed, even if setting the fields then fails.
    out = CompassMapping{};
    return Engine::SetFieldsFromJson(*info, &out, *json, context);
}

// The counterpart of Read, going through the same registered fields, so the two cannot drift apart
// in the names they use. With the type unregistered it leaves the output untouched and reports
// nothing.
void Write(Engine::DataOut out, const CompassMapping& value)
{
    if (const Engine::TypeInfo* info = TypeRegistry::Find(MappingTypeName)) {
        Engine::WriteFieldsToJson(*info, &value, *static_cast<nlohmann::ordered_json*>(out.json));
    }
}

namespace {

// The text given to Field is the name on the data side, the member pointer the place in C++. A
// member can be renamed freely, while changing a text cuts off content that already uses it.
void RegisterRooms()
{
    // Each enumerator is paired with its own text, so reordering the enum in C++ does not change
    // what a text stands for. A new enumerator needs a pair here as well.
    TypeRegistry::RegisterEnum<TransitionDirection>(
        "Trovask.Vorn.TransitionDirection",
        {{"Forward", TransitionDirection::Forward}, {"Backward", TransitionDirection::Backward}});
    TypeRegistry::RegisterComponent<CloseUpTransition>("Trovask.Vorn.CloseUpTransition")
        .Field("blackFade", &CloseUpTransition::blackFade)
        .Field("defaultSource", &CloseUpTransition::defaultSource);
    TypeRegistry::RegisterComponent<CloseUpTransitionTrigger>("Trovask.Vorn.CloseUpTransitionTrigger")
        .Field("tapDetector", &CloseUpTransitionTrigger::tapDetector)
        .Field("transition", &CloseUpTransitionTrigger::transition)
        .Field("target", &CloseUpTransitionTrigger::target);
    TypeRegistry::RegisterComponent<CameraZoomAnimation>("Trovask.Vorn.CameraZoomAnimation")
        .Field("zoomPercentage", &CameraZoomAnimation::zoomPercentage);
    TypeRegistry::RegisterComponent<RoomFitter>("Trovask.Vorn.RoomFitter")
        .Field("useSafeArea", &RoomFitter::useSafeArea)
        .Field("targets", &RoomFitter::targets)
        .Field("mainCamera", &RoomFitter::mainCamera);
    TypeRegistry::RegisterComponent<FramingFocus>("Trovask.Vorn.FramingFocus").Field("points", &FramingFocus::points);
    TypeRegistry::RegisterComponent<KeepClearOfFocus>("Trovask.Vorn.KeepClearOfFocus")
        .Field("window", &KeepClearOfFocus::window)
        .Field("margin", &KeepClearOfFocus::margin)
        .Field("sideClearance", &KeepClearOfFocus::sideClearance);
    TypeRegistry::RegisterComponent<CameraRoomEnterAnimation>("Trovask.Vorn.CameraRoomEnterAnimation")
        .Field("duration", &CameraRoomEnterAnimation::duration);
    TypeRegistry::RegisterComponent<PlaneDistanceFitter>("Trovask.Vorn.PlaneDistanceFitter")
        .Field("canvas", &PlaneDistanceFitter::canvas)
        .Field("distancePercentageFromCamera", &PlaneDistanceFitter::distancePercentageFromCamera);
    // Registered without fields, as is RoomState after it: the name alone is what content can
    // refer to, and it must be spelled just as it is here.
    TypeRegistry::RegisterComponent<RoomFittingGlobalShaderPorpertyApplier>(
        "Trovask.Vorn.RoomFittingGlobalShaderPorpertyApplier");
    TypeRegistry::RegisterComponent<RoomState>("Trovask.Vorn.RoomState");
    TypeRegistry::RegisterComponent<RoomTransitionTrigger>("Trovask.Vorn.RoomTransitionTrigger")
        .Field("target", &RoomTransitionTrigger::target)
        .Field("transitionOverride", &RoomTransitionTrigger::transitionOverride);
    // The data name soundEffect leads to the member soundEffectKey. The same shortening is used
    // for sound in OnEnterSound and voiceOverPlayer in RoomIntro, so search for both spellings
    // when changing one of them.
    TypeRegistry::RegisterComponent<AudioRoomTransitionTrigger>("Trovask.Vorn.AudioRoomTransitionTrigger")
        .Field("target", &AudioRoomTransitionTrigger::target)
        .Field("transitionOverride", &AudioRoomTransitionTrigger::transitionOverride)
        .Field("soundEffect", &AudioRoomTransitionTrigger::soundEffectKey);
    TypeRegistry::RegisterComponent<OnEnterSound>("Trovask.Vorn.OnEnterSound")
        .Field("sound", &OnEnterSound::soundKey)
        .Field("stopOnExit", &OnEnterSound::stopOnExit);
    TypeRegistry::RegisterComponent<RoomIntro>("Trovask.Vorn.RoomIntro")
        .Field("localizationKey", &RoomIntro::localizationKey)
        .Field("clipName", &RoomIntro::clipName)
        .Field("voiceOverPlayer", &RoomIntro::voiceOverPlayerKey);
    TypeRegistry::RegisterComponent<ClosingRemark>("Trovask.Vorn.ClosingRemark")
        .Field("localizationKey", &ClosingRemark::localizationKey)
        .Field("items", &ClosingRemark::items);
    TypeRegistry::RegisterComponent<ScreenFadeHook>("Trovask.Vorn.ScreenFadeHook").Field("fade", &ScreenFadeHook::fade);
    // localizationKey is not declared in EnvironmentFeedbackTrigger itself but comes from a base
    // class. The delay is bound to the bare member, past SetDelay, which is why OnCreated passes
    // it through SetDelay again: an authored -1 becomes 0 there. The timer and the request frame
    // are run-time state and stay unregistered.
    TypeRegistry::RegisterComponent<EnvironmentFeedbackTrigger>("Trovask.Vorn.EnvironmentFeedbackTrigger")
        .Field("localizationKey", &EnvironmentFeedbackTrigger::localizationKey)
        .Field("delay", &EnvironmentFeedbackTrigger::delay)
        .Field("allowPointerClickInput", &EnvironmentFeedbackTrigger::allowPointerClickInput)
        .Field("allowInInventory", &EnvironmentFeedbackTrigger::allowInInventory);
    // PanelFields takes the new registration first and returns something Field can be chained on,
    // so the panel's own text field comes after whatever PanelFields adds.
    PanelFields(TypeRegistry::RegisterComponent<UI::EnvironmentFeedbackPanel>("Trovask.Vorn.UI.EnvironmentFeedbackPanel"))
        .Field("text", &UI::EnvironmentFeedbackPanel::text);
}

void RegisterDoorsAndCompass()
{
    // None and Spin stand beside the four compass points as ordinary values, so a direction in
    // data can also be one that is no point of the compass.
    TypeRegistry::RegisterEnum<CompassDirection>("Trovask.Vorn.CompassDirection",
                                                 {{"None", CompassDirection::None},
                                                  {"Spin", CompassDirection::Spin},
                                                  {"North", CompassDirection::North},
                                                  {"East", CompassDirection::East},
                                                  {"South", CompassDirection::South},
                                                  {"West", CompassDirection::West}});
    // This is the entry Read and Write look up. A field added to this chain is picked up by both
    // without a change to either.
    TypeRegistry::RegisterAsset<CompassMapping>(MappingTypeName)
        .Field("direction", &CompassMapping::direction)
        .Field("arrowRotation", &CompassMapping::arrowRotation);
    TypeRegistry::RegisterComponent<CloseUpCompassDirectionChanger>("Trovask.Vorn.CloseUpCompassDirectionChanger")
        .Field("compassDirection", &CloseUpCompassDirectionChanger::compassDirection);
    TypeRegistry::RegisterComponent<Compass>("Trovask.Vorn.Compass")
        .Field("arrow", &Compass::arrow)
        .Field("arrowSpinDuration", &Compass::arrowSpinDuration)
        .Field("mappings", &Compass::mappings);
    // DoorID and EasterEgg are registered as assets, not as components, so they are data in their
    // own right and not parts of a scene object. Their single fields are named differently,
    // saveKey and saveID, and are not interchangeable in data.
    TypeRegistry::RegisterAsset<DoorID>("Trovask.Vorn.DoorID").Field("saveKey", &DoorID::saveKey);
    TypeRegistry::RegisterAsset<EasterEgg>("Trovask.Vorn.EasterEgg").Field("saveID", &EasterEgg::saveID);
    // The data names unlockSound and doorSound lead to members ending in Key. LockedDoorProxy
    // below uses other names for similar entries: soundEffect and lockedSoundEffect for sounds,
    // openState and lockedState where the door has openVisuals and lockedVisuals. Data written for
    // one does not fit the other.
    TypeRegistry::RegisterComponent<LockedDoor>("Trovask.Vorn.LockedDoor")
        .Field("target", &LockedDoor::target)
        .Field("transitionOverride", &LockedDoor::transitionOverride)
        .Field("doorID", &LockedDoor::doorID)
        .Field("unlockDelay", &LockedDoor::unlockDelay)
        .Field("unlockSound", &LockedDoor::unlockSoundKey)
        .Field("doorSound", &LockedDoor::doorSoundKey)
        .Field("openVisuals", &LockedDoor::openVisuals)
        .Field("lockedVisuals", &LockedDoor::lockedVisuals);
    TypeRegistry::RegisterComponent<LockedDoorProxy>("Trovask.Vorn.LockedDoorProxy")
        .Field("target", &LockedDoorProxy::target)
        .Field("transitionOverride", &LockedDoorProxy::transitionOverride)
        .Field("soundEffect", &LockedDoorProxy::soundEffectKey)
        .Field("lockedSoundEffect", &LockedDoorProxy::lockedSoundEffectKey)
        .Field("doorID", &LockedDoorProxy::doorID)
        .Field("openState", &LockedDoorProxy::openState)
        .Field("lockedState", &LockedDoorProxy::lockedState);
    TypeRegistry::RegisterComponent<EasterEggProxy>("Trovask.Vorn.EasterEggProxy")
        .Field("easterEgg", &EasterEggProxy::easterEgg)
        .Field("activeVisuals", &EasterEggProxy::activeVisuals)
        .Field("blackFade", &EasterEggProxy::blackFade);
}

void RegisterCameraEffects()
{
    TypeRegistry::RegisterComponent<CameraAspectFitter>("Trovask.Vorn.CameraAspectFitter")
        .Field("updateEveryFrame", &CameraAspectFitter::updateEveryFrame)
        .Field("useSafeArea", &CameraAspectFitter::useSafeArea)
        .Field("targetCamera", &CameraAspectFitter::targetCamera);
    TypeRegistry::RegisterComponent<ScaleWithCamera>("Trovask.Vorn.ScaleWithCamera")
        .Field("cam", &ScaleWithCamera::cam)
        .Field("multiplier", &ScaleWithCamera::multiplier);
    TypeRegistry::RegisterComponent<CameraShake>("Trovask.Vorn.CameraShake")
        .Field("magnitude", &CameraShake::magnitude)
        .Field("speed", &CameraShake::speed)
        .Field("duration", &CameraShake::duration);
    TypeRegistry::RegisterComponent<CameraPositionAnimation>("Trovask.Vorn.CameraPositionAnimation");
    // CameraFokusPosition is spelled in data exactly as the member is, capital letter and k
    // included.
    TypeRegistry::RegisterComponent<CameraCometFocus>("Trovask.Vorn.CameraCometFocus")
        .Field("CameraFokusPosition", &CameraCometFocus::CameraFokusPosition)
        .Field("room", &CameraCometFocus::room)
        .Field("duration", &CameraCometFocus::duration);
    // A clip kind goes to the timeline player, not to the type registry: it ties the kind's name
    // to the function that creates the behaviour. Without this line the player would have no
    // creator for the shake under that name.
    Engine::TimelinePlayer::RegisterClipKind(CameraShakeBehaviour::ClipKind, &CameraShakeBehaviour::Create);
}

// Covers the button, its triggers and the Android back button, which has no authored fields and
// only needs its name known.
void RegisterBackNavigation()
{
    TypeRegistry::RegisterComponent<BackNavigation>("Trovask.Vorn.BackNavigation")
        .Field("button", &BackNavigation::button)
        .Field("panel", &BackNavigation::panel)
        .Field("closeWhenOpen", &BackNavigation::closeWhenOpen);
    TypeRegistry::RegisterComponent<BackNavigationTrigger>("Trovask.Vorn.BackNavigationTrigger")
        .Field("target", &BackNavigationTrigger::target);
    TypeRegistry::RegisterComponent<BackNavigationTriggerRoom>("Trovask.Vorn.BackNavigationTriggerRoom")
        .Field("transitionTrigger", &BackNavigationTriggerRoom::transitionTrigger);
    TypeRegistry::RegisterComponent<UI::AndroidBackButton>("Trovask.Vorn.UI.AndroidBackButton");
}

void RegisterVolumesAndAttentionEffects()
{
    TypeRegistry::RegisterComponent<BoxVolume>("Trovask.Vorn.BoxVolume").Field("size", &BoxVolume::size);
    // Only the authored part of the cone is listed. distanceAtMaxZoomOut is computed by
    // RecalculateDistanceAtMaxZoomOut once the camera has been fitted, so a value from data would
    // be replaced, and the radius at the camera end is a constant. The member defaults are 1 for
    // maxRadius and 0.2 for distanceAtMaxZoomIn.
    TypeRegistry::RegisterComponent<ConeVolume>("Trovask.Vorn.ConeVolume")
        .Field("itemBounds", &ConeVolume::itemBounds)
        .Field("maxRadius", &ConeVolume::maxRadius)
        .Field("distanceAtMaxZoomIn", &ConeVolume::distanceAtMaxZoomIn);
    TypeRegistry::RegisterComponent<AttentionEffect>("Trovask.Vorn.AttentionEffect")
        .Field("particleEffect", &AttentionEffect::particleEffect)
        .Field("fadeDuration", &AttentionEffect::fadeDuration);
    TypeRegistry::RegisterComponent<AttentionEffectUI>("Trovask.Vorn.AttentionEffectUI")
        .Field("crossSceneIdentifier", &AttentionEffectUI::crossSceneIdentifier)
        .Field("fadeDuration", &AttentionEffectUI::fadeDuration)
        .Field("uiParticleSystem", &AttentionEffectUI::uiParticleSystem)
        .Field("particleEffect", &AttentionEffectUI::particleEffect);
    // This trigger has a field for the effect itself, whereas the _UI variant after it carries
    // just an id.
    TypeRegistry::RegisterComponent<AttentionEffectTrigger>("Trovask.Vorn.AttentionEffectTrigger")
        .Field("attentionEffect", &AttentionEffectTrigger::attentionEffect);
    TypeRegistry::RegisterComponent<AttentionEffectTrigger_UI>("Trovask.Vorn.AttentionEffectTrigger_UI")
        .Field("id", &AttentionEffectTrigger_UI::id);
    // Shares saveKey, attentionEffect and puzzle with the panel variant below; they differ in the
    // last field, triggerTarget here and panelID there. A change to the common fields usually
    // concerns both chains.
    TypeRegistry::RegisterComponent<AttentionEffectSaveStateCloseUp>("Trovask.Vorn.AttentionEffectSaveStateCloseUp")
        .Field("saveKey", &AttentionEffectSaveStateCloseUp::saveKey)
        .Field("attentionEffect", &AttentionEffectSaveStateCloseUp::attentionEffect)
        .Field("puzzle", &AttentionEffectSaveStateCloseUp::puzzle)
        .Field("triggerTarget", &AttentionEffectSaveStateCloseUp::triggerTarget);
    TypeRegistry::RegisterComponent<AttentionEffectSaveStatePanel>("Trovask.Vorn.AttentionEffectSaveStatePanel")
        .Field("saveKey", &AttentionEffectSaveStatePanel::saveKey)
        .Field("attentionEffect", &AttentionEffectSaveStatePanel::attentionEffect)
        .Field("puzzle", &AttentionEffectSaveStatePanel::puzzle)
        .Field("panelID", &AttentionEffectSaveStatePanel::panelID);
}

} // namespace

// The group functions are local to this file, so this is the only way to reach them: a new group
// that is not called here stays unregistered. Read and Write search the registry when they are
// called, not when they are set up, so the compass group need not come first.
void RegisterExplorationTypes()
{
    RegisterRooms();
    RegisterDoorsAndCompass();
    RegisterCameraEffects();
    RegisterBackNavigation();
    RegisterVolumesAndAttentionEffects();
    // HotspotReveal keeps its field list in its own source file, so its fields are added there and
    // not in a group above.
    HotspotReveal::RegisterType();
}

} // namespace Trovask::Vorn
