// vorn-bake SCENE.json OUT.light [--threads N] [--edge UNITS]
// Loads the scene as the game does, and for each StaticGeometry root with a BakedLight bakes every
// view below it (each child of the root is a view shown alone: its own occluders and lights): the
// static procedural meshes are tessellated and lit per vertex, and the records written to OUT.
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"
#include "game/GameTypes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Trovask::Engine;

// The longest edge a baked mesh keeps, in the room's units: finer shows the light better but costs
// every frame (software GL pays per vertex); see docs/rendering.md.
constexpr float DefaultEdge = 1.3f;

// One mesh to light. The main thread fills everything but record.rgb, which is written by the one
// worker that takes the job.
struct Job {
    const SceneObject* object = nullptr;
    std::shared_ptr<Mesh> fine;
    Matrix4x4 toRoot;
    size_t view = 0;
    BakedLightRecord record;
};

// Views not shown yet have not created their components: the fields say what they will be.
bool Lit(const RendererMaterial* m) { return m == nullptr || m->shader == "Lit"; }

// Decides whether a mesh blocks light; a mesh without a material does. The emission channels are
// summed, so 0.3 + 0.2 + 0.2 = 0.7 already lets light through.
bool Occludes(const RendererMaterial* m)
{
    if (m == nullptr) {
        return true;
    }
    // Glowing things (lamp globes, windows) and see-through ones let the light out.
    const Color e = m->emissionColor;
    return m->shader == "Lit" && m->color.a > 0.99f && e.r + e.g + e.b < 0.6f;
}

} // namespace

