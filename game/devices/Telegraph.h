#pragma once
// The telegraph: a lamp blinks an incoming message in Morse code, over and over; the player
// answers on the key. A press up to maxShortMorseDuration is a dot, a longer one a dash, and a
// pause longer than minPauseDuration after a release ends the letter, which is decoded through
// the translation table and added to the text. When the text contains the expected answer the
// telegraph is solved. Secret words keyed on it unlock easter eggs. The main menu's lamp is the
// same lamp fed by its own receiver.
//
// The key: one finger at a time. Its press ends without a symbol when the finger slides off the
// key, when its pointer goes missing without a release (the pointer handler lost it), and when
// the key is switched off mid-press. A pause only decodes a letter that has at least one symbol.
//
// The lamp mirrors the key while the player keys and starts its message again from the start
// delayTillRestartAfterBreak seconds after the last release. A receiver whose telegraph is solved
// stops the lamp and makes it forget the message, so keying afterwards never brings it back.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRenderer.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/Morse.h"
#include "game/exploration/LockedDoor.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"
#include "game/puzzles/InteractionElementStateListener.h"
#include "game/ui/PointerInputHandler.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trovask::Vorn {

// --- The lamp -------------------------------------------------------------------------------

class TelegraphLight : public Engine::Component {
public:
    static constexpr const char* logPrefix = "[Telegraph Light] ";

    // Raised each time the lamp is switched on.
    Engine::Event<> LightOn;

    float delayTillRestartAfterBreak = 10.0f;
    // Authored by key; code may set the settings directly. Without either, the default timing.
    Engine::AssetKey settingsKey;
    std::shared_ptr<const TelegraphLightSettings> settings;

    // Remembers the message and plays it from its start, looping.
    void ReceiveMessage(const std::vector<Morse>& message);
    // Stops the message and switches on (the key is down).
    void EnableLight();
    // Switches off and, with a message, starts the countdown to its restart (the key is up).
    void DisableLight();
    void StopCurrentMessage();
    void RestartCurrentMessage();
    // Stops the message and forgets it: nothing plays until a new one is received.
    void ForgetMessage();

    bool IsLit() const { return lit; }
    bool HasMessage() const { return lastDisplayedMessage.has_value(); }
    bool IsPlaying() const { return sequence.IsPlaying(); }
    bool Restarting() const { return restarting; }
    const TelegraphLightSettings& Settings();

protected:
    // The base only raises LightOn when switched on; the kinds below add the looks.
    virtual void SetLight(bool enabled);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void Switch(bool enabled);
    void CreateLightSequence(const std::vector<Morse>& message);

    Engine::Sequence sequence;
    std::optional<std::vector<Morse>> lastDisplayedMessage;
    bool restarting = false;
    float elapsedTime = 0.0f;
    bool lit = false;
};

// Shows onDisplay while lit and offDisplay while dark (each if set).
class TelegraphOnOffLight : public TelegraphLight {
public:
    Engine::Ref<Engine::SceneObject> onDisplay;
    Engine::Ref<Engine::SceneObject> offDisplay;

protected:
    void SetLight(bool enabled) override;
};

// The main menu's lamp: its graphics fade, over fadeDuration, between their authored alpha (lit)
// and offAlphas[i] (dark, 0 when not given), while the reflection shrinks to minScaleX, minScaleY.
class TelegraphMainMenuLight : public TelegraphLight {
public:
    std::vector<Engine::Ref<Engine::Graphic>> graphics;
    std::vector<float> offAlphas;
    Engine::Ref<Engine::SceneObject> reflectionTransform;
    float minScaleX = 0.8f;
    float minScaleY = 0.95f;
    float fadeDuration = 0.1f;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void SetLight(bool enabled) override;

private:
    std::vector<float> onAlphas;
    Engine::Sequence fade;
};

// --- The key --------------------------------------------------------------------------------

class TelegraphSender : public SaveableInteractionElement<TelegraphSaveData>,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerExitHandler {
public:
    static constexpr int NoPointer = INT_MIN;

    Engine::Event<const std::vector<Morse>&> InputCodeChanged;
    Engine::Event<const std::string&> InputMessageChanged;
    Engine::Event<> ArmDown;
    Engine::Event<> ArmUp;

    std::string expectedMessage = "1921";
    // The single-precision 0.3 and 0.8 as authored.
    double maxShortMorseDuration = static_cast<double>(0.3f);
    double minPauseDuration = static_cast<double>(0.8f);
    Engine::Ref<Engine::SceneObject> telegraphArmUp;
    Engine::Ref<Engine::SceneObject> telegraphArmDown;
    // Authored by key; code may set the table directly.
    Engine::AssetKey translationTableKey;
    std::shared_ptr<const TelegraphTranslationTable> translationTable;
    Engine::Ref<TelegraphLight> telegraphLight;
    // Default: the handler of the nearest parent. It tells when the key's pointer is gone.
    Engine::Ref<PointerInputHandler> input;

