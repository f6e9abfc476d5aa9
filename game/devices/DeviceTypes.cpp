#include "game/devices/DeviceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/devices/BezierCurve.h"
#include "game/devices/CurveDragger.h"
#include "game/devices/Dragable.h"
#include "game/devices/Elevator.h"
#include "game/devices/GlobeDial.h"
#include "game/devices/NumberDial.h"
#include "game/devices/Rotatable.h"
#include "game/devices/RotationDependentSound.h"
#include "game/devices/ShaderPropertyAccess.h"
#include "game/devices/TimeMachineButtons.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/TimeTravelPuzzle.h"
#include "game/devices/TimeTunnel.h"
#include "game/devices/WirePanel.h"
#include "game/devices/locks/BriefcaseLock.h"
#include "game/devices/locks/CheckInCombinationLock.h"
#include "game/devices/locks/OutlawsCombinationLock.h"
#include "game/persistence/RecordTypes.h"
#include "game/devices/BrokenAccelerometerPanel.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

namespace {

template <typename T>
TypeRegistry::Builder<T> RotatableFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("input", &T::input)
        .Field("areaCount", &T::areaCount)
        .Field("inverseAreas", &T::inverseAreas)
        .Field("snapAnimationDuration", &T::snapAnimationDuration)
        .Field("snapeAnimationEase", &T::snapeAnimationEaseKeys)
        .Field("touchCamera", &T::touchCamera)
        .Field("drawGizmos", &T::drawGizmos);
    return builder;
}

template <typename T>
void RingFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("rotatable", &T::rotatable)
        .Field("combinationLock", &T::combinationLock)
        .Field("symbolSelectedSound", &T::symbolSelectedSoundKey)
        .Field("symbolPassedSound", &T::symbolPassedSoundKey)
        .Field("symbols", &T::symbols);
}

template <typename T>
TypeRegistry::Builder<T> LockFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("rings", &T::rings).Field("code", &T::code).Field("solveDelay", &T::solveDelay);
    return builder;
}

template <typename T>
void DragAnimationFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("dragScale", &T::dragScale)
        .Field("pickUpSound", &T::pickUpSoundKey)
        .Field("dropSound", &T::dropSoundKey)
        .Field("scaleAnimDuration", &T::scaleAnimDuration)
        .Field("moveAnimDuration", &T::moveAnimDuration);
}

void RegisterSymbols()
{
    using C = CheckInCombinationLockSymbol;
    TypeRegistry::RegisterEnum<C>("Trovask.Vorn.CheckInCombinationLockSymbol",
                                  {{"None", C::None}, {"Zero", C::Zero}, {"One", C::One}, {"Two", C::Two},
                                   {"Three", C::Three}, {"Four", C::Four}, {"Five", C::Five}, {"Six", C::Six},
                                   {"Seven", C::Seven}, {"Eight", C::Eight}, {"Nine", C::Nine}});
    using O = OutlawsCombinationLockSymbol;
    TypeRegistry::RegisterEnum<O>("Trovask.Vorn.OutlawsCombinationLockSymbol",
                                  {{"None", O::None}, {"Dead", O::Dead}, {"Alive", O::Alive},
                                   {"DeadOrAlive", O::DeadOrAlive}, {"Zero", O::Zero}, {"One", O::One},
                                   {"Two", O::Two}, {"Three", O::Three}, {"Four", O::Four}, {"Five", O::Five},
                                   {"Six", O::Six}, {"Seven", O::Seven}, {"Eight", O::Eight}, {"Nine", O::Nine}});
    using B = BriefcaseLockSymbol;
    TypeRegistry::RegisterEnum<B>(
        "Trovask.Vorn.BriefcaseLockSymbol",
        {{"None", B::None}, {"CircleCircle", B::CircleCircle}, {"PentagonUDPentagon", B::PentagonUDPentagon},
         {"TriangleUDTriangle", B::TriangleUDTriangle}, {"PentagonUDTriangle", B::PentagonUDTriangle},
         {"PentagonUDCircle", B::PentagonUDCircle}, {"CirclePentagon", B::CirclePentagon},
         {"PentagonPentagon", B::PentagonPentagon}, {"CircleTriangle", B::CircleTriangle},
         {"TriangleUDPentagon", B::TriangleUDPentagon}, {"TrianglePentagon", B::TrianglePentagon},
         {"TriangleUDCircle", B::TriangleUDCircle}, {"TriangleTriangle", B::TriangleTriangle},
         {"PentagonTriangle", B::PentagonTriangle}, {"TriangleCircle", B::TriangleCircle},
         {"CirclCircle", B::CirclCircle}, {"PentagonCircle", B::PentagonCircle}});
    using A = AccelerometerOrientation;
    TypeRegistry::RegisterEnum<A>("Trovask.Vorn.AccelerometerOrientation",
                                  {{"Undefined", A::Undefined}, {"Portrait", A::Portrait}, {"Landscape", A::Landscape},
                                   {"PortraitUpsideDown", A::PortraitUpsideDown},
                                   {"LandscapeUpsideDown", A::LandscapeUpsideDown}});
}

