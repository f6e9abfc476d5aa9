// Feeds arbitrary bytes to the scene loader as scene JSON. It may refuse them, never crash, hang
// or leave a scene behind; a scene it accepts is loaded, and every reference it set points into
// that scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneLoading.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

using namespace Trovask::Engine;

namespace {

// Busy is 3, not 1, so a value taken from a name's position in the list would differ from the
// enumerator's.
enum class FuzzMode { Idle, Busy = 3 };

// The component type FuzzDoor::panel points to. It holds no references itself, so the checks after
// loading pass over it.
struct FuzzPanel : Component {
    std::string code;
    std::vector<std::string> lines;
    std::vector<Vector2> marks;
};

// Gives the loader one component with many kinds of field to fill: scalars, text, vectors, an
// enum, an asset key, lists, and references to an object, to a component and to a list of objects.
struct FuzzDoor : Component {
    float delay = 0;
    int count = 0;
    double precise = 0;
    bool open = false;
    std::string label;
    Vector3 offset;
    Vector4 extent;
    Quaternion turn;
    Color tint;
    FuzzMode mode = FuzzMode::Idle;
    AssetKey key;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<FuzzMode> modes;
    Ref<SceneObject> target;
    Ref<FuzzPanel> panel;
    std::vector<Ref<SceneObject>> links;

    // References are resolved before any component is created.
    void OnCreated() override
    {
        // A null reference is allowed; one that is set but not alive means the component was
        // created before its target. The links are left to the check after loading.
        if ((!target.IsNull() && !target.IsAlive()) || (!panel.IsNull() && !panel.IsAlive())) {
            std::abort();
        }
    }
};

// The names given here are the ones a scene's JSON must use to reach these types and members.
void RegisterFuzzTypes()
{
    TypeRegistry::RegisterEnum<FuzzMode>("Fuzz.Mode", {{"Idle", FuzzMode::Idle}, {"Busy", FuzzMode::Busy}});
    TypeRegistry::RegisterComponent<FuzzPanel>("Fuzz.Panel")
        .Field("code", &FuzzPanel::code)
        .Field("lines", &FuzzPanel::lines)
        .Field("marks", &FuzzPanel::marks);
    TypeRegistry::RegisterComponent<FuzzDoor>("Fuzz.Door")
        .Field("delay", &FuzzDoor::delay)
        .Field("count", &FuzzDoor::count)
        .Field("precise", &FuzzDoor::precise)
        .Field("open", &FuzzDoor::open)
        .Field("label", &FuzzDoor::label)
        .Field("offset", &FuzzDoor::offset)
        .Field("extent", &FuzzDoor::extent)
        .Field("turn", &FuzzDoor::turn)
        .Field("tint", &FuzzDoor::tint)
        .Field("mode", &FuzzDoor::mode)
        .Field("key", &FuzzDoor::key)
        .Field("numbers", &FuzzDoor::numbers)
        .Field("flags", &FuzzDoor::flags)
        .Field("modes", &FuzzDoor::modes)
        .Field("target", &FuzzDoor::target)
        .Field("panel", &FuzzDoor::panel)
        .Field("links", &FuzzDoor::links);
}

// Aborts when the object belongs to a scene other than the one just built. Null passes, as an
// unset reference is valid.
void CheckReference(const Scene& scene, SceneObject* object)
{
    if (object != nullptr && &object->OwnerScene() != &scene) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer calls this function many times in one process; the initialiser of the static runs
    // on the first call only, so the types are registered once.
    static const bool ready = [] {
        Log::SetConsoleEnabled(false);
        RegisterFuzzTypes();
        return true;
    }();
    (void)ready;

    World& world = World::Get();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    Scene* scene = SceneLoading::BuildSceneFromJson(text, "fuzz.json", error);
    if (scene == nullptr) {
        // Refused: with an error, and no scene left loaded.
        if (error.empty() || !world.Scenes().empty()) {
            std::abort();
        }
    } else {
        // An accepted scene must come with an empty error and be loaded, so the error text alone
        // tells the two outcomes apart.
        if (!error.empty() || !scene->IsLoaded()) {
            std::abort();
        }
        std::vector<FuzzDoor*> doors;
        scene->FindComponents(doors, true);
        for (FuzzDoor* door : doors) {
            CheckReference(*scene, door->target.Get());
            // The reference is tested first because a component is checked through the object that
            // owns it, and a null one has none.
            CheckReference(*scene, door->panel ? &door->panel->Object() : nullptr);
            for (const auto& link : door->links) {
                CheckReference(*scene, link.Get());
            }
        }
    }
    // Empties the world for the next input; without this a refused text would find the previous
    // scene still listed and abort above.
    world.Clear();
    return 0;
}
