/*
 * Registers the types of the game's devices with the TypeRegistry: enums by their value names,
 * components and the Year asset by a full type name and their fields. RegisterDeviceTypes is the
 * entry point and runs one function per group of devices, after the persistence types. Fields
 * shared by several classes are listed once in small templates that take a type's builder, and
 * some hand it back so that the caller can add its own. Each field pairs a data name with a member
 * pointer: a wrong member fails to compile, while a misspelt string does not.
 */
#include "game/devices/DeviceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/devices/BezierCurve.h"
#include "game/devices/CurveDragger.h"
#include "game/devices/Dragable.h"
#include "game/devices/Elevator.h"
#include "game/devices/GlobeDial.h"
#include "game/devices/NumberDial.h"
#include "game/devices/Rotatable.h"
#include "game/devices/Safe.h"
#include "game/devices/Telegraph.h"
#include "game/devices/RotationDependentSound.h"
#include "game/devices/ShaderPropertyAccess.h"
#include "game/devices/TimeMachineButtons.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/TimeTravelPuzzle.h"
#include "game/devices/TimeTunnel.h"
#include "game/devices/Vase.h"
#include "game/devices/VaseForm.h"
#include "game/devices/ZodiacLock.h"
#include "game/devices/WirePanel.h"
#include "game/devices/gramophone/Gramophone.h"
#include "game/devices/piano/Piano.h"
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

// Lists the fields common to the three rotatable controls. T is deduced from the builder, so each
// member is looked up in the concrete class, and a class without one of them fails to compile
// here. The builder is returned because each of the three callers goes on to add fields of its
// own.
template <typename T>
TypeRegistry::Builder<T> RotatableFields(TypeRegistry::Builder<T> builder)
{
    // The data name snapeAnimationEase and its member snapeAnimationEaseKeys differ, and both are
    // spelt with the extra e. The string has to stay as the data writes it, whatever the member is
    // called.
    builder.Field("input", &T::input)
        .Field("areaCount", &T::areaCount)
        .Field("inverseAreas", &T::inverseAreas)
        .Field("snapAnimationDuration", &T::snapAnimationDuration)
        .Field("snapeAnimationEase", &T::snapeAnimationEaseKeys)
        .Field("touchCamera", &T::touchCamera)
        .Field("drawGizmos", &T::drawGizmos);
    return builder;
}

// Shared by the check-in, outlaws and briefcase rings, which use the same field names although
// each belongs to its own lock and has its own symbol enum. It returns nothing, so it ends the
// registration; a ring that needs one more field would need the builder back, as LockFields gives
// it.
template <typename T>
void RingFields(TypeRegistry::Builder<T> builder)
{
    // The two sound names have no Key suffix, unlike their members: symbolSelectedSound fills
    // symbolSelectedSoundKey. The same pairing recurs for most sounds below.
    builder.Field("rotatable", &T::rotatable)
        .Field("combinationLock", &T::combinationLock)
        .Field("symbolSelectedSound", &T::symbolSelectedSoundKey)
        .Field("symbolPassedSound", &T::symbolPassedSoundKey)
        .Field("symbols", &T::symbols);
}

// Common to the three combination locks. Two of them ignore the returned builder, and
// BriefcaseLock continues from it with its orientation and animation fields.
template <typename T>
TypeRegistry::Builder<T> LockFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("rings", &T::rings).Field("code", &T::code).Field("solveDelay", &T::solveDelay);
    return builder;
}

// Returns nothing because DragableAnimation, its one user, has no fields beyond these. ZodiacTile
// has several fields of the same names but lists them itself, so a change here does not reach the
// tiles.
template <typename T>
void DragAnimationFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("dragScale", &T::dragScale)
        .Field("pickUpSound", &T::pickUpSoundKey)
        .Field("dropSound", &T::dropSoundKey)
        .Field("scaleAnimDuration", &T::scaleAnimDuration)
        .Field("moveAnimDuration", &T::moveAnimDuration);
}