void RegisterControls()
{
    RotatableFields(TypeRegistry::RegisterComponent<RotatableRing>("Trovask.Vorn.RotatableRing"))
        .Field("calculationCamera", &RotatableRing::calculationCamera)
        .Field("calculationDistanceToRing", &RotatableRing::calculationDistanceToRing);
    RotatableFields(TypeRegistry::RegisterComponent<Rotatable1DRing>("Trovask.Vorn.Rotatable1DRing"))
        .Field("calculationCamera", &Rotatable1DRing::calculationCamera)
        .Field("shaderPropertyName", &Rotatable1DRing::shaderPropertyName)
        .Field("spriteRenderer", &Rotatable1DRing::spriteRenderer)
        .Field("rotationMultiplyer", &Rotatable1DRing::rotationMultiplyer)
        .Field("ringSpriteRenderer", &Rotatable1DRing::ringSpriteRenderer)
        .Field("ringRotationMultiplyer", &Rotatable1DRing::ringRotationMultiplyer)
        .Field("drum", &Rotatable1DRing::drum);
    RotatableFields(TypeRegistry::RegisterComponent<RotatableDial>("Trovask.Vorn.RotatableDial"))
        .Field("InverseInput", &RotatableDial::InverseInput);
    TypeRegistry::RegisterComponent<RotationDependentSound>("Trovask.Vorn.RotationDependentSound")
        .Field("target", &RotationDependentSound::target)
        .Field("angleDeltaForMaxSound", &RotationDependentSound::angleDeltaForMaxSound)
        .Field("rotateSoundSource", &RotationDependentSound::rotateSoundSource);

    TypeRegistry::RegisterComponent<Dragable>("Trovask.Vorn.Dragable")
        .Field("target", &Dragable::target)
        .Field("input", &Dragable::input);
    DragAnimationFields(TypeRegistry::RegisterComponent<DragableAnimation>("Trovask.Vorn.DragableAnimation"));

    TypeRegistry::RegisterComponent<BezierCurve>("Trovask.Vorn.BezierCurve").Field("points", &BezierCurve::points);
    TypeRegistry::RegisterComponent<BezierLineRenderer>("Trovask.Vorn.BezierLineRenderer")
        .Field("curve", &BezierLineRenderer::curve)
        .Field("lineRenderer", &BezierLineRenderer::lineRenderer)
        .Field("segmentCount", &BezierLineRenderer::segmentCount);
    TypeRegistry::RegisterComponent<CurveShapeBehaviour>("Trovask.Vorn.CurveShapeBehaviour")
        .Field("curve", &CurveShapeBehaviour::curve);
    // Nothing authored: the dragger finds its curves under the mouse.
    TypeRegistry::RegisterComponent<CurveDragger>("Trovask.Vorn.CurveDragger");

    TypeRegistry::RegisterComponent<ShaderPropertyFloatAccessComponent>("Trovask.Vorn.ShaderPropertyFloatAccessComponent")
        .Field("targetRenderer", &ShaderPropertyFloatAccessComponent::targetRenderer)
        .Field("shaderPropertyName", &ShaderPropertyFloatAccessComponent::shaderPropertyName);
}

