/*
 * Checks how packed assets reach the engine, from a single bundle request up to an asset loaded
 * out of a pack. A fake delivery service records what is asked of it and leaves requests open
 * until the test completes them, so the state before and after a pack arrives can be checked
 * separately. The first tests drive the bundle provider directly with that fake. The later ones
 * attach a service to Assets and go through ordinary loads, stepping frames once the pack is
 * there. One test uses the folder delivery instead, with a pack file and a manifest written to
 * disk.
 */
#include "engine/assets/AssetDelivery.h"
#include "engine/assets/FolderAssetDelivery.h"

#include "tests/engine/assets/ContentFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Trovask::Engine;
using namespace Trovask::Engine::Testing;

namespace {

// A delivery service whose requests complete when the test says so, with the status it sets,
// handing over the packs it was given (the "installed" ones, whatever the status).
class FakeDelivery : public IAssetDeliveryService {
public:
    // Keeps a plain pointer to its service, because packs are looked up there at load time and not
    // when the request is made. The service must outlive any use of the request.
    struct Request : IAssetPackRequest {
        FakeDelivery* owner = nullptr;
        std::string name;
        bool done = false;
        AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
        std::vector<std::function<void()>> callbacks;

        bool IsDone() const override { return done; }
        AssetDeliveryErrorCode Error() const override { return error; }
        // Reports 40 of 100 while open and 100 of 100 once done, so a progress check can tell the
        // two states apart.
        size_t BytesDownloaded() const override { return done ? 100 : 40; }
        size_t BytesTotal() const override { return 100; }
        void OnCompleted(std::function<void()> callback) override
        {
            // A callback added after completion runs inside this call, so the caller gets its
            // answer whichever of the two comes first.
            if (done) {
                callback();
            } else {
                callbacks.push_back(std::move(callback));
            }
        }
        std::shared_ptr<const AssetPack> LoadAssetBundle(std::string_view bundle) override
        {
            // Looks at neither done nor error: the pack is handed over if it is installed at this
            // moment. That lets a test pair a failed status with a usable pack, or install a pack
            // after the request was made.
            auto it = owner->installed.find(std::string(bundle));
            return it != owner->installed.end() ? it->second : nullptr;
        }
        void Complete(AssetDeliveryErrorCode code)
        {
            done = true;
            error = code;
            // The list is moved out and done is already set, so a callback that registers another
            // one has it run at once instead of growing the list being walked.
            auto run = std::move(callbacks);
            for (auto& c : run) {
                c();
            }
        }
    };

    std::shared_ptr<IAssetPackRequest> RetrieveAssetPackAsync(std::string_view packName) override
    {
        asked.emplace_back(packName);
        auto request = std::make_shared<Request>();
        request->owner = this;
        request->name = std::string(packName);
        requests.push_back(request);
        return request;
    }

    void Install(std::string name, std::vector<AssetPack::File> files)
    {
        std::string error;
        // Goes through the real writer and reader, so tests get a pack in the stored format.
        // Installing a name again replaces the earlier pack.
        installed[name] = AssetPack::Open(AssetPack::Write(name, files), error);
    }
    // Completes every open request.
    void CompleteAll(AssetDeliveryErrorCode code = AssetDeliveryErrorCode::NoError)
    {
        for (auto& r : requests) {
            // Requests finished earlier are skipped, so a test can call this once per round of
            // loads without running an old completion again.
            if (!r->done) {
                r->Complete(code);
            }
        }
    }