// Registers the enums used by the combination locks and the briefcase, before RegisterLocks
// registers the components. Values are entered by name, so an enumerator added in a header also
// needs an entry here before data can name it.
void RegisterSymbols()
{
    using C = CheckInCombinationLockSymbol;
    // None is an entry of its own, apart from Zero: an absent symbol and the digit 0 are different
    // values.
    TypeRegistry::RegisterEnum<C>("Trovask.Vorn.CheckInCombinationLockSymbol",
                                  {{"None", C::None}, {"Zero", C::Zero}, {"One", C::One}, {"Two", C::Two},
                                   {"Three", C::Three}, {"Four", C::Four}, {"Five", C::Five}, {"Six", C::Six},
                                   {"Seven", C::Seven}, {"Eight", C::Eight}, {"Nine", C::Nine}});
    using O = OutlawsCombinationLockSymbol;
    // Besides None and the ten digits this lock has three word symbols. DeadOrAlive is a single
    // symbol and not a combination of Dead and Alive.
    TypeRegistry::RegisterEnum<O>("Trovask.Vorn.OutlawsCombinationLockSymbol",
                                  {{"None", O::None}, {"Dead", O::Dead}, {"Alive", O::Alive},
                                   {"DeadOrAlive", O::DeadOrAlive}, {"Zero", O::Zero}, {"One", O::One},
                                   {"Two", O::Two}, {"Three", O::Three}, {"Four", O::Four}, {"Five", O::Five},
                                   {"Six", O::Six}, {"Seven", O::Seven}, {"Eight", O::Eight}, {"Nine", O::Nine}});
    using B = BriefcaseLockSymbol;
    // CircleCircle and CirclCircle are two separate symbols, not one name spelt twice. Merging
    // them or correcting the shorter spelling would lose a value that rings or codes may name. The
    // order of the parts matters too: CirclePentagon and PentagonCircle are different entries, as
    // are the names with and without UD.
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
    // Undefined is registered beside the four real orientations, so data can name it as well.
    TypeRegistry::RegisterEnum<A>("Trovask.Vorn.AccelerometerOrientation",
                                  {{"Undefined", A::Undefined}, {"Portrait", A::Portrait}, {"Landscape", A::Landscape},
                                   {"PortraitUpsideDown", A::PortraitUpsideDown},
                                   {"LandscapeUpsideDown", A::LandscapeUpsideDown}});
}

// Covers the general controls that other devices build on: rotatables, draggables, the wire curves
// and access to shader properties. None of them belongs to a single puzzle.
void RegisterControls()
{
    // The shared fields come first and the ring's two calculation fields are then added to the
    // same builder.
    RotatableFields(TypeRegistry::RegisterComponent<RotatableRing>("Trovask.Vorn.RotatableRing"))
        .Field("calculationCamera", &RotatableRing::calculationCamera)
        .Field("calculationDistanceToRing", &RotatableRing::calculationDistanceToRing);
    // Two renderers each have a multiplier of their own: rotationMultiplyer stands beside
    // spriteRenderer, ringRotationMultiplyer beside ringSpriteRenderer. Unlike RotatableRing it
    // registers a calculation camera but no distance to the ring. The spelling of Multiplyer is
    // part of the data name.
    RotatableFields(TypeRegistry::RegisterComponent<Rotatable1DRing>("Trovask.Vorn.Rotatable1DRing"))
        .Field("calculationCamera", &Rotatable1DRing::calculationCamera)
        .Field("shaderPropertyName", &Rotatable1DRing::shaderPropertyName)
        .Field("spriteRenderer", &Rotatable1DRing::spriteRenderer)
        .Field("rotationMultiplyer", &Rotatable1DRing::rotationMultiplyer)
        .Field("ringSpriteRenderer", &Rotatable1DRing::ringSpriteRenderer)
        .Field("ringRotationMultiplyer", &Rotatable1DRing::ringRotationMultiplyer)
        .Field("drum", &Rotatable1DRing::drum);
    // InverseInput begins with a capital in both the string and the member. It is a different
    // field from inverseAreas, which the dial also gets from RotatableFields.
    RotatableFields(TypeRegistry::RegisterComponent<RotatableDial>("Trovask.Vorn.RotatableDial"))
        .Field("InverseInput", &RotatableDial::InverseInput);
    TypeRegistry::RegisterComponent<RotationDependentSound>("Trovask.Vorn.RotationDependentSound")
        .Field("target", &RotationDependentSound::target)
        .Field("angleDeltaForMaxSound", &RotationDependentSound::angleDeltaForMaxSound)
        .Field("rotateSoundSource", &RotationDependentSound::rotateSoundSource);

    // The type name has a single g. The Draggable tag that CurveDragger looks for is a separate
    // string with two, so neither can stand in for the other.
    TypeRegistry::RegisterComponent<Dragable>("Trovask.Vorn.Dragable")
        .Field("target", &Dragable::target)
        .Field("input", &Dragable::input);
    DragAnimationFields(TypeRegistry::RegisterComponent<DragableAnimation>("Trovask.Vorn.DragableAnimation"));

    // The list is registered whole and its length is not checked here. BezierCurve brings it to
    // four points when it is created, so data with three or five points still ends up with P0 to
    // P3.
    TypeRegistry::RegisterComponent<BezierCurve>("Trovask.Vorn.BezierCurve").Field("points", &BezierCurve::points);
    // Only the authored inputs are registered. The position buffer and the curve subscription are
    // private run-time state that the renderer manages itself. A segmentCount of 12 makes a line
    // of 13 points.
    TypeRegistry::RegisterComponent<BezierLineRenderer>("Trovask.Vorn.BezierLineRenderer")
        .Field("curve", &BezierLineRenderer::curve)
        .Field("lineRenderer", &BezierLineRenderer::lineRenderer)
        .Field("segmentCount", &BezierLineRenderer::segmentCount);
    // The start and end offsets and the start distance are left out on purpose of the data:
    // Initialize records them from the curve's authored shape, so authored values would be
    // overwritten.
    TypeRegistry::RegisterComponent<CurveShapeBehaviour>("Trovask.Vorn.CurveShapeBehaviour")
        .Field("curve", &CurveShapeBehaviour::curve);
    // Nothing authored: the dragger finds its curves under the mouse.
    TypeRegistry::RegisterComponent<CurveDragger>("Trovask.Vorn.CurveDragger");

    TypeRegistry::RegisterComponent<ShaderPropertyFloatAccessComponent>("Trovask.Vorn.ShaderPropertyFloatAccessComponent")
        .Field("targetRenderer", &ShaderPropertyFloatAccessComponent::targetRenderer)
        .Field("shaderPropertyName", &ShaderPropertyFloatAccessComponent::shaderPropertyName);
}