    std::string LogPrefix() const override { return "[Telegraph] "; }

    void SetInputMessage(const std::string& message);
    void ClearInputCode();
    void AddToInputCode(Morse m);
    // Clears the letter being keyed and removes the text's last character.
    void DeleteLastInputChar();

    bool Recording() const { return recording; }
    const std::vector<Morse>& CurrentInputCode() const { return currentInputCode; }
    const std::string& CurrentInputMessage() const { return currentInputMessage; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    void EndRecording();
    void ShowArm(bool down);
    void HandlePause();

    int pointerIndex = NoPointer;
    bool recording = false;
    bool pauseTracked = true;
    double elapsedHoldTime = 0.0;
    double elapsedPauseTime = 0.0;
    std::vector<Morse> currentInputCode;
    std::string currentInputMessage;
};

// The ticker: the letter being keyed ("· " per dot, "- " per dash, at most maxCodeLength units)
// and the text's last maxMessageLength characters.
class TelegraphDisplay : public Engine::Component {
public:
    Engine::Ref<TelegraphSender> telegraphSender;
    Engine::Ref<Engine::TextRenderer> codeDisplay;
    int maxCodeLength = 12;
    Engine::Ref<Engine::TextRenderer> messageDisplay;
    int maxMessageLength = 5;

    static std::string CodeText(const std::vector<Morse>& code, int maxLength);
    static std::string MessageText(const std::string& message, int maxLength);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<TelegraphSender> subscribedTo;
    Engine::Subscription codeChanged{};
    Engine::Subscription messageChanged{};
};

// --- Receivers, sounds, eggs ----------------------------------------------------------------

// Gives the lamp its incoming message unless the telegraph is solved (with disableOnSolved).
class TelegraphReceiver : public InteractionElementStateListener {
public:
    bool disableOnSolved = true;
    std::string incommingMessage;
    Engine::AssetKey translationTableKey;
    std::shared_ptr<const TelegraphTranslationTable> translationTable;
    Engine::Ref<TelegraphLight> telegraphLight;
    std::vector<Morse> codeMessage;

protected:
    void OnCreated() override;
    void OnStateInitialized(bool solved) override;
    void OnStateChanged(bool solved) override;
};

// The main menu's: gives the lamp its message each time it becomes active.
class TelegraphReceiverMainMenu : public Engine::Component {
public:
    std::string incommingMessage;
    Engine::AssetKey translationTableKey;
    std::shared_ptr<const TelegraphTranslationTable> translationTable;
    Engine::Ref<TelegraphLight> telegraphLight;
    std::vector<Morse> codeMessage;

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

// The key's clack down and up, the sounder's buzz while it is held, the lamp's click.
class TelegraphSounds : public Engine::Component {
public:
    Engine::AssetKey senderArmDownKey;
    Engine::AssetKey senderArmUpKey;
    Engine::AssetKey morseLoopKey;
    Engine::AssetKey lightOnKey;
    DeviceSound senderArmDown;
    DeviceSound senderArmUp;
    DeviceSound morseLoop;
    DeviceSound lightOn;
    Engine::Ref<TelegraphSender> telegraphSender;
    Engine::Ref<TelegraphLight> telegraphLight;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<TelegraphSender> sender;
    Engine::Ref<TelegraphLight> light;
    Engine::Subscription armDown{};
    Engine::Subscription armUp{};
    Engine::Subscription lightOnSubscription{};
};

// An easter egg unlocked by keying a word (lower-cased when read).
struct TelegraphEasterEgg : EasterEgg {
    std::string expectedTelegraphMessage;
};

bool Read(Engine::DataValue value, TelegraphEasterEgg& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const TelegraphEasterEgg& value);

// On every change of the keyed text: the first egg not yet unlocked whose word the text contains
// is unlocked and the view goes back to closeUpOnEasterEggUnlock.
class TelegraphEasterEggTrigger : public Engine::Component {
public:
    // A component implementing ICloseUpTransition (or on the object of one).
    Engine::Ref<Engine::Component> closeUpTransition;
    Engine::Ref<Engine::SceneObject> closeUpOnEasterEggUnlock;
    Engine::Ref<TelegraphSender> telegraphSender;
    std::vector<TelegraphEasterEgg> easterEggs;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnMessageChanged(const std::string& message);

    Engine::Ref<TelegraphSender> subscribedTo;
    Engine::Subscription messageChanged{};
};

void RegisterTelegraphTypes();

} // namespace Trovask::Vorn
