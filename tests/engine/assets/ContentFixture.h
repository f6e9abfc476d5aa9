/*
 * Gives each test its own content root under the data folder and a small set of component and
 * asset types to load from it. The constructor registers the types, empties the shared creation
 * log and points Assets at the new folder; the destructor resets the root. A derived fixture
 * writes its JSON files first and then calls Catalog, built from Entry strings, so that later load
 * requests can find them by key.
 */
#pragma once
// A content folder written per test, with a few registered test types.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/data/TypeRegistry.h"
#include "engine/files/Files.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Trovask::Engine::Testing {

struct Panel : Component {
    std::string code;
};

// Records what it could see when created, to show fields and references come first.
struct Door : Component {
    float solveDelay = 0;
    Ref<SceneObject> target;
    Ref<Panel> panel;
    bool sawTarget = false;
    int createdCount = 0;
    int destroyedCount = 0;
    // Shared by every Door in the process, so it outlives a single test. The fixture clears it
    // before each test, or names from an earlier one would show up in the order checks.
    static inline std::vector<std::string> created;

    void OnCreated() override
    {
        ++createdCount;
        // Taken at creation and never updated, so a test can tell a reference resolved beforehand
        // from one filled in later.
        sawTarget = target.IsAlive();
        created.push_back(Object().Name());
    }
    void OnDestroyed() override { ++destroyedCount; }
};

struct ItemData {
    std::string title;
    int weight = 0;
    AssetKey model;
};

// Runs for each fixture constructed, so registering the same names again in one process has to be
// tolerated. The strings given here are the ones scene JSON uses for types and fields.
inline void RegisterContentTestTypes()
{
    TypeRegistry::RegisterComponent<Door>("Test.Door")
        .Field("solveDelay", &Door::solveDelay)
        .Field("target", &Door::target)
        .Field("panel", &Door::panel);
    TypeRegistry::RegisterComponent<Panel>("Test.Panel").Field("code", &Panel::code);
    TypeRegistry::RegisterAsset<ItemData>("Test.ItemData")
        .Field("title", &ItemData::title)
        .Field("weight", &ItemData::weight)
        .Field("model", &ItemData::model);
}

class ContentFixture : public TestWorld {
protected:
    ContentFixture()
    {
        RegisterContentTestTypes();
        Door::created.clear();
        root = Files::Combine(DataFolder(), "content");
        std::filesystem::create_directories(root);
        Assets::SetContentRoot(root);
    }
    ~ContentFixture() override { Assets::SetContentRoot(""); }

    // The assertion returns from Write alone; a caller such as Catalog carries on after a failed
    // write, with the test marked as failed.
    void Write(const std::string& relative, const std::string& text)
    {
        const std::string path = Files::Combine(root, relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(path, text).ok);
    }
    // Writes the catalogue; the next request reads it afresh.
    void Catalog(const std::string& assetsArray)
    {
        Write("catalog.json", "{\"assets\":" + assetsArray + "}");
        // Setting the same root again is what drops the catalogue already read. Without it,
        // entries written after the first request could go unseen.
        Assets::SetContentRoot(root);
    }
    // Pastes its arguments into the JSON unescaped, so they must hold no quotes or backslashes.
    // The labels argument is itself JSON, an array such as ["Scene"].
    static std::string Entry(const std::string& key, const std::string& file, const std::string& type,
                             const std::string& labels = "[]")
    {
        return R"({"key":")" + key + R"(","file":")" + file + R"(","type":")" + type + R"(","labels":)" + labels + "}";
    }
    bool HasScene(const std::string& name) const { return World::Get().FindScene(name) != nullptr; }

    std::string root;
};

} // namespace Trovask::Engine::Testing
