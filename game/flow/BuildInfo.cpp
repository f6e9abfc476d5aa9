#include "game/flow/BuildInfo.h"

#include "engine/assets/Assets.h"
#include "engine/core/Statics.h"
#include "engine/data/TypeRegistry.h"
#include "game/localization/CompositeFormat.h"

namespace Trovask::Build {

namespace {

// The cache lives as long as the handle that holds the asset; an engine reset drops both.
struct Cache {
    Engine::AssetHandle<BuildInfo> handle;
    int resetToken = Engine::Statics::RegisterReset([this] { handle = {}; });
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

bool BuildInfo::TryLoad(const BuildInfo*& buildInfo)
{
    Cache& cache = TheCache();
    if (cache.handle.Result() == nullptr) {
        cache.handle = {};
        // Asked only when the catalogue has it, so a build without the asset stays quiet.
        if (Engine::Assets::Contains(AssetKey)) {
            auto handle = Engine::Assets::LoadAsync<BuildInfo>(AssetKey);
            if (handle.WaitForCompletion()) {
                cache.handle = handle;
            } else {
                handle.Release();
            }
        }
    }
    buildInfo = cache.handle.Result();
    return buildInfo != nullptr;
}

void BuildInfo::RegisterType()
{
    Engine::TypeRegistry::RegisterAsset<BuildInfo>("Trovask.Build.BuildInfo").Field("BuildNumber", &BuildInfo::BuildNumber);
    Engine::TypeRegistry::RegisterComponent<BuildInfoDisplay>("Trovask.Build.BuildInfoDisplay")
        .Field("label", &BuildInfoDisplay::label);
}

void BuildInfoDisplay::OnCreated()
{
    Engine::Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    const BuildInfo* info = nullptr;
    if (BuildInfo::TryLoad(info)) {
        text->SetText(MirelLocalization::CompositeFormat::Format(text->text, {info->BuildNumber}));
    } else {
        text->SetEnabled(false);
    }
}

} // namespace Trovask::Build
