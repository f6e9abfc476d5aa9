/*
 * Ties the UI's C++ components to the names that authored content uses for them. RegisterUiTypes
 * is the one entry point: it runs a helper for each area and then the accessibility settings' own
 * registration, and the results go into the shared TypeRegistry, as nothing is kept here. A
 * component is registered under a full dotted name, and the chained Field calls tie a text key to
 * a member pointer, through which the member can be filled. A member without a key gets no
 * authored value from here and keeps its default until code sets it. The function has to run
 * before content that uses these names is loaded.
 */
#include "game/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/ui/AccelerometerInput.h"
#include "game/ui/AccessibilitySettings.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/InputHelper.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelSound.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PlayerInputController.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/ProfileScreen.h"
#include "game/ui/Raycaster.h"
#include "game/ui/PortraitPrompt.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SaveProblemNotice.h"
#include "game/ui/SimpleImage.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TapDetector.h"
#include "game/ui/Widgets.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

namespace {

// In all these helpers the strings are independent of the C++ names. Renaming a member changes the
// pointer alone, while changing a string also means changing the content that uses it.
void RegisterInput()
{
    TypeRegistry::RegisterComponent<PlayerInputController>("Trovask.Vorn.PlayerInputController")
        .Field("eventSystem", &PlayerInputController::eventSystem)
        .Field("raycasters", &PlayerInputController::raycasters);
    // With no Field calls the type can be named in content but has nothing to author. The same
    // holds for the other bare registrations below, such as Raycaster and SafeArea.
    TypeRegistry::RegisterComponent<PointerEventGate>("Trovask.Vorn.PointerEventGate");
    TypeRegistry::RegisterComponent<SelectiveInput>("Trovask.Vorn.SelectiveInput")
        .Field("enableOnTutorialStart", &SelectiveInput::enableOnTutorialStart);
    TypeRegistry::RegisterComponent<PointerInputHandler>("Trovask.Vorn.PointerInputHandler")
        .Field("inputArea", &PointerInputHandler::inputArea);
    // Content that leaves the limits out gets the member defaults, 40 pixels and 0.7 seconds.
    // InputEnabled and the Tapped event have no key, so they are left to code. The input key
    // matters together with touchCamera, for a detector that reads the workbench's touches itself.
    TypeRegistry::RegisterComponent<TapDetector>("Trovask.Vorn.TapDetector")
        .Field("maxTapDistance", &TapDetector::maxTapDistance)
        .Field("maxTapDuration", &TapDetector::maxTapDuration)
        .Field("touchCamera", &TapDetector::touchCamera)
        .Field("input", &TapDetector::input);
    // The pointer leads straight to the member and not through SetDragThreshold.
    // SwipeGesture::OnCreated passes the value through that setter, which turns an authored -5
    // into 0. The two swipe events have no key here.
    TypeRegistry::RegisterComponent<UI::SwipeGesture>("Trovask.Vorn.UI.SwipeGesture").Field("dragThreshold", &UI::SwipeGesture::dragThreshold);
    TypeRegistry::RegisterComponent<UI::Raycaster>("Trovask.Vorn.UI.Raycaster");
}

void RegisterPanels()
{
    // Gives the states text names, so that content need not depend on their numeric values. A new
    // PanelState value needs a pair here before it can be used by name.
    TypeRegistry::RegisterEnum<UI::PanelState>("Trovask.Vorn.UI.PanelState",
                                               {{"Closed", UI::PanelState::Closed}, {"Open", UI::PanelState::Open}});
    // PanelFields takes the registration and adds the fields that panels share; Panel has none of
    // its own to add after it. The profile screens further down go through the same call, so a
    // field added there reaches them too.
    PanelFields(TypeRegistry::RegisterComponent<UI::Panel>("Trovask.Vorn.UI.Panel"));
    // ClickBlocker and SharedClickBlocker take the same three keys but are registered separately,
    // so a field meant for both has to be added to both chains.
    TypeRegistry::RegisterComponent<UI::ClickBlocker>("Trovask.Vorn.UI.ClickBlocker")
        .Field("canvasGroup", &UI::ClickBlocker::canvasGroup)
        .Field("transition", &UI::ClickBlocker::transition)
        .Field("tapDetector", &UI::ClickBlocker::tapDetector);
    TypeRegistry::RegisterComponent<UI::SharedClickBlocker>("Trovask.Vorn.UI.SharedClickBlocker")
        .Field("canvasGroup", &UI::SharedClickBlocker::canvasGroup)
        .Field("transition", &UI::SharedClickBlocker::transition)
        .Field("tapDetector", &UI::SharedClickBlocker::tapDetector);
    TypeRegistry::RegisterComponent<UI::PanelSound>("Trovask.Vorn.UI.PanelSound")
        .Field("openSound", &UI::PanelSound::openSound)
        .Field("closeSound", &UI::PanelSound::closeSound);
    TypeRegistry::RegisterComponent<UI::ClosePanelButton>("Trovask.Vorn.UI.ClosePanelButton").Field("panel", &UI::ClosePanelButton::panel);
}

void RegisterTransitions()
{
    // The duration key is repeated for the fade, advanced fade and sliding transitions, because
    // they share no helper of the PanelFields kind.
    TypeRegistry::RegisterComponent<UI::FadeTransition>("Trovask.Vorn.UI.FadeTransition")
        .Field("duration", &UI::FadeTransition::duration)
        .Field("canvasGroup", &UI::FadeTransition::canvasGroup);
    // This fade takes a background and a content group where FadeTransition takes a single
    // canvasGroup. Changing just the type name in content is therefore not enough to go from one
    // to the other: the group keys differ as well.
    TypeRegistry::RegisterComponent<UI::AdvancedFadeTransition>("Trovask.Vorn.UI.AdvancedFadeTransition")
        .Field("duration", &UI::AdvancedFadeTransition::duration)
        .Field("canvasGroupBackground", &UI::AdvancedFadeTransition::canvasGroupBackground)
        .Field("canvasGroupContent", &UI::AdvancedFadeTransition::canvasGroupContent)
        .Field("distribution", &UI::AdvancedFadeTransition::distribution);
    // Position and rotation are authored as open and closed pairs. An end that content leaves out
    // keeps the member's own default, so it is best to author both ends of a pair.
    TypeRegistry::RegisterComponent<UI::SlidingTransition>("Trovask.Vorn.UI.SlidingTransition")
        .Field("duration", &UI::SlidingTransition::duration)
        .Field("anchoredPositionOpen", &UI::SlidingTransition::anchoredPositionOpen)
        .Field("anchoredPositionClosed", &UI::SlidingTransition::anchoredPositionClosed)
        .Field("openCloseButton", &UI::SlidingTransition::openCloseButton)
        .Field("localRotationOpen", &UI::SlidingTransition::localRotationOpen)
        .Field("localRotationClosed", &UI::SlidingTransition::localRotationClosed);
    // The length of this effect goes by the key fadeTime, not duration as in the transitions
    // above.
    TypeRegistry::RegisterComponent<UI::GraphicFadeIn>("Trovask.Vorn.UI.GraphicFadeIn")
        .Field("graphic", &UI::GraphicFadeIn::graphic)
        .Field("ease", &UI::GraphicFadeIn::ease)
        .Field("delay", &UI::GraphicFadeIn::delay)
        .Field("fadeTime", &UI::GraphicFadeIn::fadeTime);
}

void RegisterLayout()
{
    TypeRegistry::RegisterComponent<UI::SafeArea>("Trovask.Vorn.UI.SafeArea");
    // These keys start with a capital letter, as their members do, unlike the lower-case keys of
    // most types here. SortingOrderConnector below does the same.
    TypeRegistry::RegisterComponent<UI::SafeAreaEnvelope>("Trovask.Vorn.UI.SafeAreaEnvelope")
        .Field("EnvelopeUp", &UI::SafeAreaEnvelope::EnvelopeUp)
        .Field("EnvelopeDown", &UI::SafeAreaEnvelope::EnvelopeDown)
        .Field("EnvelopeLeft", &UI::SafeAreaEnvelope::EnvelopeLeft)
        .Field("EnvelopeRight", &UI::SafeAreaEnvelope::EnvelopeRight);
    TypeRegistry::RegisterComponent<UI::ReferenceResolutionScaler>("Trovask.Vorn.UI.ReferenceResolutionScaler")
        .Field("canvasScaler", &UI::ReferenceResolutionScaler::canvasScaler)
        .Field("fallbackScreenDPI", &UI::ReferenceResolutionScaler::fallbackScreenDPI)
        .Field("referenceResolution", &UI::ReferenceResolutionScaler::referenceResolution)
        .Field("smallestDevice", &UI::ReferenceResolutionScaler::smallestDevice)
        .Field("largestDevice", &UI::ReferenceResolutionScaler::largestDevice)
        .Field("respectSafeArea", &UI::ReferenceResolutionScaler::respectSafeArea);
    TypeRegistry::RegisterComponent<UI::ScreenResolutionChangedHandler>("Trovask.Vorn.UI.ScreenResolutionChangedHandler");
    TypeRegistry::RegisterComponent<UI::PortraitPrompt>("Trovask.Vorn.UI.PortraitPrompt").Field("prompt", &UI::PortraitPrompt::prompt);
    TypeRegistry::RegisterComponent<UI::ResetRectTransform>("Trovask.Vorn.UI.ResetRectTransform");
}

void RegisterWidgets()
{
    // The keys content and viewport fill members that come from the ScrollRect base, listed here
    // under the derived type's name. With viewport unset, IsVisible measures against the object's
    // own rectangle. With enableSnapping off, the end of a drag starts no snap and the widget
    // scrolls as a plain ScrollRect.
    TypeRegistry::RegisterComponent<UI::SnappingScrollRect>("Trovask.Vorn.UI.SnappingScrollRect")
        .Field("content", &UI::SnappingScrollRect::content)
        .Field("viewport", &UI::SnappingScrollRect::viewport)
        .Field("horizontal", &UI::SnappingScrollRect::horizontal)
        .Field("vertical", &UI::SnappingScrollRect::vertical)
        .Field("enableSnapping", &UI::SnappingScrollRect::enableSnapping);
    // The slider may be left out: OnCreated then takes the one on the same object, and it also
    // raises a negative snapDuration to 0. The low, medium and high sounds belong to the values 0,
    // 1 and 2, so a slider with a wider range snaps silently on its other steps.
    TypeRegistry::RegisterComponent<UI::SmoothSliderSnapping>("Trovask.Vorn.UI.SmoothSliderSnapping")
        .Field("slider", &UI::SmoothSliderSnapping::slider)
        .Field("lowSound", &UI::SmoothSliderSnapping::lowSound)
        .Field("mediumSound", &UI::SmoothSliderSnapping::mediumSound)
        .Field("highSound", &UI::SmoothSliderSnapping::highSound)
        .Field("snapDuration", &UI::SmoothSliderSnapping::snapDuration);
    // The graphics key holds a list whose living entries all fade to the same colour; dead or
    // unset ones are skipped. One fadeDuration serves both the press and the release.
    TypeRegistry::RegisterComponent<UI::CustomButton>("Trovask.Vorn.UI.CustomButton")
        .Field("graphics", &UI::CustomButton::graphics)
        .Field("normalColor", &UI::CustomButton::normalColor)
        .Field("pressedColor", &UI::CustomButton::pressedColor)
        .Field("fadeDuration", &UI::CustomButton::fadeDuration)
        .Field("clickSound", &UI::CustomButton::clickSound);
    TypeRegistry::RegisterComponent<UI::TabGroup>("Trovask.Vorn.UI.TabGroup")
        .Field("tabPagesParent", &UI::TabGroup::tabPagesParent)
        .Field("selectedTabIndex", &UI::TabGroup::selectedTabIndex);
    // The tie between a tab button and its group is authored on the button, through group.
    // TabGroup has no key that lists its buttons.
    TypeRegistry::RegisterComponent<UI::TabButton>("Trovask.Vorn.UI.TabButton")
        .Field("group", &UI::TabButton::group)
        .Field("background", &UI::TabButton::background)
        .Field("label", &UI::TabButton::label)
        .Field("tabPage", &UI::TabButton::tabPage)
        .Field("selectedColor", &UI::TabButton::selectedColor)
        .Field("deselectedColor", &UI::TabButton::deselectedColor);
    // The key pressendState is spelled exactly like the member, and content has to use that
    // spelling.
    TypeRegistry::RegisterComponent<UI::SpriteButton>("Trovask.Vorn.UI.SpriteButton")
        .Field("defaultState", &UI::SpriteButton::defaultState)
        .Field("pressendState", &UI::SpriteButton::pressendState);
    // Both references may be left out: OnCreated falls back to the object itself and to the Button
    // on it. The pressDownScale value replaces the local scale on all three axes and does not
    // multiply it, so 0.9 gives 0.9 whatever the scale was before.
    TypeRegistry::RegisterComponent<UI::PointerScaleTransition>("Trovask.Vorn.UI.PointerScaleTransition")
        .Field("target", &UI::PointerScaleTransition::target)
        .Field("interactableControl", &UI::PointerScaleTransition::interactableControl)
        .Field("pressDownScale", &UI::PointerScaleTransition::pressDownScale);
    // The fadeSpeed value is alpha per second: at 4 a hidden cue is fully shown after a quarter of
    // a second. An unset canvasGroup is looked up on the same object, but scrollRect has no such
    // fallback, and without it the cue fades out.
    TypeRegistry::RegisterComponent<UI::MoreBelowCue>("Trovask.Vorn.UI.MoreBelowCue")
        .Field("scrollRect", &UI::MoreBelowCue::scrollRect)
        .Field("canvasGroup", &UI::MoreBelowCue::canvasGroup)
        .Field("fadeSpeed", &UI::MoreBelowCue::fadeSpeed);
    // An unset scrollRect is looked up through the parents, while canvasGroup has no fallback in
    // OnCreated: without it Update leaves the fading out. Either arrow may be missing.
    TypeRegistry::RegisterComponent<UI::ScrollButton>("Trovask.Vorn.UI.ScrollButton")
        .Field("scrollRect", &UI::ScrollButton::scrollRect)
        .Field("upArrow", &UI::ScrollButton::upArrow)
        .Field("downArrow", &UI::ScrollButton::downArrow)
        .Field("canvasGroup", &UI::ScrollButton::canvasGroup)
        .Field("scrollDuration", &UI::ScrollButton::scrollDuration)
        .Field("alphaFadeSpeed", &UI::ScrollButton::alphaFadeSpeed);
    // The handle moves when both scrollRect and handle are set; UpdateHandle returns at once if
    // either is missing.
    TypeRegistry::RegisterComponent<UI::CustomScrollbar>("Trovask.Vorn.UI.CustomScrollbar")
        .Field("scrollRect", &UI::CustomScrollbar::scrollRect)
        .Field("handle", &UI::CustomScrollbar::handle)
        .Field("doUpdate", &UI::CustomScrollbar::doUpdate);
    // The padding key gives the starting value of all four sides, while endValueBottom is the end
    // value of padding.y alone. With a padding.y of 200 and an endValueBottom of 0, that side goes
    // from 200 to 0 within duration, once delay has passed, and the other three stay as authored.
    TypeRegistry::RegisterComponent<UI::RectMaskAnimation>("Trovask.Vorn.UI.RectMaskAnimation")
        .Field("mask", &UI::RectMaskAnimation::mask)
        .Field("padding", &UI::RectMaskAnimation::padding)
        .Field("delay", &UI::RectMaskAnimation::delay)
        .Field("duration", &UI::RectMaskAnimation::duration)
        .Field("endValueBottom", &UI::RectMaskAnimation::endValueBottom)
        .Field("ease", &UI::RectMaskAnimation::ease);
}

void RegisterImagesAndSensors()
{
    TypeRegistry::RegisterComponent<UI::SortingOrderConnector>("Trovask.Vorn.UI.SortingOrderConnector")
        .Field("ReferenceRenderer", &UI::SortingOrderConnector::ReferenceRenderer)
        .Field("RelativeSortingOrder", &UI::SortingOrderConnector::RelativeSortingOrder);
    TypeRegistry::RegisterComponent<UI::ToggleImageSwap>("Trovask.Vorn.UI.ToggleImageSwap")
        .Field("toggle", &UI::ToggleImageSwap::toggle)
        .Field("image", &UI::ToggleImageSwap::image)
        .Field("onSprite", &UI::ToggleImageSwap::onSprite)
        .Field("offSprite", &UI::ToggleImageSwap::offSprite);
    TypeRegistry::RegisterComponent<UI::ImageRaycastMask>("Trovask.Vorn.UI.ImageRaycastMask")
        .Field("image", &UI::ImageRaycastMask::image)
        .Field("alphaHitTestMinimumThreshold", &UI::ImageRaycastMask::alphaHitTestMinimumThreshold);
    // Sprites are made by code; content authors the flags and colour.
    TypeRegistry::RegisterComponent<UI::SimpleImage>("Trovask.Vorn.UI.SimpleImage")
        .Field("color", &UI::SimpleImage::color)
        .Field("raycastTarget", &UI::SimpleImage::raycastTarget)
        .Field("flipX", &UI::SimpleImage::flipX)
        .Field("flipY", &UI::SimpleImage::flipY)
        .Field("cachedReferencePixelsPerUnit", &UI::SimpleImage::cachedReferencePixelsPerUnit);
    // Unlike SimpleImage above, this type has a key for its sprite, spriteReference, and none for
    // flipping.
    TypeRegistry::RegisterComponent<UI::EditorOnlyImage>("Trovask.Vorn.UI.EditorOnlyImage")
        .Field("color", &UI::EditorOnlyImage::color)
        .Field("raycastTarget", &UI::EditorOnlyImage::raycastTarget)
        .Field("spriteReference", &UI::EditorOnlyImage::spriteReference);
    // The image member belongs to the base EnabledDisplay, so the pointer names the base while the
    // registration names the derived type. The three displays repeat the entry because they are
    // registered as separate types.
    TypeRegistry::RegisterComponent<UI::AccelerometerSupportedDisplay>("Trovask.Vorn.UI.AccelerometerSupportedDisplay")
        .Field("image", &UI::EnabledDisplay::image);
    TypeRegistry::RegisterComponent<UI::GyroscopeSupportedDisplay>("Trovask.Vorn.UI.GyroscopeSupportedDisplay")
        .Field("image", &UI::EnabledDisplay::image);
    TypeRegistry::RegisterComponent<UI::GyroscopeEnabledDisplay>("Trovask.Vorn.UI.GyroscopeEnabledDisplay")
        .Field("image", &UI::EnabledDisplay::image);
    using A = AccelerometerOrientation;
    // As with PanelState, a new orientation needs its own pair here to have a name.
    TypeRegistry::RegisterEnum<A>("Trovask.Vorn.AccelerometerOrientation", {{"Undefined", A::Undefined},
                                                                          {"Portrait", A::Portrait},
                                                                          {"Landscape", A::Landscape},
                                                                          {"PortraitUpsideDown", A::PortraitUpsideDown},
                                                                          {"LandscapeUpsideDown", A::LandscapeUpsideDown}});
    TypeRegistry::RegisterComponent<UI::AccelerometerInput>("Trovask.Vorn.UI.AccelerometerInput")
        .Field("lastOrientation", &UI::AccelerometerInput::lastOrientation);
}
void RegisterProfileAndSaveScreens()
{
    // The result of PanelFields takes further Field calls, so the screen's own keys follow the
    // shared panel keys in one chain. PanelFields has to wrap RegisterComponent, since that result
    // is what it extends.
    PanelFields(TypeRegistry::RegisterComponent<ProfileSelectionScreen>("Trovask.Vorn.ProfileSelectionScreen"))
        .Field("slotTexts", &ProfileSelectionScreen::slotTexts)
        .Field("slotButtons", &ProfileSelectionScreen::slotButtons)
        .Field("closeButton", &ProfileSelectionScreen::closeButton)
        .Field("emptyProfileNameKey", &ProfileSelectionScreen::emptyProfileNameKey)
        .Field("defaultProfileNameKey", &ProfileSelectionScreen::defaultProfileNameKey);
    PanelFields(TypeRegistry::RegisterComponent<ProfileManagementScreen>("Trovask.Vorn.ProfileManagementScreen"))
        .Field("switchButton", &ProfileManagementScreen::switchButton)
        .Field("deleteButton", &ProfileManagementScreen::deleteButton)
        .Field("selectionScreen", &ProfileManagementScreen::selectionScreen)
        .Field("confirmDeletePanel", &ProfileManagementScreen::confirmDeletePanel);
    PanelFields(TypeRegistry::RegisterComponent<UI::ConfirmDeletePanel>("Trovask.Vorn.UI.ConfirmDeletePanel"))
        .Field("questionText", &UI::ConfirmDeletePanel::questionText)
        .Field("questionKey", &UI::ConfirmDeletePanel::questionKey)
        .Field("acceptButton", &UI::ConfirmDeletePanel::acceptButton)
        .Field("cancelButton", &UI::ConfirmDeletePanel::cancelButton);
    // This type and the next are registered without PanelFields, so they take just the key listed
    // for each and none of the shared panel keys.
    TypeRegistry::RegisterComponent<ActiveProfileText>("Trovask.Vorn.ActiveProfileText")
        .Field("nameText", &ActiveProfileText::nameText);
    TypeRegistry::RegisterComponent<SaveProblemNotice>("Trovask.Vorn.SaveProblemNotice")
        .Field("panelIdentifier", &SaveProblemNotice::panelIdentifier);
}
} // namespace

// The helpers are local to the unnamed namespace, so a new one takes effect only when it is called
// from here.
void RegisterUiTypes()
{
    RegisterInput();
    RegisterPanels();
    RegisterTransitions();
    RegisterLayout();
    RegisterWidgets();
    RegisterImagesAndSensors();
    RegisterProfileAndSaveScreens();
    // This one is declared outside the helpers above. TextSize and VolumeSlider also have register
    // functions of their own, which are not called directly here.
    UI::RegisterAccessibilitySettingsTypes();
}

} // namespace Trovask::Vorn
