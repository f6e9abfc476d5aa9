#pragma once
// The ice cube with a note frozen inside: the lighter's flame melts it on the workbench.
//
// While the item is not yet changed, every frame: it melts while the lighter is the tool in hand,
// its flame is lit and the flame stands within meltRadius of the cube (0 <= distance < radius:
// "no finger" is -1 and never in reach), or once the melt finishes by itself. Melting, the
// strength rises by dt / durationToMaxMelting up to 1, else it falls by dt / durationToMinMelting;
// the progress grows by dt / meltingDuration x strength, so a flame held from the start gives
// 0.375 after 3 s and 0.75 after 4.5 s. Past 0.75 the melt completes without the flame; at 1 the
// cube has become the note: the item changes (the changeable items table), the note opens, the
// lighter is put down and the model switches to read mode.
//
// The model shows the melt: the ice parts shrink (to a third) and clear as the progress grows, the
// folded note inside is swapped for the open one when melted; every ice part's material also gets
// "_MeltProgress" and "_MeltChange". The melt sound loops at the strength's volume.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/DeviceSound.h"
#include "game/items/ChangeableItem.h"
#include "game/items/ZoomModeChanger.h"
#include "game/tools/LighterTool.h"

#include <vector>

namespace Trovask::Vorn::UI {

class IceCube : public ChangeableItem {
public:
    static constexpr const char* MeltProgressName = "_MeltProgress";
    static constexpr const char* MeltChangeName = "_MeltChange";
    static constexpr float AutoCompleteFrom = 0.75f;
    // How small the ice gets before it is gone.
    static constexpr float MeltedScale = 1.0f / 3.0f;

    // The ice: shrunk and cleared as it melts, hidden when melted.
    std::vector<Engine::Ref<Engine::SceneObject>> iceParts;
    // The folded note seen through the ice, and the open note that replaces it.
    Engine::Ref<Engine::SceneObject> noteFolded;
    Engine::Ref<Engine::SceneObject> noteOpened;
    float durationToMaxMelting = 3.0f;
    float durationToMinMelting = 0.5f;
    float meltingDuration = 4.0f;
    float meltRadius = 1.0f;
    Engine::Ref<Engine::ParticleSystem> smokeParticleSystem;
    // A loop whose volume follows the strength (catalogue key, optional).
    Engine::AssetKey meltSound;
    // Authoring default: the first below the model root.
    Engine::Ref<ZoomModeChanger> zoomModeChanger;

    float MeltingStrength() const { return meltingStrength; }
    float MeltProgress() const { return meltProgress; }
    bool IsMelting() const { return isMelting; }
    bool AutoCompletes() const { return autoCompleteAnimation; }
    // One frame of melting with the flame at `distance` (-1: no flame). Tests drive it directly.
    void Step(float deltaTime, bool lighterInHand, float distance);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Start() override;
    void OnDestroyed() override;
    void Update() override;
    void InitializeDefaultState() override;
    void InitializeChangedState() override;
    void OnFittingAnimationComplete() override;

private:
    LighterTool* Lighter();
    void ApplyLook();
    void SetMelting(bool value);
    void Melted();
    void ShowNote(bool opened);

    float meltingStrength = 0.0f;
    float meltProgress = 0.0f;
    bool isMelting = false;
    bool autoCompleteAnimation = false;
    std::vector<Engine::Vector3> iceScales;
    std::vector<Engine::Color> iceColors;
    Engine::Ref<LighterTool> lighterTool;
    bool lighterLookedUp = false;
    DeviceSound sound;
    Engine::Ref<Engine::AudioSource> soundSource;
};

} // namespace Trovask::Vorn::UI