void RegisterLocks()
{
    LockFields(TypeRegistry::RegisterComponent<CheckInCombinationLock>("Trovask.Vorn.CheckInCombinationLock"));
    RingFields(TypeRegistry::RegisterComponent<CheckInCombinationLockRing>("Trovask.Vorn.CheckInCombinationLockRing"));
    LockFields(TypeRegistry::RegisterComponent<OutlawsCombinationLock>("Trovask.Vorn.OutlawsCombinationLock"));
    RingFields(TypeRegistry::RegisterComponent<OutlawsCombinationLockRing>("Trovask.Vorn.OutlawsCombinationLockRing"));
    LockFields(TypeRegistry::RegisterComponent<BriefcaseLock>("Trovask.Vorn.BriefcaseLock"))
        .Field("startOrientation", &BriefcaseLock::startOrientation)
        .Field("targetOrientations", &BriefcaseLock::targetOrientations)
        .Field("accelerometerInput", &BriefcaseLock::accelerometerInput)
        .Field("openAnimationDuration", &BriefcaseLock::openAnimationDuration)
        .Field("animationAccessPoints", &BriefcaseLock::animationAccessPoints)
        .Field("unlockOrientationSound", &BriefcaseLock::unlockOrientationSoundKey);
    RingFields(TypeRegistry::RegisterComponent<BriefcaseLockRing>("Trovask.Vorn.BriefcaseLockRing"));
    TypeRegistry::RegisterComponent<BriefcaseNotSolveableFeedback>("Trovask.Vorn.BriefcaseNotSolveableFeedback")
        .Field("panelID", &BriefcaseNotSolveableFeedback::panelID)
        .Field("briefcaseLock", &BriefcaseNotSolveableFeedback::briefcaseLock);
    TypeRegistry::RegisterComponent<BriefcaseUnlocker>("Trovask.Vorn.BriefcaseUnlocker");
    PanelFields(TypeRegistry::RegisterComponent<UI::BrokenAccelerometerPanel>("Trovask.Vorn.UI.BrokenAccelerometerPanel"))
        .Field("unlocker", &UI::BrokenAccelerometerPanel::unlocker);
}

template <typename T>
void DoorFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("target", &T::target)
        .Field("transitionOverride", &T::transitionOverride)
        .Field("soundEffect", &T::soundEffectKey);
}

