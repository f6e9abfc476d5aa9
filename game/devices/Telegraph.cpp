/*
 * Turns presses of a telegraph key into Morse symbols, symbols into letters and letters into a
 * message, and plays Morse messages on a light. TelegraphSender measures how long the pointer is
 * held and how long it rests, and announces changes through events that the display, the sounds
 * and the easter eggs subscribe to. Receivers go the other way: they translate a text into Morse
 * and give it to a TelegraphLight, which loops it as a tween sequence. Sender and receiver may
 * share one light, so a key press interrupts the looping message and the release schedules its
 * restart.
 */
#include "game/devices/Telegraph.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/puzzles/InteractionElementHooks.h"

#include <algorithm>
#include <cctype>

namespace Trovask::Vorn {

using namespace Engine;

namespace {

void Show(const Ref<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

// Built once on first use and shared by all lights without settings of their own. Regenerate runs
// before the object becomes const.
const TelegraphLightSettings& DefaultSettings()
{
    static const TelegraphLightSettings settings = [] {
        TelegraphLightSettings s;
        s.Regenerate();
        return s;
    }();
    return settings;
}

// A table that is already set wins; the key is only loaded when there is none.
std::shared_ptr<const TelegraphTranslationTable> TableOf(std::shared_ptr<const TelegraphTranslationTable> table,
                                                         const AssetKey& key)
{
    return table != nullptr ? table : TelegraphTranslationTable::Load(key);
}

} // namespace

// --- TelegraphLight -------------------------------------------------------------------------

void TelegraphLight::OnCreated()
{
    if (settings == nullptr && !settingsKey.Empty()) {
        settings = TelegraphLightSettings::Load(settingsKey);
    }
}

// Falls back to the defaults both when no key was given and when loading left the pointer null.
const TelegraphLightSettings& TelegraphLight::Settings()
{
    return settings != nullptr ? *settings : DefaultSettings();
}

void TelegraphLight::OnEnabled() { Switch(false); }

// Forgets the message as well as stopping it, so a light that is enabled again stays dark until
// ReceiveMessage is called.
void TelegraphLight::OnDisabled()
{
    sequence.Kill();
    lastDisplayedMessage.reset();
    restarting = false;
    elapsedTime = 0.0f;
    Switch(false);
}

void TelegraphLight::OnDestroyed() { sequence.Kill(); }

// Only counts while a restart is pending. The flag is cleared before the sequence is rebuilt, so
// each interruption leads to one restart.
void TelegraphLight::Update()
{
    if (!restarting) {
        return;
    }
    elapsedTime += Time::DeltaTime();
    if (elapsedTime < delayTillRestartAfterBreak) {
        return;
    }
    restarting = false;
    if (lastDisplayedMessage.has_value()) {
        Log::Info(std::string(logPrefix) + "Restarting last received message.");
        CreateLightSequence(*lastDisplayedMessage);
    }
}

// The single way to change the lamp: it records the state, then lets the virtual SetLight show it.
void TelegraphLight::Switch(bool enabled)
{
    lit = enabled;
    SetLight(enabled);
}

// LightOn is raised for switching on only. Overrides call this first, so listeners hear it for
// every kind of light.
void TelegraphLight::SetLight(bool enabled)
{
    if (enabled) {
        LightOn.Raise();
    }
}

// The copy is kept so the message can be rebuilt from its start after the key has interrupted it.
void TelegraphLight::ReceiveMessage(const std::vector<Morse>& message)
{
    lastDisplayedMessage = message;
    Log::Info(std::string(logPrefix) + "Received message to display.");
    CreateLightSequence(message);
}

// Lays the message out as a timeline of callbacks and intervals. Short followed by Long becomes:
// on, short duration, off, SymbolDelay, on, long duration, off, and then from the start again. The
// delay is added only in front of a symbol, so a pause unit between two symbols lasts its own
// duration plus one SymbolDelay.
void TelegraphLight::CreateLightSequence(const std::vector<Morse>& message)
{
    sequence.Kill();
    const TelegraphLightSettings& timing = Settings();
    // The callbacks hold a Ref instead of `this`, so one that runs after the light is gone finds
    // null and does nothing.
    Ref<TelegraphLight> self(this);
    auto set = [self](bool enabled) {
        return [self, enabled] {
            if (TelegraphLight* light = self.Get()) {
                light->Switch(enabled);
            }
        };
    };
    Sequence built = Tweens::NewSequence();
    float total = 0.0f;
    for (size_t i = 0; i < message.size(); ++i) {
        const Morse unit = message[i];
        const float duration = timing.GetMorseDuration(unit);
        // A unit that is not a symbol switches the lamp off here, so its interval passes in the
        // dark.
        built.AppendCallback(set(MorseExtensions::IsSymbol(unit)));
        built.AppendInterval(duration);
        built.AppendCallback(set(false));
        total += duration;
        // Nothing is added after the last unit; a looping message goes straight from its end to
        // its first unit.
        if (i + 1 < message.size() && MorseExtensions::IsSymbol(message[i + 1])) {
            built.AppendInterval(timing.SymbolDelay());
            total += timing.SymbolDelay();
        }
    }
    // A message without length would loop without end inside one frame: it plays once.
    if (total > 0.0f) {
        built.SetLoops(-1);
    }
    built.SetOwner(*this);
    sequence = built;
}

// Also cancels a pending restart. The lamp keeps its current state, which may be lit in
// mid-symbol, so EnableLight and ForgetMessage set it themselves afterwards.
void TelegraphLight::StopCurrentMessage()
{
    restarting = false;
    elapsedTime = 0.0f;
    sequence.Kill();
}

// Only arms the timer that Update counts; without a remembered message it does nothing.
void TelegraphLight::RestartCurrentMessage()
{
    if (lastDisplayedMessage.has_value()) {
        elapsedTime = 0.0f;
        restarting = true;
    }
}

// Stopping comes first, otherwise the running sequence would go on switching the lamp while the
// key holds it lit.
void TelegraphLight::EnableLight()
{
    StopCurrentMessage();
    Switch(true);
}

// Each new press cancels the countdown and each release starts it from zero, so during steady
// keying the old message stays silent until delayTillRestartAfterBreak has passed since the last
// release.
void TelegraphLight::DisableLight()
{
    Switch(false);
    RestartCurrentMessage();
}

// With the message gone, a later DisableLight finds nothing to restart.
void TelegraphLight::ForgetMessage()
{
    StopCurrentMessage();
    lastDisplayedMessage.reset();
    Switch(false);
}

// The two objects are always switched to opposite states, so one display replaces the other.
void TelegraphOnOffLight::SetLight(bool enabled)
{
    TelegraphLight::SetLight(enabled);
    Show(onDisplay, enabled);
    Show(offDisplay, !enabled);
}

// The alphas the graphics have at creation become the lit values, so they must be read before a
// fade changes them. A missing graphic still gets an entry, which keeps onAlphas in step with
// graphics by index.
void TelegraphMainMenuLight::OnCreated()
{
    TelegraphLight::OnCreated();
    onAlphas.clear();
    for (const Ref<Graphic>& graphic : graphics) {
        const Graphic* g = graphic.Get();
        onAlphas.push_back(g != nullptr ? g->color.a : 1.0f);
    }
}

void TelegraphMainMenuLight::OnDestroyed()
{
    fade.Kill();
    TelegraphLight::OnDestroyed();
}

// Fades to the new state instead of jumping. The previous fade is killed first, so two fades never
// pull on the same values.
void TelegraphMainMenuLight::SetLight(bool enabled)
{
    TelegraphLight::SetLight(enabled);
    fade.Kill();
    fade = Tweens::NewSequence();
    for (size_t i = 0; i < graphics.size() && i < onAlphas.size(); ++i) {
        // A graphic without an entry in offAlphas fades out completely.
        const float target = enabled ? onAlphas[i] : (i < offAlphas.size() ? offAlphas[i] : 0.0f);
        Ref<Graphic> graphic = graphics[i];
        // The getter reads the current alpha, so a fade that interrupts another continues from the
        // level reached. Join makes all the graphics and the reflection change together.
        fade.Join(Tweens::To([graphic] { return graphic.Get() != nullptr ? graphic.Get()->color.a : 0.0f; },
                             [graphic](float a) {
                                 if (Graphic* g = graphic.Get()) {
                                     g->color.a = a;
                                 }
                             },
                             target, fadeDuration));
    }
    if (SceneObject* reflection = reflectionTransform.Get()) {
        Ref<SceneObject> target(reflection);
        const Vector3 scale = enabled ? Vector3{1, 1, 1} : Vector3{minScaleX, minScaleY, 1};
        fade.Join(Tweens::To([target] { return target.Get() != nullptr ? target.Get()->GetTransform().localScale : Vector3{1, 1, 1}; },
                             [target](Vector3 s) {
                                 if (SceneObject* o = target.Get()) {
                                     o->GetTransform().localScale = s;
                                 }
                             },
                             scale, fadeDuration));
    }
    fade.SetOwner(*this);
}

// --- TelegraphSender ------------------------------------------------------------------------

void TelegraphSender::OnCreated()
{
    translationTable = TableOf(translationTable, translationTableKey);
    currentInputCode.reserve(10);
    ShowArm(false);
}

// Every activation starts with an empty message. Both setters raise their events, so subscribed
// displays are blanked too.
void TelegraphSender::OnEnabled()
{
    SetInputMessage({});
    ClearInputCode();
    // True means there is no pause left to handle; Update starts counting only after EndRecording
    // sets it to false.
    pauseTracked = true;
}

void TelegraphSender::OnDisabled()
{
    // Switched off mid-press (the close-up left): the press counts for nothing.
    if (recording) {
        EndRecording();
    }
}

void TelegraphSender::ShowArm(bool down)
{
    Show(telegraphArmUp, !down);
    Show(telegraphArmDown, down);
}

// Starts a press. While one pointer holds the key, others are ignored, so a second finger can
// neither restart the timing nor end the press.
void TelegraphSender::OnPointerDown(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || pointerIndex != NoPointer) {
        return;
    }
    // Looked up among the parents on the first press when no handler was assigned; Update later
    // asks it whether the pointer still exists.
    if (input.IsNull()) {
        input = Object().GetComponentInParent<PointerInputHandler>();
    }
    pointerIndex = data.pointerId;
    elapsedHoldTime = 0.0;
    recording = true;
    if (TelegraphLight* light = telegraphLight.Get()) {
        light->StopCurrentMessage();
        light->EnableLight();
    }
    ShowArm(true);
    ArmDown.Raise();
}

// Only a press still being recorded yields a symbol, so a release after sliding off the key adds
// nothing.
void TelegraphSender::OnPointerUp(PointerEventData& data)
{
    if (!recording || data.pointerId != pointerIndex) {
        return;
    }
    EndRecording();
    // EndRecording leaves elapsedHoldTime alone, so it can still be read here. The limit itself
    // counts as short: with a limit of 0.25, a hold of 0.25 gives Short and one of 0.3 gives Long.
    AddToInputCode(elapsedHoldTime > maxShortMorseDuration ? Morse::Long : Morse::Short);
}

// Sliding off the key drops the press: recording ends without a call to AddToInputCode.
void TelegraphSender::OnPointerExit(PointerEventData& data)
{
    if (!recording || data.pointerId != pointerIndex) {
        return;
    }
    EndRecording();
}

// The common end of a press, whether released, slid off, lost or disabled. It frees the pointer
// and starts the pause count from zero, so symbols keyed before a dropped press are still decoded
// once the pause is long enough. ArmUp is raised on each of these paths, which TelegraphSounds
// relies on to stop its loop.
void TelegraphSender::EndRecording()
{
    recording = false;
    pauseTracked = false;
    elapsedPauseTime = 0.0;
    pointerIndex = NoPointer;
    if (TelegraphLight* light = telegraphLight.Get()) {
        light->DisableLight();
    }
    ShowArm(false);
    ArmUp.Raise();
}

// Either the hold or the pause is timed, never both, so a long press cannot end the letter being
// keyed.
void TelegraphSender::Update()
{
    if (recording) {
        // A pointer the handler no longer knows will never send its release.
        const PointerInputHandler* handler = input.Get();
        // With a handler, it must be active and still know the converted pointer id; without one,
        // the event system is asked for the raw id.
        const bool lost = handler != nullptr ? !handler->IsActiveAndEnabled() ||
                                                   !handler->PointerValid(PointerInputHandler::ConvertEventDataPointerID(pointerIndex))
                                             : EventSystem::GetPointer(pointerIndex) == nullptr;
        if (lost) {
            Log::Warning(LogPrefix() + "The key's pointer went missing without a release; the press is dropped.");
            EndRecording();
            return;
        }
        elapsedHoldTime += Time::DeltaTime();
        return;
    }
    if (!pauseTracked) {
        elapsedPauseTime += Time::DeltaTime();
        if (elapsedPauseTime > minPauseDuration) {
            HandlePause();
        }
    }
}

// Runs once per pause, because setting pauseTracked stops the count in Update. The collected
// symbols become one letter; a code the table does not know is discarded and leaves the message as
// it was.
void TelegraphSender::HandlePause()
{
    pauseTracked = true;
    // A pause after a press that slid off the key has nothing to decode.
    if (currentInputCode.empty()) {
        return;
    }
    char character = 'X';
    if (translationTable != nullptr && translationTable->TranslateChar(currentInputCode, character)) {
        SetInputMessage(currentInputMessage + character);
        // The expected text may stand anywhere in the message, so wrong letters before it do no
        // harm: "xxsos" satisfies "sos". The check for an empty text is needed because find
        // reports an empty string in every message, which would solve the puzzle on the first
        // letter.
        if (HasSaveData() && !SaveData().Solved() && !expectedMessage.empty() &&
            currentInputMessage.find(expectedMessage) != std::string::npos) {
            Solve();
        }
    }
    ClearInputCode();
}

void TelegraphSender::SetInputMessage(const std::string& message)
{
    currentInputMessage = message;
    InputMessageChanged.Raise(currentInputMessage);
}

void TelegraphSender::ClearInputCode()
{
    currentInputCode.clear();
    InputCodeChanged.Raise(currentInputCode);
}

void TelegraphSender::AddToInputCode(Morse m)
{
    currentInputCode.push_back(m);
    InputCodeChanged.Raise(currentInputCode);
}

// Also drops the symbols of an unfinished letter, so a pause still being counted has nothing left
// to decode. The shortened message goes out through the same event as a lengthened one.
void TelegraphSender::DeleteLastInputChar()
{
    ClearInputCode();
    if (!currentInputMessage.empty()) {
        SetInputMessage(currentInputMessage.substr(0, currentInputMessage.size() - 1));
    }
}

// --- TelegraphDisplay -----------------------------------------------------------------------

std::string TelegraphDisplay::CodeText(const std::vector<Morse>& code, int maxLength)
{
    std::string text;
    // Negative limits are raised to 0 before the cast, since a negative int would become a huge
    // size_t. The limit counts symbols and keeps the first ones.
    const size_t count = std::min(code.size(), static_cast<size_t>(std::max(0, maxLength)));
    for (size_t i = 0; i < count; ++i) {
        text += code[i] == Morse::Short ? "\xC2\xB7 " : "- ";
    }
    return text;
}

// Keeps the end of the message, so the newest letters stay visible: with a limit of 5, "hello
// world" shows "world". The limit counts bytes.
std::string TelegraphDisplay::MessageText(const std::string& message, int maxLength)
{
    const size_t keep = static_cast<size_t>(std::max(0, maxLength));
    return message.size() > keep ? message.substr(message.size() - keep) : message;
}

// The handlers capture `this`, so they must be removed in OnDestroyed. Both length limits are read
// at each event, so a changed limit applies from the next one.
void TelegraphDisplay::OnCreated()
{
    TelegraphSender* sender = telegraphSender.Get();
    if (sender == nullptr) {
        return;
    }
    codeChanged = sender->InputCodeChanged.Add([this](const std::vector<Morse>& code) {
        if (TextRenderer* display = codeDisplay.Get()) {
            display->text = CodeText(code, maxCodeLength);
        }
    });
    messageChanged = sender->InputMessageChanged.Add([this](const std::string& message) {
        if (TextRenderer* display = messageDisplay.Get()) {
            display->text = MessageText(message, maxMessageLength);
        }
    });
    // Remembers which sender holds the subscriptions, so they are removed from that one even if
    // telegraphSender is assigned anew.
    subscribedTo = telegraphSender;
}

void TelegraphDisplay::OnDestroyed()
{
    if (TelegraphSender* sender = subscribedTo.Get()) {
        sender->InputCodeChanged.Remove(codeChanged);
        sender->InputMessageChanged.Remove(messageChanged);
    }
}

// --- Receivers ------------------------------------------------------------------------------

void TelegraphReceiver::OnCreated()
{
    if (!recordType.has_value() && interactionElementType.empty()) {
        Watch<TelegraphSaveData>();
    }
    translationTable = TableOf(translationTable, translationTableKey);
}

// A receiver that is already solved and set to disable leaves the light alone. Otherwise the text
// is translated and sent; without a table, codeMessage goes out as it stands.
void TelegraphReceiver::OnStateInitialized(bool solved)
{
    if (solved && disableOnSolved) {
        return;
    }
    if (translationTable != nullptr) {
        translationTable->Translate(incommingMessage, codeMessage);
    }
    if (TelegraphLight* light = telegraphLight.Get()) {
        light->ReceiveMessage(codeMessage);
    }
}

void TelegraphReceiver::OnStateChanged(bool solved)
{
    if (!solved || !disableOnSolved) {
        return;
    }
    SetEnabled(false);
    // Forgotten, not only stopped: the next release of the key would bring it back otherwise.
    if (TelegraphLight* light = telegraphLight.Get()) {
        light->ForgetMessage();
    }
}

void TelegraphReceiverMainMenu::OnCreated() { translationTable = TableOf(translationTable, translationTableKey); }

// Not tied to a solved state: the message is sent again at every activation.
void TelegraphReceiverMainMenu::OnEnabled()
{
    if (translationTable != nullptr) {
        translationTable->Translate(incommingMessage, codeMessage);
    }
    if (TelegraphLight* light = telegraphLight.Get()) {
        light->ReceiveMessage(codeMessage);
    }
}

// --- Sounds ---------------------------------------------------------------------------------

void TelegraphSounds::OnCreated()
{
    senderArmDown.Load(senderArmDownKey);
    senderArmUp.Load(senderArmUpKey);
    morseLoop.Load(morseLoopKey);
    lightOn.Load(lightOnKey);
    if (TelegraphSender* s = telegraphSender.Get()) {
        armDown = s->ArmDown.Add([this] {
            senderArmDown.Play(&Object());
            morseLoop.Play(&Object());
        });
        armUp = s->ArmUp.Add([this] {
            senderArmUp.Play(&Object());
            // The loop may have no effect to stop, so the pointer is tested first.
            if (Audio::Sound::SoundEffectPtr loop = morseLoop.Effect()) {
                loop->Stop();
            }
        });
        sender = telegraphSender;
    }
    if (TelegraphLight* l = telegraphLight.Get()) {
        lightOnSubscription = l->LightOn.Add([this] { lightOn.Play(&Object()); });
        light = telegraphLight;
    }
}

void TelegraphSounds::OnDestroyed()
{
    // Subscriptions go before the effects are released, so no handler can run on a released
    // effect.
    if (TelegraphSender* s = sender.Get()) {
        s->ArmDown.Remove(armDown);
        s->ArmUp.Remove(armUp);
    }
    if (TelegraphLight* l = light.Get()) {
        l->LightOn.Remove(lightOnSubscription);
    }
    senderArmDown.Release();
    senderArmUp.Release();
    morseLoop.Release();
    lightOn.Release();
}

// --- Easter eggs ----------------------------------------------------------------------------

bool Read(DataValue value, TelegraphEasterEgg& out, FieldContext& context)
{
    out = TelegraphEasterEgg{};
    if (!ReadNestedRecord(value, out, context)) {
        return false;
    }
    // The search in OnMessageChanged is case-sensitive, so the expected text is brought to lower
    // case once here. The cast to unsigned char is required because tolower is undefined for
    // negative char values.
    for (char& c : out.expectedTelegraphMessage) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

void Write(DataOut out, const TelegraphEasterEgg& value) { WriteNestedRecord(out, value); }

void TelegraphEasterEggTrigger::OnCreated()
{
    if (TelegraphSender* sender = telegraphSender.Get()) {
        messageChanged = sender->InputMessageChanged.Add([this](const std::string& m) { OnMessageChanged(m); });
        subscribedTo = telegraphSender;
    }
}

void TelegraphEasterEggTrigger::OnDestroyed()
{
    if (TelegraphSender* sender = subscribedTo.Get()) {
        sender->InputMessageChanged.Remove(messageChanged);
    }
}

// Unlocks at most one egg per change, in list order. If "cat" and "at" are both listed in that
// order and the message becomes "cat", the first unlocks now and the second at the next change
// that still contains "at".
void TelegraphEasterEggTrigger::OnMessageChanged(const std::string& message)
{
    for (const TelegraphEasterEgg& egg : easterEggs) {
        // An empty text would be found in every message, so such an egg is skipped, as are those
        // already unlocked.
        if (egg.expectedTelegraphMessage.empty() || egg.IsUnlocked() ||
            message.find(egg.expectedTelegraphMessage) == std::string::npos) {
            continue;
        }
        egg.Unlock();
        // The egg is unlocked before the hook is looked up, so it counts even where there is no
        // transition to run.
        if (ICloseUpTransition* transition = FindHook<ICloseUpTransition>(closeUpTransition.Get())) {
            transition->Backward(closeUpOnEasterEggUnlock.Get());
        }
        return;
    }
}

// --- Registration ---------------------------------------------------------------------------

void RegisterTelegraphTypes()
{
    RegisterMorseTypes();
    DescribeNestedRecord<TelegraphEasterEgg>("TelegraphEasterEgg")
        .Field("saveID", &TelegraphEasterEgg::saveID)
        .Field("expectedTelegraphMessage", &TelegraphEasterEgg::expectedTelegraphMessage);
    // Holds the fields shared by the three light types and returns the builder, so the derived
    // lights can append their own.
    auto lightFields = [](auto builder) {
        builder.Field("delayTillRestartAfterBreak", &TelegraphLight::delayTillRestartAfterBreak)
            .Field("settings", &TelegraphLight::settingsKey);
        return builder;
    };
    lightFields(TypeRegistry::RegisterComponent<TelegraphLight>("Trovask.Vorn.TelegraphLight"));
    lightFields(TypeRegistry::RegisterComponent<TelegraphOnOffLight>("Trovask.Vorn.TelegraphOnOffLight"))
        .Field("onDisplay", &TelegraphOnOffLight::onDisplay)
        .Field("offDisplay", &TelegraphOnOffLight::offDisplay);
    lightFields(TypeRegistry::RegisterComponent<TelegraphMainMenuLight>("Trovask.Vorn.TelegraphMainMenuLight"))
        .Field("graphics", &TelegraphMainMenuLight::graphics)
        .Field("offAlphas", &TelegraphMainMenuLight::offAlphas)
        .Field("reflectionTransform", &TelegraphMainMenuLight::reflectionTransform)
        .Field("minScaleX", &TelegraphMainMenuLight::minScaleX)
        .Field("minScaleY", &TelegraphMainMenuLight::minScaleY)
        .Field("fadeDuration", &TelegraphMainMenuLight::fadeDuration);
    TypeRegistry::RegisterComponent<TelegraphSender>("Trovask.Vorn.TelegraphSender")
        .Field("expectedMessage", &TelegraphSender::expectedMessage)
        .Field("maxShortMorseDuration", &TelegraphSender::maxShortMorseDuration)
        .Field("minPauseDuration", &TelegraphSender::minPauseDuration)
        .Field("telegraphArmUp", &TelegraphSender::telegraphArmUp)
        .Field("telegraphArmDown", &TelegraphSender::telegraphArmDown)
        .Field("translationTable", &TelegraphSender::translationTableKey)
        .Field("telegraphLight", &TelegraphSender::telegraphLight)
        .Field("input", &TelegraphSender::input);
    TypeRegistry::RegisterComponent<TelegraphDisplay>("Trovask.Vorn.TelegraphDisplay")
        .Field("telegraphSender", &TelegraphDisplay::telegraphSender)
        .Field("codeDisplay", &TelegraphDisplay::codeDisplay)
        .Field("maxCodeLength", &TelegraphDisplay::maxCodeLength)
        .Field("messageDisplay", &TelegraphDisplay::messageDisplay)
        .Field("maxMessageLength", &TelegraphDisplay::maxMessageLength);
    TypeRegistry::RegisterComponent<TelegraphReceiver>("Trovask.Vorn.TelegraphReceiver")
        .Field("interactionElementType", &TelegraphReceiver::interactionElementType)
        .Field("disableOnSolved", &TelegraphReceiver::disableOnSolved)
        .Field("incommingMessage", &TelegraphReceiver::incommingMessage)
        .Field("translationTable", &TelegraphReceiver::translationTableKey)
        .Field("telegraphLight", &TelegraphReceiver::telegraphLight);
    TypeRegistry::RegisterComponent<TelegraphReceiverMainMenu>("Trovask.Vorn.TelegraphReceiverMainMenu")
        .Field("incommingMessage", &TelegraphReceiverMainMenu::incommingMessage)
        .Field("translationTable", &TelegraphReceiverMainMenu::translationTableKey)
        .Field("telegraphLight", &TelegraphReceiverMainMenu::telegraphLight);
    TypeRegistry::RegisterComponent<TelegraphSounds>("Trovask.Vorn.TelegraphSounds")
        .Field("senderArmDown", &TelegraphSounds::senderArmDownKey)
        .Field("senderArmUp", &TelegraphSounds::senderArmUpKey)
        .Field("morseLoop", &TelegraphSounds::morseLoopKey)
        .Field("lightOn", &TelegraphSounds::lightOnKey)
        .Field("telegraphSender", &TelegraphSounds::telegraphSender)
        .Field("telegraphLight", &TelegraphSounds::telegraphLight);
    TypeRegistry::RegisterComponent<TelegraphEasterEggTrigger>("Trovask.Vorn.TelegraphEasterEggTrigger")
        .Field("closeUpTransition", &TelegraphEasterEggTrigger::closeUpTransition)
        .Field("closeUpOnEasterEggUnlock", &TelegraphEasterEggTrigger::closeUpOnEasterEggUnlock)
        .Field("telegraphSender", &TelegraphEasterEggTrigger::telegraphSender)
        .Field("easterEggs", &TelegraphEasterEggTrigger::easterEggs);
}

} // namespace Trovask::Vorn