// Works in phases that must keep their order: collect jobs, lights and occluders, build the
// bakers, light on threads, then write. Returns 2 for wrong usage, 1 for a failed load or write
// and 0 when done.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: vorn-bake SCENE.json OUT.light [--threads N] [--edge UNITS]\n");
        return 2;
    }
    int threads = 4;
    float edge = DefaultEdge;
    // Stopping at i + 1 < argc keeps argv[i + 1] a real argument, so an option in last place
    // without a value is passed over. Text that is no number reads as 0 and is clamped up, to 1
    // thread or an edge of 0.05.
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0) {
            threads = std::clamp(std::atoi(argv[i + 1]), 1, 64);
        } else if (std::strcmp(argv[i], "--edge") == 0) {
            edge = std::clamp(static_cast<float>(std::atof(argv[i + 1])), 0.05f, 50.0f);
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(argv[1], ec) || std::filesystem::file_size(argv[1], ec) > SceneMaxBytes) {
        std::fprintf(stderr, "vorn-bake: %s: not a regular file of at most 16 MiB\n", argv[1]);
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Log::SetConsoleEnabled(false);
    // The types must be registered before the scene is built, since the JSON names its components
    // by type.
    Trovask::Vorn::RegisterGameTypes();
    std::string error;
    Scene* scene = SceneLoading::BuildSceneFromJson(text, argv[1], error);
    if (scene == nullptr) {
        std::fprintf(stderr, "vorn-bake: %s\n", error.c_str());
        return 1;
    }
    BakedLightFile file;
    file.maxEdge = edge;
    // The hash covers the raw text of the scene, so the content lint can tell later whether the
    // scene file has changed since the bake.
    file.sceneHash = BakedLightFile::SceneHash(text);
    std::vector<Job> jobs;
    std::vector<std::vector<BakeLight>> viewLights;
    std::vector<BakeSettings> viewSettings;
    std::vector<std::unique_ptr<LightBaker>> bakers;
    for (const auto& top : scene->Roots()) {
        std::vector<StaticGeometry*> roots;
        top->GetComponentsInChildren(roots, true);
        for (StaticGeometry* sg : roots) {
            const SceneObject& root = sg->Object();
            const auto* baked = root.GetComponent<BakedLight>();
            if (baked == nullptr) {
                continue;
            }
            for (const auto& view : root.Children()) {
                // Taken before the push, v is this view's index in bakers, viewSettings and
                // viewLights alike. Each gets exactly one entry per view, so a skipped push would
                // shift the lights of later views.
                const size_t v = bakers.size();
                bakers.push_back(std::make_unique<LightBaker>());
                BakeSettings settings;
                settings.ambient = baked->ambient;
                viewSettings.push_back(settings);
                std::vector<Light*> lights;
                view->GetComponentsInChildren(lights, true);
                std::vector<BakeLight> bl;
                for (const Light* l : lights) {
                    // The light's origin is carried into the root's space, the same space the
                    // occluders and the tessellated meshes use.
                    const Vector3 p = BakedLight::ToRoot(root, l->Object()).MultiplyPoint3x4(Vector3{});
                    bl.push_back({p, Color(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity),
                                  l->range, l->radius});
                }
                viewLights.push_back(std::move(bl));
                std::vector<ProceduralMesh*> meshes;
                view->GetComponentsInChildren(meshes, true);
                for (const ProceduralMesh* pm : meshes) {
                    if (pm->Object().GetComponent<MeshRenderer>() == nullptr) {
                        continue;
                    }
                    std::shared_ptr<Mesh> built;
                    // A procedural mesh whose parameters are refused with invalid_argument is left
                    // out of the bake, both as occluder and as receiver; other exceptions are not
                    // caught.
                    try {
                        built = pm->Build();
                    } catch (const std::invalid_argument&) {
                        continue;
                    }
                    const auto* material = pm->Object().GetComponent<RendererMaterial>();
                    const Matrix4x4 toRoot = BakedLight::ToRoot(root, pm->Object());
                    // Added before the Lit test, and from the coarse mesh, as splitting edges is
                    // only for the receiving side. An opaque Lit mesh blocks and receives, a
                    // glowing or see-through Lit one only receives, and another shader does
                    // neither.
                    if (Occludes(material)) {
                        bakers[v]->AddOccluder(*built, toRoot);
                    }
                    if (!Lit(material)) {
                        continue;
                    }
                    Job job;
                    job.object = &pm->Object();
                    job.toRoot = toRoot;
                    job.view = v;
                    job.fine = Tessellate(*built, toRoot, file.maxEdge);
                    job.record.path = BakedLight::PathBelow(root, pm->Object());
                    // Counts the vertices before tessellation, while rgb holds three bytes for
                    // each vertex after it.
                    job.record.sourceVertices = static_cast<uint32_t>(built->VertexCount());
                    jobs.push_back(std::move(job));
                }
            }
        }
    }
    // Built once all occluders are in and before any worker starts, because the workers share the
    // bakers of their views.
    for (auto& b : bakers) {
        b->Build();
    }
    std::atomic<size_t> next{0};
    std::atomic<size_t> vertices{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands out each index once, so no two workers touch the same
            // job. With 3 jobs and 4 threads one worker draws 3 or more at once and ends. The jobs
            // vector must not grow while they run.
            for (size_t j = next++; j < jobs.size(); j = next++) {
                Job& job = jobs[j];
                const auto colors = bakers[job.view]->Light(*job.fine, job.toRoot, viewLights[job.view],
                                                            viewSettings[job.view]);
                job.record.rgb.resize(colors.size() * 3);
                for (size_t v = 0; v < colors.size(); ++v) {
                    const float c[3] = {colors[v].r, colors[v].g, colors[v].b};
                    for (int k = 0; k < 3; ++k) {
                        // Halving before the clamp leaves room for light up to 2.0 in a byte: 1.0
                        // becomes 127.5 and rounds to 128, 2.0 becomes 255, and brighter values
                        // stay at 255. Whoever reads the bytes has to double them again.
                        job.record.rgb[v * 3 + k] =
                            static_cast<uint8_t>(std::lround(std::clamp(c[k] * 0.5f, 0.0f, 1.0f) * 255.0f));
                    }
                }
                vertices += colors.size();
            }
        });
    }
    // Joining makes the workers' results visible here; the records may not be moved before it.
    for (auto& t : pool) {
        t.join();
    }
    // Records follow the order in which jobs were collected, not finished, so the thread count
    // does not change their order.
    for (Job& job : jobs) {
        file.records.push_back(std::move(job.record));
    }
    // From here on only the encoded records and some sizes are used; no pointer into the scene is
    // followed any more.
    Loop::ResetEngine();
    const std::vector<uint8_t> bytes = file.Encode();
    // Writing beside the target and renaming keeps an existing OUT as it was when the write fails
    // here. The inner block closes the stream before the rename.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "vorn-bake: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(tmp, argv[2], ec);
    if (ec) {
        std::fprintf(stderr, "vorn-bake: cannot write %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vorn-bake: %s: %zu views, %zu meshes, %zu vertices lit in %.2f s\n", argv[1], bakers.size(),
                jobs.size(), vertices.load(), seconds);
    return 0;
}