void RegisterLift()
{
    using W = WireColor;
    TypeRegistry::RegisterEnum<W>("Trovask.Vorn.WireColor", {{"None", W::None}, {"Purple", W::Purple}, {"Blue", W::Blue},
                                                             {"Green", W::Green}, {"Red", W::Red}, {"Yellow", W::Yellow}});
    TypeRegistry::RegisterComponent<Wire>("Trovask.Vorn.Wire")
        .Field("wireColor", &Wire::wireColor)
        .Field("animationDuration", &Wire::animationDuration)
        .Field("wireShape", &Wire::wireShape)
        .Field("dragable", &Wire::dragable);
    TypeRegistry::RegisterComponent<WireTarget>("Trovask.Vorn.WireTarget");
    TypeRegistry::RegisterComponent<WireButtonMapping>("Trovask.Vorn.WireButtonMapping")
        .Field("elevatorButton", &WireButtonMapping::elevatorButton)
        .Field("wireConnection", &WireButtonMapping::wireConnection);
    TypeRegistry::RegisterComponent<WirePanel>("Trovask.Vorn.WirePanel")
        .Field("wire", &WirePanel::wire)
        .Field("wireTargets", &WirePanel::wireTargets)
        .Field("buttonMappings", &WirePanel::buttonMappings);
    TypeRegistry::RegisterComponent<WireAudio>("Trovask.Vorn.WireAudio")
        .Field("wire", &WireAudio::wire)
        .Field("wirePickedSound", &WireAudio::wirePickedSoundKey)
        .Field("wireConnectedSound", &WireAudio::wireConnectedSoundKey);

    TypeRegistry::RegisterComponent<ElevatorFloor>("Trovask.Vorn.ElevatorFloor")
        .Field("floorIndex", &ElevatorFloor::floorIndex)
        .Field("targetScene", &ElevatorFloor::targetScene);
    TypeRegistry::RegisterComponent<Elevator>("Trovask.Vorn.Elevator")
        .Field("blackFade", &Elevator::blackFade)
        .Field("roomTransitionTrigger", &Elevator::roomTransitionTrigger)
        .Field("elevatorAnimation", &Elevator::elevatorAnimation)
        .Field("allFloors", &Elevator::allFloors);
    TypeRegistry::RegisterComponent<FloorTransformReference>("Trovask.Vorn.FloorTransformReference")
        .Field("floor", &FloorTransformReference::floor);
    TypeRegistry::RegisterComponent<ElevatorAnimateToPosition>("Trovask.Vorn.ElevatorAnimateToPosition")
        .Field("transformReferences", &ElevatorAnimateToPosition::transformReferences);
    TypeRegistry::RegisterComponent<ElevatorAnimation>("Trovask.Vorn.ElevatorAnimation")
        .Field("movementSound", &ElevatorAnimation::movementSound)
        .Field("floorReachedSound", &ElevatorAnimation::floorReachedSoundKey)
        .Field("animationDurationPerFloor", &ElevatorAnimation::animationDurationPerFloor)
        .Field("AnimationSlider", &ElevatorAnimation::animationSlider)
        .Field("AnimationBackground", &ElevatorAnimation::animationBackground)
        .Field("TimeTravelAnimationDuration", &ElevatorAnimation::timeTravelAnimationDuration)
        .Field("floorFromTimeTravel", &ElevatorAnimation::floorFromTimeTravel)
        .Field("floorToTimeTravel", &ElevatorAnimation::floorToTimeTravel);
    TypeRegistry::RegisterComponent<ElevatorButton>("Trovask.Vorn.ElevatorButton")
        .Field("saveKey", &ElevatorButton::saveKey)
        .Field("elevatorButtonItem", &ElevatorButton::elevatorButtonItem)
        .Field("closeUpTransition", &ElevatorButton::closeUpTransition)
        .Field("transitionTargetOnClick", &ElevatorButton::transitionTargetOnClick)
        .Field("elevator", &ElevatorButton::elevator)
        .Field("targetFloor", &ElevatorButton::targetFloor);
    TypeRegistry::RegisterComponent<ElevatorButtonVisuals>("Trovask.Vorn.ElevatorButtonVisuals")
        .Field("Pressed", &ElevatorButtonVisuals::pressed)
        .Field("Default", &ElevatorButtonVisuals::resting)
        .Field("Glow", &ElevatorButtonVisuals::glow)
        .Field("flyingPart", &ElevatorButtonVisuals::flyingPart)
        .Field("duration", &ElevatorButtonVisuals::duration)
        .Field("fitSound", &ElevatorButtonVisuals::fitSoundKey);
    TypeRegistry::RegisterComponent<ElevatorButtonAudio>("Trovask.Vorn.ElevatorButtonAudio")
        .Field("pressedSound", &ElevatorButtonAudio::pressedSoundKey)
        .Field("releaseSound", &ElevatorButtonAudio::releaseSoundKey)
        .Field("poweredSound", &ElevatorButtonAudio::poweredSoundKey);
    TypeRegistry::RegisterComponent<ElevatorButtonProxy>("Trovask.Vorn.ElevatorButtonProxy")
        .Field("wirePanel", &ElevatorButtonProxy::wirePanel)
        .Field("targetButton", &ElevatorButtonProxy::targetButton)
        .Field("defaultButton", &ElevatorButtonProxy::defaultButton)
        .Field("poweredButton", &ElevatorButtonProxy::poweredButton);
    TypeRegistry::RegisterComponent<ElevatorCableBoxSliderProxy>("Trovask.Vorn.ElevatorCableBoxSliderProxy")
        .Field("elevator", &ElevatorCableBoxSliderProxy::elevator)
        .Field("sliderFloorTwo", &ElevatorCableBoxSliderProxy::sliderFloorTwo)
        .Field("sliderFloorOne", &ElevatorCableBoxSliderProxy::sliderFloorOne)
        .Field("sliderFloorMinusOne", &ElevatorCableBoxSliderProxy::sliderFloorMinusOne);
    auto door = TypeRegistry::RegisterComponent<ElevatorDoorTransitionTrigger>("Trovask.Vorn.ElevatorDoorTransitionTrigger");
    DoorFields(door);
    door.Field("openVisuals", &ElevatorDoorTransitionTrigger::openVisuals)
        .Field("closedVisuals", &ElevatorDoorTransitionTrigger::closedVisuals);
    auto call = TypeRegistry::RegisterComponent<LiftCallDoor>("Trovask.Vorn.LiftCallDoor");
    DoorFields(call);
    call.Field("floorScene", &LiftCallDoor::floorScene);
    TypeRegistry::RegisterComponent<ElevatorPuzzle>("Trovask.Vorn.ElevatorPuzzle")
        .Field("hintCollection", &ElevatorPuzzle::hintCollection)
        .Field("items", &ElevatorPuzzle::items)
        .Field("targetFloor", &ElevatorPuzzle::targetFloor);
}