    // Names in the order they were asked for, repeats included, so its size counts the requests
    // made.
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<Request>> requests;
    std::map<std::string, std::shared_ptr<const AssetPack>> installed;
};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class ProviderTest : public TestWorld {
protected:
    // Must stay declared before the provider, which is built from it: members are constructed in
    // this order and destroyed in reverse.
    FakeDelivery delivery;
    CustomAssetBundleProvider provider{delivery};
};

TEST_F(ProviderTest, ProvidesTheBundleNamedAfterTheLocation)
{
    delivery.Install("foyer", {{"x", Bytes("1")}});
    int calls = 0;
    bool success = false;
    auto resource = provider.Provide("catalog/foyer.json", [&](const auto&, bool ok) {
        ++calls;
        success = ok;
    });
    EXPECT_EQ(resource->path, "foyer");
    EXPECT_EQ(calls, 0); // waits for the request
    // An open request can be found by its bundle name. After completion the same lookup gives
    // null, as the last check of this test shows.
    ASSERT_NE(provider.Request("foyer"), nullptr);
    EXPECT_EQ(provider.Progress(), (std::pair<size_t, size_t>{40, 100}));
    delivery.CompleteAll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    ASSERT_NE(resource->GetAssetBundle(), nullptr);
    EXPECT_EQ(resource->GetAssetBundle()->Name(), "foyer");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Load Bundle request: foyer"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(provider.Request("foyer"), nullptr);
}

TEST_F(ProviderTest, AFailedRequestIsLoggedAndTheInstalledBundleStillLoads)
{
    delivery.Install("bar", {{"x", Bytes("1")}});
    bool success = false;
    // The fake reports NetworkError yet still has the pack, so success has to follow from the
    // bundle being there and not from the request's status.
    auto resource = provider.Provide("catalog/bar.json", [&](const auto&, bool ok) { success = ok; });
    delivery.CompleteAll(AssetDeliveryErrorCode::NetworkError);
    EXPECT_TRUE(success);
    EXPECT_NE(resource->assetBundle, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed with error code: NetworkError"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Load Bundle request: bar"));
    EXPECT_FALSE(log.Contains("Failed to load AssetBundle."));
}

TEST_F(ProviderTest, NoBundleFailsTheProvide)
{
    int calls = 0;
    // Starts as true, so the check below passes only if the callback really reported failure.
    bool success = true;
    auto resource = provider.Provide("catalog/cellar.json", [&](const auto&, bool ok) {
        ++calls;
        success = ok;
    });
    delivery.CompleteAll(AssetDeliveryErrorCode::PackNotFound);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(success);
    EXPECT_EQ(resource->assetBundle, nullptr);
    // Two errors are expected: one for the status of the request and one for the bundle that is
    // not there. With an installed bundle and a failed status only the first is logged.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed with error code: PackNotFound"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load AssetBundle."));
}

TEST(ProviderNaming, PackNameIsTheBareFileName)
{
    // The folder part and the last extension are dropped. A dot in a folder name does not count
    // ("a/b.c/foyer" gives "foyer"), only the last extension goes ("foyer.part.json" gives
    // "foyer.part"), and a leading dot is part of the name (".hidden" stays whole).
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"catalog/foyer.json", "foyer"}, {"foyer.json", "foyer"},          {"foyer", "foyer"},
        {"a/b.c/foyer", "foyer"},        {"dir/foyer.part.json", "foyer.part"}, {"catalog/.hidden", ".hidden"},
    };
    for (const auto& [location, name] : cases) {
        EXPECT_EQ(CustomAssetBundleProvider::PackName(location), name) << location;
    }
}

TEST_F(ProviderTest, ReleasingTwiceDoesNothingTheSecondTime)
{
    delivery.Install("foyer", {{"x", Bytes("1")}});
    auto first = provider.Provide("catalog/foyer.json", {});
    delivery.CompleteAll();
    std::vector<std::string> unloaded;
    auto onUnload = [&](const AssetPack& pack) { unloaded.push_back(pack.Name()); };
    // Clears the resource's bundle and hands the pack to onUnload, which records its name.
    provider.Release("catalog/foyer.json", first, onUnload);
    EXPECT_EQ(first->assetBundle, nullptr);
    // The same bundle provided again must survive a stray second release of the first resource.
    auto second = provider.Provide("catalog/foyer.json", {});
    // Completes only the second request, since the first is already done.
    delivery.CompleteAll();
    provider.Release("catalog/foyer.json", first, onUnload);
    // One entry after two releases: the stray one reported no unload, and the bundle held by the
    // second resource is still there.
    EXPECT_EQ(unloaded, std::vector<std::string>{"foyer"});
    EXPECT_NE(second->assetBundle, nullptr);
}

TEST_F(ProviderTest, ReleaseChecksItsArguments)
{
    // An empty location is a caller's mistake and throws, while a null resource is what a failed
    // load leaves behind and only gets a warning.
    EXPECT_THROW(provider.Release("", nullptr), std::invalid_argument);
    provider.Release("catalog/foyer.json", nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Releasing null asset bundle from location catalog/foyer.json. This is an "
                                                "indication that the bundle failed to load."));
}