// Each lock is followed by its ring type. The symbol enums that rings and codes draw on are
// registered earlier, in RegisterSymbols.
void RegisterLocks()
{
    LockFields(TypeRegistry::RegisterComponent<CheckInCombinationLock>("Trovask.Vorn.CheckInCombinationLock"));
    RingFields(TypeRegistry::RegisterComponent<CheckInCombinationLockRing>("Trovask.Vorn.CheckInCombinationLockRing"));
    LockFields(TypeRegistry::RegisterComponent<OutlawsCombinationLock>("Trovask.Vorn.OutlawsCombinationLock"));
    RingFields(TypeRegistry::RegisterComponent<OutlawsCombinationLockRing>("Trovask.Vorn.OutlawsCombinationLockRing"));
    // Only this lock continues the shared list, because it has an orientation step besides its
    // code: a start orientation, target orientations and the accelerometer input. The sound again
    // drops its member's Key suffix.
    LockFields(TypeRegistry::RegisterComponent<BriefcaseLock>("Trovask.Vorn.BriefcaseLock"))
        .Field("startOrientation", &BriefcaseLock::startOrientation)
        .Field("targetOrientations", &BriefcaseLock::targetOrientations)
        .Field("accelerometerInput", &BriefcaseLock::accelerometerInput)
        .Field("openAnimationDuration", &BriefcaseLock::openAnimationDuration)
        .Field("animationAccessPoints", &BriefcaseLock::animationAccessPoints)
        .Field("unlockOrientationSound", &BriefcaseLock::unlockOrientationSoundKey);
    RingFields(TypeRegistry::RegisterComponent<BriefcaseLockRing>("Trovask.Vorn.BriefcaseLockRing"));
    // panelID is written with a capital D, and the string must match that case.
    TypeRegistry::RegisterComponent<BriefcaseNotSolveableFeedback>("Trovask.Vorn.BriefcaseNotSolveableFeedback")
        .Field("panelID", &BriefcaseNotSolveableFeedback::panelID)
        .Field("briefcaseLock", &BriefcaseNotSolveableFeedback::briefcaseLock);
    // Has no fields to set but still needs its type name, because BrokenAccelerometerPanel refers
    // to an unlocker component and calls Unlock on it.
    TypeRegistry::RegisterComponent<BriefcaseUnlocker>("Trovask.Vorn.BriefcaseUnlocker");
    // PanelFields adds the fields shared by panels and returns the builder for the panel's own.
    // The unlocker may be left unset: the panel then unlocks the orientation through BriefcaseLock
    // directly. wasOpened is not registered since it only tracks the current opening.
    PanelFields(TypeRegistry::RegisterComponent<UI::BrokenAccelerometerPanel>("Trovask.Vorn.UI.BrokenAccelerometerPanel"))
        .Field("unlocker", &UI::BrokenAccelerometerPanel::unlocker);
}

// The fields common to the two lift doors. It takes the builder by value and returns nothing, so
// callers that add more fields keep their own copy in a variable.
template <typename T>
void DoorFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("target", &T::target)
        .Field("transitionOverride", &T::transitionOverride)
        .Field("soundEffect", &T::soundEffectKey);
}