void RegisterTimeTravel()
{
    using T = TimeMachineSymbol;
    TypeRegistry::RegisterEnum<T>("Trovask.Vorn.TimeMachineSymbol",
                                  {{"None", T::None}, {"Point", T::Point}, {"Quad", T::Quad}, {"QuadPoint", T::QuadPoint},
                                   {"QuadTrianglePoint", T::QuadTrianglePoint}, {"CirclePoint", T::CirclePoint},
                                   {"CircleSeperated", T::CircleSeperated}, {"SemicircleDownPoint", T::SemicircleDownPoint},
                                   {"SemicircleUpPoint", T::SemicircleUpPoint}, {"ArrowUpPoint", T::ArrowUpPoint},
                                   {"ArrowDownPoint", T::ArrowDownPoint}});
    TypeRegistry::RegisterAsset<Year>("Trovask.Vorn.Year")
        .Field("value", &Year::value)
        .Field("symbolGraphicOn", &Year::symbolGraphicOn)
        .Field("symbolGraphicOff", &Year::symbolGraphicOff);
    TypeRegistry::RegisterComponent<TimeTravelHub>("Trovask.Vorn.TimeTravelHub")
        .Field("currentYear", &TimeTravelHub::currentYearKey)
        .Field("connectionYears", &TimeTravelHub::connectionYearKeys)
        .Field("connectionScenes", &TimeTravelHub::connectionScenes);
    TypeRegistry::RegisterComponent<TimeMachine>("Trovask.Vorn.TimeMachine")
        .Field("wheels", &TimeMachine::wheels)
        .Field("codeYears", &TimeMachine::codeYearKeys)
        .Field("codeSymbols", &TimeMachine::codeSymbols)
        .Field("resetRotationSpeed", &TimeMachine::resetRotationSpeed)
        .Field("timeMachineEffects", &TimeMachine::timeMachineEffects)
        .Field("itemRotation", &TimeMachine::itemRotation);
    TypeRegistry::RegisterComponent<TimeMachineWheel>("Trovask.Vorn.TimeMachineWheel")
        .Field("rotatable", &TimeMachineWheel::rotatable)
        .Field("timeMachine", &TimeMachineWheel::timeMachine)
        .Field("symbolSelectedSound", &TimeMachineWheel::symbolSelectedSoundKey)
        .Field("symbolPassedSound", &TimeMachineWheel::symbolPassedSoundKey)
        .Field("symbols", &TimeMachineWheel::symbols);
    TypeRegistry::RegisterComponent<TimeMachineEffects>("Trovask.Vorn.TimeMachineEffects")
        .Field("anticipationSound", &TimeMachineEffects::anticipationSoundKey)
        .Field("failedSound", &TimeMachineEffects::failedSoundKey)
        .Field("duration", &TimeMachineEffects::duration)
        .Field("failedEnvironmentFeedback", &TimeMachineEffects::failedEnvironmentFeedback)
        .Field("sameYearEnvironmentFeedback", &TimeMachineEffects::sameYearEnvironmentFeedback);
    TypeRegistry::RegisterComponent<TimeMachineButton>("Trovask.Vorn.TimeMachineButton")
        .Field("backgroundOn", &TimeMachineButton::backgroundOn)
        .Field("textColorOn", &TimeMachineButton::textColorOn)
        .Field("backgroundOff", &TimeMachineButton::backgroundOff)
        .Field("textColorOff", &TimeMachineButton::textColorOff)
        .Field("background", &TimeMachineButton::background)
        .Field("symbols", &TimeMachineButton::symbols)
        .Field("text", &TimeMachineButton::text)
        .Field("button", &TimeMachineButton::button)
        .Field("canvasGroup", &TimeMachineButton::canvasGroup)
        .Field("fadeTime", &TimeMachineButton::fadeTime);
    TypeRegistry::RegisterComponent<TimeMachineButtons>("Trovask.Vorn.UI.TimeMachineButtons")
        .Field("timeMachine", &TimeMachineButtons::timeMachine)
        .Field("years", &TimeMachineButtons::yearKeys)
        .Field("buttons", &TimeMachineButtons::buttons)
        .Field("canvasGroup", &TimeMachineButtons::canvasGroup);
    TypeRegistry::RegisterComponent<TimeMachineToolManager>("Trovask.Vorn.TimeMachineToolManager")
        .Field("timeMachine", &TimeMachineToolManager::timeMachine);
    TypeRegistry::RegisterComponent<TimeTravelPuzzle>("Trovask.Vorn.TimeTravelPuzzle")
        .Field("hintCollection", &TimeTravelPuzzle::hintCollection)
        .Field("items", &TimeTravelPuzzle::items)
        .Field("interactionElementType", &TimeTravelPuzzle::interactionElementType)
        .Field("targetYear", &TimeTravelPuzzle::targetYearKey);
    TypeRegistry::RegisterComponent<TimeTravelEffectTrigger>("Trovask.Vorn.TimeTravelEffectTrigger");
    TypeRegistry::RegisterComponent<TimeTunnel>("Trovask.Vorn.TimeTunnel")
        .Field("timeMachineTravelSound", &TimeTunnel::timeMachineTravelSoundKey)
        .Field("timeTunnelUIImage", &TimeTunnel::timeTunnelUIImage)
        .Field("durationIn", &TimeTunnel::durationIn)
        .Field("easeIn", &TimeTunnel::easeIn)
        .Field("durationOut", &TimeTunnel::durationOut)
        .Field("easeOut", &TimeTunnel::easeOut);
    TypeRegistry::RegisterComponent<NumberDial>("Trovask.Vorn.NumberDial")
        .Field("rotatable", &NumberDial::rotatable)
        .Field("numberLockInSound", &NumberDial::numberLockInSoundKey)
        .Field("numberPassedSound", &NumberDial::numberPassedSoundKey);
    TypeRegistry::RegisterComponent<GlobeDial>("Trovask.Vorn.GlobeDial")
        .Field("code", &GlobeDial::code)
        .Field("dials", &GlobeDial::dials);
}

} // namespace

void RegisterDeviceTypes()
{
    RegisterPersistenceTypes();
    RegisterSymbols();
    RegisterControls();
    RegisterLocks();
    RegisterLift();
    RegisterTimeTravel();
}

} // namespace Trovask::Vorn
