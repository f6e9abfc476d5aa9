#pragma once
// The build number shown in the menus. The number comes from the data asset "LocalBuildInfo",
// written by the build; without it the display hides its label.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Trovask::Build {

class BuildInfo {
public:
    static constexpr const char* AssetKey = "LocalBuildInfo";

    std::string BuildNumber = "1";

    // Loads "LocalBuildInfo" on the first call that finds none cached; out is the cached asset
    // (nullptr when there is none), the result whether it exists.
    static bool TryLoad(const BuildInfo*& buildInfo);
    static void RegisterType();
};

// Replaces its label's text, an authored format with one placeholder {0}, by the format filled
// with the build number; disables the label when there is no build information.
class BuildInfoDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;

protected:
    void OnCreated() override;
};

} // namespace Trovask::Build