// Covers the lift as a whole: the wire panel that powers its buttons, the floors and their
// animation, the buttons with visuals and audio, and the doors and the puzzle at the end.
void RegisterLift()
{
    using W = WireColor;
    // None stands apart from the five wire colours, so a wire without a colour can be told from a
    // coloured one.
    TypeRegistry::RegisterEnum<W>("Trovask.Vorn.WireColor", {{"None", W::None}, {"Purple", W::Purple}, {"Blue", W::Blue},
                                                             {"Green", W::Green}, {"Red", W::Red}, {"Yellow", W::Yellow}});
    TypeRegistry::RegisterComponent<Wire>("Trovask.Vorn.Wire")
        .Field("wireColor", &Wire::wireColor)
        .Field("animationDuration", &Wire::animationDuration)
        .Field("wireShape", &Wire::wireShape)
        .Field("dragable", &Wire::dragable);
    // Registered by name only; it has no authored fields here. Wires and their targets are brought
    // together by WirePanel below, which lists both.
    TypeRegistry::RegisterComponent<WireTarget>("Trovask.Vorn.WireTarget");
    TypeRegistry::RegisterComponent<WireButtonMapping>("Trovask.Vorn.WireButtonMapping")
        .Field("elevatorButton", &WireButtonMapping::elevatorButton)
        .Field("wireConnection", &WireButtonMapping::wireConnection);
    TypeRegistry::RegisterComponent<WirePanel>("Trovask.Vorn.WirePanel")
        .Field("wire", &WirePanel::wire)
        .Field("wireTargets", &WirePanel::wireTargets)
        .Field("buttonMappings", &WirePanel::buttonMappings);
    // The sounds sit in a component of their own that refers to the wire, so Wire itself registers
    // no sound fields.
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
    // Registers one floor per component; ElevatorAnimateToPosition, next, takes the list of such
    // references.
    TypeRegistry::RegisterComponent<FloorTransformReference>("Trovask.Vorn.FloorTransformReference")
        .Field("floor", &FloorTransformReference::floor);
    TypeRegistry::RegisterComponent<ElevatorAnimateToPosition>("Trovask.Vorn.ElevatorAnimateToPosition")
        .Field("transformReferences", &ElevatorAnimateToPosition::transformReferences);
    // Names in this type mix cases: AnimationSlider, AnimationBackground and
    // TimeTravelAnimationDuration start with a capital while their members do not. Making the
    // strings uniform would cut them off from the data. Of the two sounds, floorReachedSound maps
    // to a Key member and movementSound to a member of the same name.
    TypeRegistry::RegisterComponent<ElevatorAnimation>("Trovask.Vorn.ElevatorAnimation")
        .Field("movementSound", &ElevatorAnimation::movementSound)
        .Field("floorReachedSound", &ElevatorAnimation::floorReachedSoundKey)
        .Field("animationDurationPerFloor", &ElevatorAnimation::animationDurationPerFloor)
        .Field("AnimationSlider", &ElevatorAnimation::animationSlider)
        .Field("AnimationBackground", &ElevatorAnimation::animationBackground)
        .Field("TimeTravelAnimationDuration", &ElevatorAnimation::timeTravelAnimationDuration)
        .Field("floorFromTimeTravel", &ElevatorAnimation::floorFromTimeTravel)
        .Field("floorToTimeTravel", &ElevatorAnimation::floorToTimeTravel);
    // saveKey is a real field name here, the same in the string and the member, and not a case of
    // the Key suffix that sound members carry.
    TypeRegistry::RegisterComponent<ElevatorButton>("Trovask.Vorn.ElevatorButton")
        .Field("saveKey", &ElevatorButton::saveKey)
        .Field("elevatorButtonItem", &ElevatorButton::elevatorButtonItem)
        .Field("closeUpTransition", &ElevatorButton::closeUpTransition)
        .Field("transitionTargetOnClick", &ElevatorButton::transitionTargetOnClick)
        .Field("elevator", &ElevatorButton::elevator)
        .Field("targetFloor", &ElevatorButton::targetFloor);
    // The resting look is called Default in the data, but default is a C++ keyword and cannot name
    // a member, so the member is called resting. Pressed and Glow differ from their members by the
    // capital alone.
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
    // Sliders are separate fields per floor, not a list, so another floor here means another
    // member and another entry.
    TypeRegistry::RegisterComponent<ElevatorCableBoxSliderProxy>("Trovask.Vorn.ElevatorCableBoxSliderProxy")
        .Field("elevator", &ElevatorCableBoxSliderProxy::elevator)
        .Field("sliderFloorTwo", &ElevatorCableBoxSliderProxy::sliderFloorTwo)
        .Field("sliderFloorOne", &ElevatorCableBoxSliderProxy::sliderFloorOne)
        .Field("sliderFloorMinusOne", &ElevatorCableBoxSliderProxy::sliderFloorMinusOne);
    // The builder is kept in a variable because DoorFields returns nothing and the door's two
    // visuals are added afterwards.
    auto door = TypeRegistry::RegisterComponent<ElevatorDoorTransitionTrigger>("Trovask.Vorn.ElevatorDoorTransitionTrigger");
    DoorFields(door);
    door.Field("openVisuals", &ElevatorDoorTransitionTrigger::openVisuals)
        .Field("closedVisuals", &ElevatorDoorTransitionTrigger::closedVisuals);
    // Same pattern as the door above: shared door fields first, then the one field that belongs to
    // this type, floorScene.
    auto call = TypeRegistry::RegisterComponent<LiftCallDoor>("Trovask.Vorn.LiftCallDoor");
    DoorFields(call);
    call.Field("floorScene", &LiftCallDoor::floorScene);
    // Shares the names hintCollection and items with TimeTravelPuzzle and differs in its goal: a
    // target floor here, a target year there. The two lists are kept separately, so a common field
    // has to be changed in both.
    TypeRegistry::RegisterComponent<ElevatorPuzzle>("Trovask.Vorn.ElevatorPuzzle")
        .Field("hintCollection", &ElevatorPuzzle::hintCollection)
        .Field("items", &ElevatorPuzzle::items)
        .Field("targetFloor", &ElevatorPuzzle::targetFloor);
}

