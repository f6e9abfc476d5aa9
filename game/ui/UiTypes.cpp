#include "game/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/flow/Transition.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/InputHelper.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelSound.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PlayerInputController.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/Raycaster.h"
#include "game/ui/SafeArea.h"
#include "game/ui/TapDetector.h"
#include "game/ui/Widgets.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

namespace {
template <typename T>
void RegisterPanelFields(TypeRegistry::Builder<T> builder)
{
    builder.Field("identifier", &UI::Panel::identifier)
        .Field("canvas", &UI::Panel::canvas)
        .Field("transition", &UI::Panel::transition)
        .Field("panelState", &UI::Panel::panelState)
        .Field("interactableWhenClosed", &UI::Panel::interactableWhenClosed)
        .Field("clickBlocker", &UI::Panel::clickBlocker)
        .Field("blockInputDuringTransition", &UI::Panel::blockInputDuringTransition)
        .Field("raycaster", &UI::Panel::raycaster)
        .Field("scaler", &UI::Panel::scaler);
}

void RegisterInput()
{
    TypeRegistry::RegisterComponent<PlayerInputController>("Trovask.Vorn.PlayerInputController")
        .Field("eventSystem", &PlayerInputController::eventSystem)
        .Field("raycasters", &PlayerInputController::raycasters);
    TypeRegistry::RegisterComponent<PointerEventGate>("Trovask.Vorn.PointerEventGate");
    TypeRegistry::RegisterComponent<SelectiveInput>("Trovask.Vorn.SelectiveInput")
        .Field("enableOnTutorialStart", &SelectiveInput::enableOnTutorialStart);
    TypeRegistry::RegisterComponent<PointerInputHandler>("Trovask.Vorn.PointerInputHandler")
        .Field("inputArea", &PointerInputHandler::inputArea);
    TypeRegistry::RegisterComponent<TapDetector>("Trovask.Vorn.TapDetector")
        .Field("maxTapDistance", &TapDetector::maxTapDistance)
        .Field("maxTapDuration", &TapDetector::maxTapDuration);
    TypeRegistry::RegisterComponent<UI::SwipeGesture>("Trovask.Vorn.UI.SwipeGesture").Field("dragThreshold", &UI::SwipeGesture::dragThreshold);
    TypeRegistry::RegisterComponent<UI::Raycaster>("Trovask.Vorn.UI.Raycaster");
}

void RegisterPanels()
{
    TypeRegistry::RegisterEnum<UI::PanelState>("Trovask.Vorn.UI.PanelState",
                                               {{"Closed", UI::PanelState::Closed}, {"Open", UI::PanelState::Open}});
    RegisterPanelFields(TypeRegistry::RegisterComponent<UI::Panel>("Trovask.Vorn.UI.Panel"));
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
    TypeRegistry::RegisterComponent<UI::FadeTransition>("Trovask.Vorn.UI.FadeTransition")
        .Field("duration", &UI::FadeTransition::duration)
        .Field("canvasGroup", &UI::FadeTransition::canvasGroup);
    TypeRegistry::RegisterComponent<UI::AdvancedFadeTransition>("Trovask.Vorn.UI.AdvancedFadeTransition")
        .Field("duration", &UI::AdvancedFadeTransition::duration)
        .Field("canvasGroupBackground", &UI::AdvancedFadeTransition::canvasGroupBackground)
        .Field("canvasGroupContent", &UI::AdvancedFadeTransition::canvasGroupContent)
        .Field("distribution", &UI::AdvancedFadeTransition::distribution);
    TypeRegistry::RegisterComponent<UI::SlidingTransition>("Trovask.Vorn.UI.SlidingTransition")
        .Field("duration", &UI::SlidingTransition::duration)
        .Field("anchoredPositionOpen", &UI::SlidingTransition::anchoredPositionOpen)
        .Field("anchoredPositionClosed", &UI::SlidingTransition::anchoredPositionClosed)
        .Field("openCloseButton", &UI::SlidingTransition::openCloseButton)
        .Field("localRotationOpen", &UI::SlidingTransition::localRotationOpen)
        .Field("localRotationClosed", &UI::SlidingTransition::localRotationClosed);
    TypeRegistry::RegisterComponent<UI::GraphicFadeIn>("Trovask.Vorn.UI.GraphicFadeIn")
        .Field("graphic", &UI::GraphicFadeIn::graphic)
        .Field("ease", &UI::GraphicFadeIn::ease)
        .Field("delay", &UI::GraphicFadeIn::delay)
        .Field("fadeTime", &UI::GraphicFadeIn::fadeTime);
    TypeRegistry::RegisterComponent<BlackFade>("Trovask.Vorn.BlackFade")
        .Field("image", &BlackFade::image)
        .Field("transitionDuration", &BlackFade::transitionDuration)
        .Field("fadeOutOnSceneLoad", &BlackFade::fadeOutOnSceneLoad)
        .Field("raycaster", &BlackFade::raycaster);
}

void RegisterLayout()
{
    TypeRegistry::RegisterComponent<UI::SafeArea>("Trovask.Vorn.UI.SafeArea");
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
    TypeRegistry::RegisterComponent<UI::ResetRectTransform>("Trovask.Vorn.UI.ResetRectTransform");
}

void RegisterWidgets()
{
    TypeRegistry::RegisterComponent<UI::SnappingScrollRect>("Trovask.Vorn.UI.SnappingScrollRect")
        .Field("content", &UI::SnappingScrollRect::content)
        .Field("viewport", &UI::SnappingScrollRect::viewport)
        .Field("horizontal", &UI::SnappingScrollRect::horizontal)
        .Field("vertical", &UI::SnappingScrollRect::vertical)
        .Field("enableSnapping", &UI::SnappingScrollRect::enableSnapping);
    TypeRegistry::RegisterComponent<UI::SmoothSliderSnapping>("Trovask.Vorn.UI.SmoothSliderSnapping")
        .Field("slider", &UI::SmoothSliderSnapping::slider)
        .Field("lowSound", &UI::SmoothSliderSnapping::lowSound)
        .Field("mediumSound", &UI::SmoothSliderSnapping::mediumSound)
        .Field("highSound", &UI::SmoothSliderSnapping::highSound)
        .Field("snapDuration", &UI::SmoothSliderSnapping::snapDuration);
    TypeRegistry::RegisterComponent<UI::CustomButton>("Trovask.Vorn.UI.CustomButton")
        .Field("graphics", &UI::CustomButton::graphics)
        .Field("normalColor", &UI::CustomButton::normalColor)
        .Field("pressedColor", &UI::CustomButton::pressedColor)
        .Field("fadeDuration", &UI::CustomButton::fadeDuration)
        .Field("clickSound", &UI::CustomButton::clickSound);
}
} // namespace

void RegisterUiTypes()
{
    RegisterInput();
    RegisterPanels();
    RegisterTransitions();
    RegisterLayout();
    RegisterWidgets();
}

} // namespace Trovask::Vorn
