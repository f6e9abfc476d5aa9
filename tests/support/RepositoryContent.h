#pragma once
// The repository's content folder for tests that run on the real catalogue, with the test room
// (Room_Test, its item and texts, content/test/) added: the shipped catalogue leaves it out, so
// only a catalogue set up here has it.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"

#include <filesystem>
#include <string>

namespace Trovask::Engine::Testing {

// The test room's catalogue part, relative to the content folder.
inline constexpr const char* TestRoomPart = "test/catalog.json";

inline std::string RepositoryContentFolder()
{
    return (Trovask::Engine::Testing::SourceFileFolder(__FILE__) / ".." / ".." / "content").lexically_normal().string();
}

// The real content with the test room.
inline void UseRepositoryContentWithTestRoom()
{
    Assets::SetContentRoot(RepositoryContentFolder(), {TestRoomPart});
}

} // namespace Trovask::Engine::Testing