// Covers the time machine with its wheels, buttons, effects and tunnel, and also the number and
// globe dials at the end, which have no function of their own.
void RegisterTimeTravel()
{
    using T = TimeMachineSymbol;
    // CircleSeperated is the registered spelling. As with the lock symbols, a corrected string
    // would no longer match data written with this one.
    TypeRegistry::RegisterEnum<T>("Trovask.Vorn.TimeMachineSymbol",
                                  {{"None", T::None}, {"Point", T::Point}, {"Quad", T::Quad}, {"QuadPoint", T::QuadPoint},
                                   {"QuadTrianglePoint", T::QuadTrianglePoint}, {"CirclePoint", T::CirclePoint},
                                   {"CircleSeperated", T::CircleSeperated}, {"SemicircleDownPoint", T::SemicircleDownPoint},
                                   {"SemicircleUpPoint", T::SemicircleUpPoint}, {"ArrowUpPoint", T::ArrowUpPoint},
                                   {"ArrowDownPoint", T::ArrowDownPoint}});
    // Registered with RegisterAsset and not as a component: a year is a piece of data of its own,
    // with a value and an on and an off graphic, and other types refer to it.
    TypeRegistry::RegisterAsset<Year>("Trovask.Vorn.Year")
        .Field("value", &Year::value)
        .Field("symbolGraphicOn", &Year::symbolGraphicOn)
        .Field("symbolGraphicOff", &Year::symbolGraphicOff);
    // Years are held through Key members while the data uses the plain names: currentYear fills
    // currentYearKey and connectionYears fills connectionYearKeys. TimeMachine's codeYears and the
    // puzzle's targetYear follow the same pattern.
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
    // Close to RingFields but listed by hand, because a wheel refers to a timeMachine where a ring
    // refers to a combinationLock. A field added to the rings does not appear here by itself.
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
    // The on and off looks are two full sets, each with a background and a text colour; background
    // without a suffix is a separate field and not a third look.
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
    // The registered name contains UI, although the class is used here without a UI qualifier. The
    // string is therefore not derived from the C++ namespace and must not be adjusted to it. The
    // years field fills yearKeys.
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
    // Carries no authored fields, so the name alone is registered.
    TypeRegistry::RegisterComponent<TimeTravelEffectTrigger>("Trovask.Vorn.TimeTravelEffectTrigger");
    // The way in and the way out have their own duration and ease, so a change to one leaves the
    // other untouched.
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
    // The dial's code is set here along with its list of dials, while the sounds for passing and
    // locking in a number belong to each NumberDial.
    TypeRegistry::RegisterComponent<GlobeDial>("Trovask.Vorn.GlobeDial")
        .Field("code", &GlobeDial::code)
        .Field("dials", &GlobeDial::dials);
}

