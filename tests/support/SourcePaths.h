#pragma once
// Where a test's own source file sits, for tests that read the repository's content or fixtures.
// `__FILE__` is the path the compiler was given: absolute in a plain build, but relative to the
// build folder when a compiler cache rewrites paths (ccache's base_dir), so a relative one is
// resolved against the build folder rather than wherever the test happens to run.
#include <filesystem>

namespace Trovask::Engine::Testing {

inline std::filesystem::path SourceFileFolder(const char* file)
{
    std::filesystem::path path(file);
#ifdef VORN_BUILD_DIR
    if (path.is_relative()) {
        path = std::filesystem::path(VORN_BUILD_DIR) / path;
    }
#endif
    return path.lexically_normal().parent_path();
}

} // namespace Trovask::Engine::Testing