// The loader reading a catalogue part's assets from its pack.
class PackedContentTest : public ContentFixture {
protected:
    // Base is listed in the main catalogue and belongs to no pack. Note and Room_Foyer are listed
    // in the part "catalog/foyer.json", whose bare name "foyer" is also the name of their pack.
    // Their files are put in the pack only and not in the content folder, so loading them shows
    // that the pack was read.
    PackedContentTest()
    {
        Write("catalog.json", "{\"assets\":[" + Entry("Base", "base.txt", "text") +
                                  "],\"parts\":[\"catalog/foyer.json\"]}");
        Write("base.txt", "base");
        Write("catalog/foyer.json", "{\"assets\":[" + Entry("Note", "foyer/note.txt", "text", "[\"Foyer\"]") + "," +
                                        Entry("Room_Foyer", "scenes/Room_Foyer.json", "scene") + "]}");
        Assets::SetContentRoot(root);
        delivery.Install("foyer", {{"foyer/note.txt", Bytes("from the pack")},
                                   {"scenes/Room_Foyer.json", Bytes(R"({"name":"Room_Foyer","objects":[]})")}});
        Assets::SetDeliveryService(&delivery);
    }
    // The delivery member is destroyed right after this body, so Assets has to drop its address
    // first.
    ~PackedContentTest() override { Assets::SetDeliveryService(nullptr); }

    FakeDelivery delivery;
};

TEST_F(PackedContentTest, ALoadWaitsForItsPackThenReadsFromIt)
{
    auto base = Assets::LoadAsync<std::string>("Base");
    auto note = Assets::LoadAsync<std::string>("Note");
    auto scene = SceneLoading::LoadSceneAsync("Room_Foyer");
    EXPECT_EQ(delivery.asked, std::vector<std::string>{"foyer"}); // one request for both
    EXPECT_EQ(Assets::PackOf("Note"), "foyer");
    EXPECT_EQ(Assets::PackOf("Base"), "");
    EXPECT_TRUE(Assets::IsWaitingForPacks());
    // Waiting cannot bring the pack, because the fake completes only when the test says so; the
    // call returns false instead of blocking.
    EXPECT_FALSE(note.WaitForCompletion());
    Step(5);
    // Base needs no pack, so the frames just stepped finish it while Note stays open.
    EXPECT_TRUE(base.Succeeded());
    EXPECT_FALSE(note.IsDone());
    delivery.CompleteAll();
    // The pack is mounted inside the completion itself, before another frame runs. The waiting
    // loads then finish in the frames stepped below.
    EXPECT_FALSE(Assets::IsWaitingForPacks());
    EXPECT_TRUE(Assets::IsPackMounted("foyer"));
    Step(2);
    ASSERT_TRUE(note.Succeeded()) << note.Error();
    EXPECT_EQ(*note.Result(), "from the pack");
    EXPECT_TRUE(scene.Succeeded()) << scene.Error();
    // Mounted now: the next load asks nothing.
    auto again = Assets::LoadAllAsync({"Foyer"});
    Step(2);
    // Only Note carries the label "Foyer", so the scene is not among the matches.
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(delivery.asked.size(), 1u);
}

TEST_F(PackedContentTest, NoPackFailsTheLoadAndTheNextLoadAsksAgain)
{
    // With nothing installed the request yields no pack, and that is what makes the load fail.
    delivery.installed.clear();
    auto note = Assets::LoadAsync<std::string>("Note");
    delivery.CompleteAll(AssetDeliveryErrorCode::NetworkError);
    Step(2);
    EXPECT_TRUE(note.Failed());
    EXPECT_NE(note.Error().find("the asset pack 'foyer' could not be loaded"), std::string::npos) << note.Error();
    EXPECT_TRUE(Assets::PackDeliveryFailed());
    delivery.Install("foyer", {{"foyer/note.txt", Bytes("late")}});
    // A failure is not final: the next load sends a second request, and once that one succeeds the
    // failed flag is cleared too.
    auto retry = Assets::LoadAsync<std::string>("Note");
    EXPECT_EQ(delivery.asked.size(), 2u);
    delivery.CompleteAll();
    Step(2);
    ASSERT_TRUE(retry.Succeeded()) << retry.Error();
    EXPECT_EQ(*retry.Result(), "late");
    EXPECT_FALSE(Assets::PackDeliveryFailed());
}

TEST_F(PackedContentTest, AReleasedLoadWaitingForItsPackNeverCompletes)
{
    bool called = false;
    auto note = Assets::LoadAsync<std::string>("Note");
    note.OnCompleted([&](const LoadHandle&) { called = true; });
    note.Release();
    delivery.CompleteAll();
    // Gives the released load frames in which it could wrongly complete now that its pack has
    // arrived.
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Assets::RefCount("Note"), 0);
}

} // namespace