// Covers the vase, its form and its pieces, and also ZodiacCookie, which breaks open like the vase
// and shares the list of fields below. The rest of the zodiac types are in RegisterZodiac.
void RegisterVase()
{
    TypeRegistry::RegisterComponent<VaseFormInteractionElement>("Trovask.Vorn.VaseFormInteractionElement")
        .Field("stamp", &VaseFormInteractionElement::stamp)
        .Field("stampSound", &VaseFormInteractionElement::stampSoundKey)
        .Field("targetProperties", &VaseFormInteractionElement::targetProperties);
    TypeRegistry::RegisterComponent<VaseFormCheckbox>("Trovask.Vorn.VaseFormCheckbox")
        .Field("displayedProperty", &VaseFormCheckbox::displayedProperty)
        .Field("checkmarkVisuals", &VaseFormCheckbox::checkmarkVisuals)
        .Field("checkSound", &VaseFormCheckbox::checkSoundKey)
        .Field("uncheckSound", &VaseFormCheckbox::uncheckSoundKey);
    TypeRegistry::RegisterComponent<VaseDisplay>("Trovask.Vorn.VaseDisplay").Field("visuals", &VaseDisplay::visuals);
    // A generic lambda with a named template parameter, so that B can be used in the member
    // pointers. It serves two types, Vase and ZodiacCookie, and both must have every member listed
    // or the build fails.
    auto breakable = []<typename B>(TypeRegistry::Builder<B> builder) {
        builder.Field("itemSetup", &B::itemSetup)
            .Field("rotationDuration", &B::rotationDuration)
            .Field("defaultItemID", &B::defaultItemID)
            .Field("changedItemID", &B::changedItemID)
            .Field("boxVolume", &B::boxVolume)
            .Field("changedItemBounds", &B::changedItemBounds)
            .Field("zoomAnimationDuration", &B::zoomAnimationDuration)
            .Field("zoomAnimationDelay", &B::zoomAnimationDelay)
            .Field("tapDetector", &B::tapDetector)
            .Field("anticipationPhaseCount", &B::anticipationPhaseCount);
        // Handed back because both callers continue with fields of their own.
        return builder;
    };
    // breakRotationDelay and breakRotationDuration are the vase's own and separate from
    // rotationDuration in the shared list, so changing one does not change the other.
    breakable(TypeRegistry::RegisterComponent<Vase>("Trovask.Vorn.Vase"))
        .Field("burstSimulation", &Vase::burstSimulation)
        .Field("elevatorButton", &Vase::elevatorButton)
        .Field("breakRotationDelay", &Vase::breakRotationDelay)
        .Field("breakRotationDuration", &Vase::breakRotationDuration)
        .Field("overrideConeVolumeMaxRadius", &Vase::overrideConeVolumeMaxRadius)
        .Field("overrideConeVolumeDistanceAtMaxZoom", &Vase::overrideConeVolumeDistanceAtMaxZoom);
    TypeRegistry::RegisterComponent<VaseBurstSimulation>("Trovask.Vorn.VaseBurstSimulation")
        .Field("burstStrength", &VaseBurstSimulation::burstStrength)
        .Field("burstRotationStrength", &VaseBurstSimulation::burstRotationStrength)
        .Field("newParent", &VaseBurstSimulation::newParent)
        .Field("pieces", &VaseBurstSimulation::pieces)
        .Field("anticipationDuration", &VaseBurstSimulation::anticipationDuration);
    // SimulationSpeed keeps its capital in both places, while gravityMultiplier and gravity beside
    // it start in lower case.
    TypeRegistry::RegisterComponent<VasePiece>("Trovask.Vorn.VasePiece")
        .Field("gravityMultiplier", &VasePiece::gravityMultiplier)
        .Field("SimulationSpeed", &VasePiece::SimulationSpeed)
        .Field("gravity", &VasePiece::gravity);
    // The cookie has a breakRotationSpeed where the vase has a delay and a duration, which is why
    // these fields are not in the shared list. There are two trigger names, one for opening and
    // one for opening instantly, and two sets of visuals, whole and open.
    breakable(TypeRegistry::RegisterComponent<ZodiacCookie>("Trovask.Vorn.ZodiacCookie"))
        .Field("animator", &ZodiacCookie::animator)
        .Field("openTriggerName", &ZodiacCookie::openTriggerName)
        .Field("instantOpenTriggerName", &ZodiacCookie::instantOpenTriggerName)
        .Field("breakRotationSpeed", &ZodiacCookie::breakRotationSpeed)
        .Field("zoomModeChanger", &ZodiacCookie::zoomModeChanger)
        .Field("wholeVisuals", &ZodiacCookie::wholeVisuals)
        .Field("openVisuals", &ZodiacCookie::openVisuals);
    // The two visibility fields are opposites: one for what shows once the item with itemID is
    // taken, the other for what is hidden then.
    TypeRegistry::RegisterComponent<ItemTakenSwitch>("Trovask.Vorn.ItemTakenSwitch")
        .Field("itemID", &ItemTakenSwitch::itemID)
        .Field("shownWhenTaken", &ItemTakenSwitch::shownWhenTaken)
        .Field("hiddenWhenTaken", &ItemTakenSwitch::hiddenWhenTaken);
}

