/*
 * Melts the ice round a note under the lighter's flame until the item becomes the open note.
 * Creation records the parts' scales and sets the starting state; Start adds their colours. Update
 * then measures the flame and hands it to Step, which moves strength and progress and has
 * ApplyLook put them on the scene. At full progress Melted marks the item changed, which ends the
 * stepping. Progress is kept in memory only: a half-melted cube is whole again when its model is
 * next created.
 */
#include "game/items/IceCube.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "game/audio/SfxManager.h"
#include "game/items/ItemRotation.h"
#include "game/items/Workbench.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

void IceCube::OnCreated()
{
    // An empty entry still gets a scale, because ApplyLook reads iceScales with the index of
    // iceParts. The base call below already leads to ApplyLook, so this list and zoomModeChanger
    // must be ready before it.
    for (const auto& ref : iceParts) {
        Engine::SceneObject* part = ref.Get();
        iceScales.push_back(part != nullptr ? part->GetTransform().localScale : Engine::Vector3{1, 1, 1});
    }
    if (!zoomModeChanger) {
        const ItemSetup* setup = Object().GetComponentInParent<ItemSetup>();
        zoomModeChanger = (setup != nullptr ? setup->Object() : Object()).GetComponentInChildren<ZoomModeChanger>(true);
    }
    sound.Load(meltSound);
    // The base reads the save file and puts the model in its default or changed state.
    ChangeableItem::OnCreated();
}

// The parts' own materials are set up when they are created, after this component: their colours
// are taken in the first frame.
void IceCube::Start()
{
    // ApplyLook has run before this with iceColors empty and skipped the materials; the call at
    // the end makes up for that.
    for (const auto& ref : iceParts) {
        Engine::SceneObject* part = ref.Get();
        auto* renderer = part != nullptr ? part->GetComponent<Engine::Renderer>() : nullptr;
        iceColors.push_back(renderer != nullptr ? renderer->material().MainColor() : Engine::Color::White());
    }
    ApplyLook();
}

void IceCube::OnDestroyed()
{
    if (auto effect = sound.Effect()) {
        Audio::Sound::SfxManager::Stop(effect.get());
    }
    sound.Release();
}

// Looked up once each time the model is shown, not every frame.
LighterTool* IceCube::Lighter()
{
    if (!lighterLookedUp) {
        lighterLookedUp = true;
        lighterTool = Engine::World::Get().FindComponent<LighterTool>(true);
    }
    return lighterTool.Get();
}

void IceCube::OnEnabled() { lighterLookedUp = false; }

void IceCube::InitializeDefaultState()
{
    meltProgress = 0.0f;
    meltingStrength = 0.0f;
    autoCompleteAnimation = false;
    ShowNote(false);
    ApplyLook();
}

void IceCube::InitializeChangedState()
{
    // An item saved as changed goes straight to the end state: full progress hides the ice, and
    // OnChange is not called a second time.
    meltProgress = 1.0f;
    meltingStrength = 0.0f;
    SetMelting(false);
    ShowNote(true);
    ApplyLook();
    if (ZoomModeChanger* changer = zoomModeChanger.Get()) {
        if (ItemSetup* setup = itemSetup.Get()) {
            changer->SetReadModeState(*setup);
        }
    }
}

void IceCube::OnFittingAnimationComplete()
{
    if (ZoomModeChanger* changer = zoomModeChanger.Get()) {
        if (ItemSetup* setup = itemSetup.Get()) {
            changer->SetReadModeState(*setup);
        }
    }
}

void IceCube::Update()
{
    if (IsChanged) {
        return;
    }
    LighterTool* lighter = Lighter();
    const bool inHand = lighter != nullptr && ToolBehaviour::ActiveTool() == lighter && lighter->VisualsOn();
    const float distance = inHand ? lighter->DistanceLighterItem(Object().GetTransform().Position()) : -1.0f;
    Step(Engine::Time::DeltaTime(), inHand, distance);
}