namespace {

// A service that completes inside the request, as the desktop's does.
struct ImmediateDelivery : FakeDelivery {
    std::shared_ptr<IAssetPackRequest> RetrieveAssetPackAsync(std::string_view packName) override
    {
        auto request = FakeDelivery::RetrieveAssetPackAsync(packName);
        // The base class has just appended this request, so back() is the right one. It is done
        // before the caller receives it, and a callback added later runs inside OnCompleted.
        requests.back()->Complete(AssetDeliveryErrorCode::NoError);
        return request;
    }
};

TEST_F(PackedContentTest, AServiceThatCompletesAtOnceServesTheLoadAtOnce)
{
    ImmediateDelivery immediate;
    immediate.installed = delivery.installed;
    Assets::SetDeliveryService(&immediate);
    auto note = Assets::LoadAsync<std::string>("Note");
    EXPECT_FALSE(Assets::IsWaitingForPacks());
    // No frame is stepped here. With the pack already mounted, waiting can finish the load, unlike
    // in the test where the pack is still on its way.
    ASSERT_TRUE(note.WaitForCompletion()) << note.Error();
    EXPECT_EQ(*note.Result(), "from the pack");
}

// The desktop's packs: files next to the program, listed in a manifest with their hashes.
TEST_F(PackedContentTest, FolderDeliveryOpensOnlyThePackItsManifestLists)
{
    const std::vector<uint8_t> pack = AssetPack::Write("foyer", {{"foyer/note.txt", Bytes("from the file")}});
    std::string error;
    const std::string hash = AssetPack::HashText(AssetPack::Open(pack, error)->ContentHash());
    const std::string folder = Files::Combine(DataFolder(), "packs");
    // Rewrites the manifest with the given hash and the true size, so only the hash decides
    // whether the pack matches. Write works from the content root, and "../packs" from there is
    // the folder opened below.
    auto manifest = [&](const std::string& listedHash) {
        Write("../packs/manifest.json", R"({"packs":{"foyer":{"file":"foyer.vpak","hash":")" + listedHash +
                                            R"(","bytes":)" + std::to_string(pack.size()) + "}}}");
    };
    manifest(hash);
    ASSERT_TRUE(Files::WriteAtomic(Files::Combine(folder, "foyer.vpak"), pack.data(), pack.size()).ok);
    FolderAssetDelivery files;
    ASSERT_TRUE(files.Open(folder, error)) << error;
    Assets::SetDeliveryService(&files);
    auto note = Assets::LoadAsync<std::string>("Note");
    ASSERT_TRUE(note.WaitForCompletion()) << note.Error();
    EXPECT_EQ(*note.Result(), "from the file");
    note.Release();

    // A pack that is not the one listed (another build's) is refused, and so the load fails.
    manifest("0000000000000000");
    // Without this the pack mounted earlier would serve the next load, and the changed manifest
    // would not be put to the test.
    Assets::UnmountPack("foyer");
    FolderAssetDelivery stale;
    // Opening succeeds because the manifest is well formed; the wrong hash is noticed only when
    // the pack is asked for.
    ASSERT_TRUE(stale.Open(folder, error)) << error;
    Assets::SetDeliveryService(&stale);
    auto refused = Assets::LoadAsync<std::string>("Note");
    EXPECT_FALSE(refused.WaitForCompletion());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not the pack 'foyer' the manifest lists"));

    // A manifest that is not one is an error naming it.
    Write("../packs/manifest.json", R"({"packs":{"foyer":{"file":"../x"}}})");
    // This entry points outside the folder and also lacks the hash and the size. The test asks
    // only that the error names the manifest, not which of these was found first.
    EXPECT_FALSE(stale.Open(folder, error));
    EXPECT_NE(error.find("manifest.json"), std::string::npos);
}

} // namespace

namespace {

TEST_F(PackedContentTest, ReleasedResultsGoWhileTheHoldStaysAndALaterLoadReadsThemAgain)
{
    auto base = Assets::LoadAsync<std::string>("Base");
    ASSERT_TRUE(base.WaitForCompletion());
    base.ReleaseResults();
    // The result is gone although the count stays at 1, so a held key does not mean its data is in
    // memory. A later load of the key has to supply the data again and adds its own hold.
    EXPECT_EQ(base.Result(), nullptr);
    EXPECT_EQ(Assets::RefCount("Base"), 1);
    auto again = Assets::LoadAsync<std::string>("Base");
    ASSERT_TRUE(again.WaitForCompletion()) << again.Error();
    EXPECT_EQ(*again.Result(), "base");
    EXPECT_EQ(Assets::RefCount("Base"), 2);
}

} // namespace