// Slots and tiles have separate enums, five elements and twelve animals, each with a None besides.
// The lock's code is likewise split into codeSlots and codeTiles.
void RegisterZodiac()
{
    using S = ZodiacSlotType;
    TypeRegistry::RegisterEnum<S>("Trovask.Vorn.ZodiacSlotType", {{"None", S::None}, {"Fire", S::Fire}, {"Earth", S::Earth},
                                                                 {"Metal", S::Metal}, {"Water", S::Water}, {"Wood", S::Wood}});
    using T = ZodiacTileType;
    TypeRegistry::RegisterEnum<T>("Trovask.Vorn.ZodiacTileType",
                                  {{"None", T::None}, {"Dog", T::Dog}, {"Dragon", T::Dragon}, {"Goat", T::Goat},
                                   {"Horse", T::Horse}, {"Monkey", T::Monkey}, {"Ox", T::Ox}, {"Pig", T::Pig},
                                   {"Rabbit", T::Rabbit}, {"Rat", T::Rat}, {"Rooster", T::Rooster}, {"Snake", T::Snake},
                                   {"Tiger", T::Tiger}});
    TypeRegistry::RegisterComponent<ZodiacLock>("Trovask.Vorn.ZodiacLock")
        .Field("codeSlots", &ZodiacLock::codeSlots)
        .Field("codeTiles", &ZodiacLock::codeTiles)
        .Field("slots", &ZodiacLock::slots)
        .Field("tiles", &ZodiacLock::tiles);
    // SlotType starts with a capital in the data and slotType does not in the class; TileType
    // below is the same.
    TypeRegistry::RegisterComponent<ZodiacSlot>("Trovask.Vorn.ZodiacSlot")
        .Field("SlotType", &ZodiacSlot::slotType)
        .Field("slotCollider", &ZodiacSlot::slotCollider);
    // Repeats names from DragAnimationFields, such as dragScale and pickUpSound, but has a snap
    // and a reset duration in place of moveAnimDuration. That template would not fit, so the tile
    // lists everything itself.
    TypeRegistry::RegisterComponent<ZodiacTile>("Trovask.Vorn.ZodiacTile")
        .Field("TileType", &ZodiacTile::tileType)
        .Field("spriteRotation", &ZodiacTile::spriteRotation)
        .Field("dragScale", &ZodiacTile::dragScale)
        .Field("scaleAnimDuration", &ZodiacTile::scaleAnimDuration)
        .Field("snapAnimDuration", &ZodiacTile::snapAnimDuration)
        .Field("resetAnimDuration", &ZodiacTile::resetAnimDuration)
        .Field("pickUpSound", &ZodiacTile::pickUpSoundKey)
        .Field("dropSound", &ZodiacTile::dropSoundKey)
        .Field("dragSortingOrder", &ZodiacTile::dragSortingOrder)
        .Field("tileCollider", &ZodiacTile::tileCollider)
        .Field("dragable", &ZodiacTile::dragable);
}

void RegisterPiano()
{
    using N = PianoNote;
    // The 25 notes run in semitone steps from Gb3 to Gb5, two octaves of 12 steps with both ends
    // included. Black keys are named as flats only, so data has to say Gb4 and not F sharp. The
    // octave number changes at C: B3 is followed by C4.
    TypeRegistry::RegisterEnum<N>("Trovask.Vorn.PianoNote",
                                  {{"Gb3", N::Gb3}, {"G3", N::G3}, {"Ab3", N::Ab3}, {"A3", N::A3}, {"Bb3", N::Bb3},
                                   {"B3", N::B3}, {"C4", N::C4}, {"Db4", N::Db4}, {"D4", N::D4}, {"Eb4", N::Eb4},
                                   {"E4", N::E4}, {"F4", N::F4}, {"Gb4", N::Gb4}, {"G4", N::G4}, {"Ab4", N::Ab4},
                                   {"A4", N::A4}, {"Bb4", N::Bb4}, {"B4", N::B4}, {"C5", N::C5}, {"Db5", N::Db5},
                                   {"D5", N::D5}, {"Eb5", N::Eb5}, {"E5", N::E5}, {"F5", N::F5}, {"Gb5", N::Gb5}});
    TypeRegistry::RegisterComponent<Piano>("Trovask.Vorn.Piano")
        .Field("sequenceVolumes", &Piano::sequenceVolumes)
        .Field("sequenceNotes", &Piano::sequenceNotes);
    TypeRegistry::RegisterComponent<PianoAudioPool>("Trovask.Vorn.PianoAudioPool")
        .Field("mixerGroup", &PianoAudioPool::mixerGroup)
        .Field("startSize", &PianoAudioPool::startSize);
    // The up and down visuals are separate fields. soundEffect fills soundEffectKey, as it does
    // for the lift doors.
    TypeRegistry::RegisterComponent<PianoKey>("Trovask.Vorn.PianoKey")
        .Field("note", &PianoKey::note)
        .Field("soundEffect", &PianoKey::soundEffectKey)
        .Field("soundFadeDuration", &PianoKey::soundFadeDuration)
        .Field("visualsUp", &PianoKey::visualsUp)
        .Field("visualsDown", &PianoKey::visualsDown)
        .Field("inputHandler", &PianoKey::inputHandler)
        .Field("piano", &PianoKey::piano)
        .Field("audioPool", &PianoKey::audioPool);
}