void IceCube::Step(float deltaTime, bool lighterInHand, float distance)
{
    if (IsChanged) {
        return;
    }
    // The lower bound shuts out -1, which Update passes when no lit lighter is in hand and which
    // would otherwise count as nearer than the radius.
    const bool inReach = lighterInHand && distance >= 0.0f && distance < meltRadius;
    SetMelting(inReach || autoCompleteAnimation);
    if (isMelting) {
        meltingStrength = std::min(1.0f, meltingStrength + deltaTime / std::max(durationToMaxMelting, 1e-4f));
    } else {
        meltingStrength = std::max(0.0f, meltingStrength - deltaTime / std::max(durationToMinMelting, 1e-4f));
    }
    if (Engine::AudioSource* source = soundSource.Get()) {
        source->volume = meltingStrength;
    }
    if (meltProgress < 1.0f) {
        // The strength fades gradually, so the ice melts on for a moment after the flame leaves:
        // with the default times it falls from 1 to 0 in 0.5 s, adding about 0.5 / 4 x 0.5 = 0.06.
        meltProgress = std::min(1.0f, meltProgress + deltaTime / std::max(meltingDuration, 1e-4f) * meltingStrength);
        if (meltProgress > AutoCompleteFrom) {
            autoCompleteAnimation = true;
        }
    }
    ApplyLook();
    if (meltProgress >= 1.0f) {
        Melted();
    }
}

void IceCube::SetMelting(bool value)
{
    if (isMelting == value) {
        return;
    }
    isMelting = value;
    if (Engine::ParticleSystem* smoke = smokeParticleSystem.Get()) {
        if (value) {
            smoke->Play();
        } else {
            smoke->Stop();
        }
    }
    // The loop is kept while the flame is away, its volume falling with the strength in Step, so a
    // returning flame starts no second one.
    if (value && !soundSource) {
        if (auto effect = sound.Effect()) {
            soundSource = Audio::Sound::SfxManager::StartLoop(effect);
            if (Engine::AudioSource* source = soundSource.Get()) {
                source->volume = meltingStrength;
            }
        }
    }
}

void IceCube::ApplyLook()
{
    // Sizes and alpha come from the recorded values, not the current ones, so repeated calls do
    // not add up. At progress 0.75 the parts have 1 - 2/3 x 0.75 = 0.5 of their scale and 1 - 0.6
    // x 0.75 = 0.55 of their alpha, and the smoke a quarter of full size.
    const float progress = std::clamp(meltProgress, 0.0f, 1.0f);
    const float scale = 1.0f + (MeltedScale - 1.0f) * progress;
    for (size_t i = 0; i < iceParts.size(); ++i) {
        Engine::SceneObject* part = iceParts[i].Get();
        if (part == nullptr) {
            continue;
        }
        part->SetActive(progress < 1.0f);
        part->GetTransform().localScale = iceScales[i] * scale;
        auto* renderer = part->GetComponent<Engine::Renderer>();
        if (renderer != nullptr && i < iceColors.size()) {
            Engine::Material& material = renderer->material();
            Engine::Color color = iceColors[i];
            color.a *= 1.0f - 0.6f * progress;
            material.SetMainColor(color);
            material.SetFloat(MeltProgressName, progress);
            material.SetFloat(MeltChangeName, meltingStrength);
        }
    }
    if (Engine::ParticleSystem* smoke = smokeParticleSystem.Get()) {
        smoke->Object().GetTransform().localScale = Engine::Vector3{1, 1, 1} * (1.0f - progress);
    }
}

void IceCube::ShowNote(bool opened)
{
    if (Engine::SceneObject* folded = noteFolded.Get()) {
        folded->SetActive(!opened);
    }
    if (Engine::SceneObject* open = noteOpened.Get()) {
        open->SetActive(opened);
    }
}

void IceCube::Melted()
{
    Engine::Log::Info("Changed");
    IsChanged = true;
    SetMelting(false);
    meltingStrength = 0.0f;
    if (auto effect = sound.Effect()) {
        Audio::Sound::SfxManager::Stop(effect.get());
    }
    soundSource.Reset();
    ShowNote(true);
    ApplyLook();
    // Its work done, the lighter is put down: the note is read with the fingers free.
    if (LighterTool* lighter = lighterTool.Get(); lighter != nullptr && ToolBehaviour::ActiveTool() == lighter) {
        lighter->SetEnabled(false);
    }
    if (ItemRotation* rotation = GetItemRotation()) {
        rotation->AnimateToDefaultRotation_Duration(rotationDuration);
    }
    // Comes last, so the change is made with the note open, the sound stopped and the lighter put
    // down.
    OnChange();
}

} // namespace Trovask::Vorn::UI