void RegisterGramophone()
{
    // gramophoneMusik is the registered spelling and the member's name alike. solutionRecordOrder
    // is kept apart from the records list, so the order that solves the puzzle can differ from the
    // order in which the records are listed.
    TypeRegistry::RegisterComponent<GramophoneInteractionElement>("Trovask.Vorn.GramophoneInteractionElement")
        .Field("arm", &GramophoneInteractionElement::arm)
        .Field("dropArea", &GramophoneInteractionElement::dropArea)
        .Field("solutionRecordOrder", &GramophoneInteractionElement::solutionRecordOrder)
        .Field("records", &GramophoneInteractionElement::records)
        .Field("gramophoneMusik", &GramophoneInteractionElement::gramophoneMusik)
        .Field("stackOffset", &GramophoneInteractionElement::stackOffset)
        .Field("interfaceFadeInDelay", &GramophoneInteractionElement::interfaceFadeInDelay);
    // Refers to both a dragable and a dragableAnimation; the types Dragable and DragableAnimation
    // are registered with the general controls in RegisterControls.
    TypeRegistry::RegisterComponent<GramophoneRecord>("Trovask.Vorn.GramophoneRecord")
        .Field("sortingManager", &GramophoneRecord::sortingManager)
        .Field("recordRotator", &GramophoneRecord::recordRotator)
        .Field("dragable", &GramophoneRecord::dragable)
        .Field("dragableAnimation", &GramophoneRecord::dragableAnimation);
    TypeRegistry::RegisterComponent<GramophoneRecordRotator>("Trovask.Vorn.GramophoneRecordRotator")
        .Field("inputHandler", &GramophoneRecordRotator::inputHandler);
    // Rotations are a list with a single rotationTolerance beside it, so the tolerance is not set
    // per rotation.
    TypeRegistry::RegisterComponent<GramophoneRecordSolution>("Trovask.Vorn.GramophoneRecordSolution")
        .Field("zRotations", &GramophoneRecordSolution::zRotations)
        .Field("rotationTolerance", &GramophoneRecordSolution::rotationTolerance);
    TypeRegistry::RegisterComponent<GramophoneRecordSortingManager>("Trovask.Vorn.GramophoneRecordSortingManager")
        .Field("availableSortingOrders", &GramophoneRecordSortingManager::availableSortingOrders)
        .Field("records", &GramophoneRecordSortingManager::records);
    TypeRegistry::RegisterComponent<GramophoneArm>("Trovask.Vorn.GramophoneArm")
        .Field("animator", &GramophoneArm::animator)
        .Field("animationDuration", &GramophoneArm::animationDuration)
        .Field("loweredRotation", &GramophoneArm::loweredRotation)
        .Field("armSound", &GramophoneArm::armSoundKey);
    TypeRegistry::RegisterComponent<GramophoneProxy>("Trovask.Vorn.GramophoneProxy")
        .Field("recordsOnTable", &GramophoneProxy::recordsOnTable)
        .Field("recordsOnGramophone", &GramophoneProxy::recordsOnGramophone);
}

// The telegraph's types are registered by RegisterTelegraphTypes, so a new telegraph field belongs
// there. RegisterSafe below hands over to RegisterSafeTypes in the same way.
void RegisterTelegraph() { RegisterTelegraphTypes(); }

void RegisterSafe() { RegisterSafeTypes(); }

} // namespace

// The functions above are in an unnamed namespace, so other code can reach them only through this
// call. A new group of devices has to be added to this list, or its types stay unknown to the
// registry.
void RegisterDeviceTypes()
{
    RegisterPersistenceTypes();
    RegisterSymbols();
    RegisterControls();
    RegisterLocks();
    RegisterLift();
    RegisterTimeTravel();
    RegisterVase();
    RegisterZodiac();
    RegisterPiano();
    RegisterGramophone();
    RegisterTelegraph();
    RegisterSafe();
}

} // namespace Trovask::Vorn
