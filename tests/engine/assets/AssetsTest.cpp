/*
 * Covers the asset system from catalogue to loaded result: timing, labels, failures, catalogue
 * parts, hold counts and typed access. The fixture writes a small content folder, and each test
 * requests loads and then steps frames, since a load normally completes in a later step and not in
 * the call that asks for it. Several entries are broken on purpose and matter only to the failure
 * test. Tests that write their own catalogue set the content root again so that it is read anew.
 */
#include "tests/engine/assets/ContentFixture.h"

#include <cstdint>

namespace Trovask::Engine::Testing {
namespace {

// Labels overlap by design: Blob, Key and Room share "Item" and "Model", and Room is a scene,
// which a load by label must refuse. Missing is listed but its file is not written, BadItem has a
// field its type does not know, and Unknown names a type that does not exist.
class AssetsTest : public ContentFixture {
protected:
    AssetsTest()
    {
        Write("text/Note.txt", "remember the code");
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        Write("bin/Blob.bin", std::string("\x01\x00\x02", 3));
        Write("data/Key.json", R"({"type":"Test.ItemData","fields":{"title":"Brass key","weight":3,"model":"Model_Key"}})");
        Write("data/BadItem.json", R"({"type":"Test.ItemData","fields":{"title":"Key","colour":"red"}})");
        Write("data/Unknown.json", R"({"type":"Test.Nope","fields":{}})");
        Write("scenes/Room.json", R"({"name":"Room"})");
        Catalog("[" + Entry("Note", "text/Note.txt", "text", R"(["Text","Item"])") + "," +
                Entry("Blob", "bin/Blob.bin", "bytes", R"(["Item","Model"])") + "," +
                Entry("Key", "data/Key.json", "data", R"(["Model","Item","Rare"])") + "," +
                Entry("BadItem", "data/BadItem.json", "data", R"(["Bad"])") + "," +
                Entry("Unknown", "data/Unknown.json", "data") + "," + Entry("Missing", "text/Missing.txt", "text") + "," +
                Entry("Room", "scenes/Room.json", "scene", R"(["Item","Model","Scene"])") + "]");
    }
};

TEST_F(AssetsTest, LatencyInFramesIsExact)
{
    for (int latency : {0, 1, 3}) {
        SCOPED_TRACE(latency);
        Assets::SetLatencyFrames(latency);
        int completedAt = -1;
        // Declared outside the loop because the callback reads it to note the frame in which it
        // ran.
        int frame = 0;
        auto note = Assets::LoadAsync<std::string>("Note");
        note.OnCompleted([&](const LoadHandle&) { completedAt = frame; });
        for (frame = 0; frame <= latency + 1; ++frame) {
            // A latency of n takes n + 1 steps. With 3, the steps at frames 0, 1 and 2 leave the
            // load open, the step at frame 3 completes it, and it is first seen done at frame 4.
            EXPECT_EQ(note.IsDone(), frame > latency);
            Step();
        }
        EXPECT_EQ(completedAt, latency);
        ASSERT_NE(note.Result(), nullptr);
        EXPECT_EQ(*note.Result(), "remember the code");
        // Lets go of the asset so that the next latency starts with nothing held.
        note.Release();
    }
}

// A load requested during Update completes in that frame's routines phase when there is no latency.
struct Requester : Component {
    AssetHandle<std::string> handle;
    int64_t requestedFrame = -1;
    void Update() override
    {
        if (requestedFrame < 0) {
            requestedFrame = Time::FrameCount();
            handle = Assets::LoadAsync<std::string>("Note");
        }
    }
    // Runs after Update and the routines phase of the same frame, so it sees a load that finished
    // in between.
    void LateUpdate() override
    {
        if (handle.IsDone() && doneFrame < 0) {
            doneFrame = Time::FrameCount();
        }
    }
    int64_t doneFrame = -1;
};

TEST_F(AssetsTest, LoadRequestedInUpdateCompletesInTheSameFrame)
{
    auto& requester = CreateObject("Requester").AddComponent<Requester>();
    Step(3);
    // Both frame fields start at -1, so without this check the comparison below would also pass if
    // nothing had run.
    EXPECT_GE(requester.requestedFrame, 0);
    EXPECT_EQ(requester.doneFrame, requester.requestedFrame);
}

TEST_F(AssetsTest, LabelsSelectAssetsCarryingAllOfThem)
{
    // An asset must carry all the labels asked for, in whatever order it lists them: Key has
    // "Model" before "Item" and still matches. Note has only "Item" of the two and is left out.
    EXPECT_EQ(Assets::KeysWithLabels({"Item", "Model"}), (std::vector<std::string>{"Blob", "Key", "Room"}));
    EXPECT_EQ(Assets::KeysWithLabels({"Rare"}), std::vector<std::string>{"Key"});
    EXPECT_TRUE(Assets::KeysWithLabels({"Text", "Rare"}).empty());
    // An empty list is refused rather than taken to match everything. A label that nobody carries
    // is no error and gives a successful load with no results, as checked below.
    EXPECT_THROW(Assets::LoadAllAsync({}), std::invalid_argument);

    LoadHandle items = Assets::LoadAllAsync({"Model", "Item", "Rare"});
    LoadHandle texts = Assets::LoadAllAsync({"Text"});
    LoadHandle none = Assets::LoadAllAsync({"Nothing"});
    Step();
    ASSERT_TRUE(items.Succeeded()) << items.Error();
    ASSERT_EQ(items.ResultCount(), 1u);
    EXPECT_EQ(items.KeyAt(0), "Key");
    EXPECT_EQ(items.ResultAt<ItemData>(0)->title, "Brass key");
    // Asking for the wrong type gives null and leaves the load successful.
    EXPECT_EQ(items.ResultAt<std::string>(0), nullptr);
    EXPECT_EQ(*texts.ResultAt<std::string>(0), "remember the code");
    EXPECT_TRUE(none.Succeeded());
    EXPECT_EQ(none.ResultCount(), 0u);

    // A scene among the matches fails the whole load, and it holds nothing.
    LoadHandle withScene = Assets::LoadAllAsync({"Item", "Model"});
    Step();
    EXPECT_TRUE(withScene.Failed());
    EXPECT_NE(withScene.Error().find("'Room' is a scene"), std::string::npos);
    // Blob matched too, but the failed load kept no hold on it.
    EXPECT_EQ(Assets::RefCount("Blob"), 0);
    EXPECT_EQ(Assets::RefCount("Key"), 1); // still held by `items`
}

TEST_F(AssetsTest, FailuresCompleteWithAnErrorAndHoldNothing)
{
    // Makes loads of this key fail although its file is fine. The scene case below shows that this
    // is reported even where the key is not a scene.
    Assets::FailKey("Note");
    struct Case {
        std::function<LoadHandle()> load;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {[] { return Assets::LoadAsync<std::string>("Note"); }, "Note", "asset 'Note': failure injected"},
        {[] { return SceneLoading::LoadSceneAsync("Note"); }, "Note", "scene 'Note': failure injected"},
        {[] { return Assets::LoadAsync("Nope"); }, "Nope", "catalog.json: no asset with the key 'Nope'"},
        {[] { return Assets::LoadAsync<std::string>("Blob"); }, "Blob", "bin/Blob.bin: asset 'Blob' (bytes) is not of the requested type"},
        {[] { return Assets::LoadAsync<std::string>("Room"); }, "Room", "scenes/Room.json: asset 'Room' is a scene"},
        {[] { return Assets::LoadAsync<ItemData>("BadItem"); }, "BadItem", "data/BadItem.json: fields.colour: unknown field 'colour' of Test.ItemData"},
        {[] { return Assets::LoadAsync("Unknown"); }, "Unknown", "data/Unknown.json: type: unknown asset type 'Test.Nope'"},
        {[] { return Assets::LoadAsync("Missing"); }, "Missing", "text/Missing.txt: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        LoadHandle handle = c.load();
        bool called = false;
        // Stays false unless the handle already reads as failed when the callback runs.
        handle.OnCompleted([&](const LoadHandle& done) { called = done.Failed(); });
        // Even a failure that could be known at once, such as an unknown key, is reported only
        // when a frame is stepped.
        EXPECT_FALSE(handle.IsDone());
        Step();
        EXPECT_TRUE(called);
        EXPECT_TRUE(handle.Failed());
        EXPECT_EQ(handle.ResultAt<std::string>(0), nullptr);
        EXPECT_NE(handle.Error().find(c.expected), std::string::npos) << handle.Error();
        // The error on the handle is also logged, word for word.
        EXPECT_TRUE(log.Contains(LogLevel::Error, handle.Error()));
        EXPECT_EQ(Assets::RefCount(c.key), 0);
    }
}

TEST_F(AssetsTest, BadCataloguesFailEveryLoadClearly)
{
    struct Case {
        std::string assets;
        const char* expected;
    };
    // One bad entry spoils the whole catalogue. In the first case A is well formed and only B has
    // a bad path, yet loading A fails with the error about B.
    const Case cases[] = {
        {"[" + Entry("A", "a.txt", "text") + "," + Entry("B", "../secret.txt", "text") + "]",
         "catalog.json: assets[1].file: '../secret.txt' is not a relative path"},
        {"[" + Entry("A", "/etc/passwd", "text") + "]", "assets[0].file: '/etc/passwd' is not a relative path"},
        {"[" + Entry("A", "a.txt", "text") + "," + Entry("A", "b.txt", "text") + "]",
         "assets[1].key: asset key 'A' is listed twice"},
        {"[" + Entry("A", "a.txt", "sound") + "]", "assets[0].type: unknown asset type 'sound'"},
        {R"([{"file":"a.txt","type":"text"}])", "assets[0]: missing member 'key'"},
        {R"([{"key":"A","file":"a.txt","type":"text","labels":"Item"}])", "assets[0].labels: expected an array"},
        {R"([{"key":"A","file":"a.txt","type":"text","size":3}])", "assets[0].size: unknown member 'size'"},
        {R"({})", "catalog.json: assets: expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Catalog(c.assets);
        LoadHandle handle = Assets::LoadAsync("A");
        Step();
        EXPECT_TRUE(handle.Failed());
        EXPECT_NE(handle.Error().find(c.expected), std::string::npos) << handle.Error();
    }
    Write("catalog.json", "{\"assets\":[");
    Assets::SetContentRoot(root);
    std::string error;
    EXPECT_FALSE(Assets::EnsureCatalog(error));
    // The JSON just written is cut off in the middle. The root is set again because that makes the
    // catalogue be read anew.
    EXPECT_NE(error.find("catalog.json: malformed JSON"), std::string::npos) << error;
    Assets::SetContentRoot(Files::Combine(root, "nowhere"));
    EXPECT_FALSE(Assets::EnsureCatalog(error));
    EXPECT_NE(error.find("cannot read the asset catalogue"), std::string::npos) << error;
}

TEST_F(AssetsTest, CataloguePartsAddTheirAssetsAndShareOneKeySpace)
{
    Write("a.txt", "from the main file");
    Write("b.txt", "from a part");
    // File paths in a part are relative to the content root and not to the part's own folder:
    // "b.txt" lies beside the catalogue, not in "parts".
    Write("parts/rooms.json", "{\"assets\":[" + Entry("B", "b.txt", "text") + "]}");
    Write("catalog.json", "{\"assets\":[" + Entry("A", "a.txt", "text") + "],\"parts\":[\"parts/rooms.json\"]}");
    Assets::SetContentRoot(root);
    auto fromPart = Assets::LoadAsync<std::string>("B");
    Step();
    ASSERT_TRUE(fromPart.Result());
    EXPECT_EQ(*fromPart.Result(), "from a part");

    struct Case {
        std::string main;
        std::string part;
        const char* expected;
    };
    // Keys must be unique across the main file and its parts, a part may not name further parts,
    // and a part's path must stay inside the content root. The last case names a file that is not
    // written.
    const Case cases[] = {
        {"\"parts\":[\"p.json\"]", "{\"assets\":[" + Entry("A", "b.txt", "text") + "]}",
         "p.json: assets[0].key: asset key 'A' is listed twice"},
        {"\"parts\":[\"p.json\"]", R"({"assets":[],"parts":["q.json"]})", "p.json: parts: unknown member 'parts'"},
        {"\"parts\":[\"../p.json\"]", "{}", "catalog.json: parts[0]: expected a relative path"},
        {"\"parts\":\"p.json\"", "{}", "catalog.json: parts: expected an array"},
        {"\"parts\":[\"missing.json\"]", "{}", "cannot read the asset catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Written for each case, even those whose catalogue does not name it, so the error comes
        // from the part list or the part's contents.
        Write("p.json", c.part);
        Write("catalog.json", "{\"assets\":[" + Entry("A", "a.txt", "text") + "]," + c.main + "}");
        Assets::SetContentRoot(root);
        std::string error;
        EXPECT_FALSE(Assets::EnsureCatalog(error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A part the catalogue does not name (the test room's) joins only when the root is set with it,
// and only until the root is set again without it.
TEST_F(AssetsTest, ExtraPartsJoinTheCatalogueOnlyWhileSetWithTheRoot)
{
    Write("a.txt", "shipped");
    Write("t.txt", "test only");
    Write("extra/part.json", "{\"assets\":[" + Entry("T", "t.txt", "text") + "]}");
    Write("catalog.json", "{\"assets\":[" + Entry("A", "a.txt", "text") + "]}");
    Assets::SetContentRoot(root);
    EXPECT_FALSE(Assets::Contains("T"));
    Assets::SetContentRoot(root, {"extra/part.json"});
    // The extra part adds to the shipped catalogue and does not replace it.
    EXPECT_TRUE(Assets::Contains("A"));
    auto extra = Assets::LoadAsync<std::string>("T");
    Step();
    ASSERT_TRUE(extra.Result()) << extra.Error();
    EXPECT_EQ(*extra.Result(), "test only");
    extra.Release();
    Assets::SetContentRoot(root);
    EXPECT_FALSE(Assets::Contains("T"));

    Assets::SetContentRoot(root, {"extra/missing.json"});
    std::string error;
    // An extra part that cannot be read fails the catalogue as a whole, just like a listed part.
    EXPECT_FALSE(Assets::EnsureCatalog(error));
    EXPECT_NE(error.find("cannot read the asset catalogue"), std::string::npos) << error;
}

TEST_F(AssetsTest, ReleaseCountsPerKeyAndTheLastReleaseUnloads)
{
    auto first = Assets::LoadAsync<std::string>("Note");
    auto second = Assets::LoadAsync<std::string>("Note");
    LoadHandle copy = first;
    Step();
    // Two loads make two holds, while the copy of the first handle adds none.
    EXPECT_EQ(Assets::RefCount("Note"), 2);
    EXPECT_EQ(first.Result(), second.Result()); // one shared asset

    copy.Release(); // copies share one hold
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(Assets::RefCount("Note"), 1);
    copy.Release();
    // Releasing the same hold again changes nothing; the count left belongs to the second handle.
    EXPECT_EQ(Assets::RefCount("Note"), 1);
    second.Release();
    EXPECT_FALSE(Assets::IsLoaded("Note"));

    // Unloaded for real: a new load reads the file again.
    Write("text/Note.txt", "changed");
    auto third = Assets::LoadAsync<std::string>("Note");
    // Released before completing: cancelled, callbacks never run, nothing held.
    auto cancelled = Assets::LoadAsync<std::string>("Note");
    bool called = false;
    cancelled.OnCompleted([&](const LoadHandle&) { called = true; });
    cancelled.Release();
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(*third.Result(), "changed");
    // Only the third load counts, since the cancelled one gave up its hold before completing.
    EXPECT_EQ(Assets::RefCount("Note"), 1);

    // An engine reset drops every asset; handles from before it release harmlessly.
    Loop::ResetEngine();
    EXPECT_FALSE(Assets::IsLoaded("Note"));
    third.Release();
    // The count must stay at zero: the hold went with the reset, and this late release has nothing
    // left to take away.
    EXPECT_EQ(Assets::RefCount("Note"), 0);
}

TEST_F(AssetsTest, WaitForCompletionAndTypedResults)
{
    // Long enough that neither load could finish without either stepping or waiting.
    Assets::SetLatencyFrames(5);
    auto key = Assets::LoadAsync<ItemData>(AssetKey{"Key"});
    auto blob = Assets::LoadAsync<std::vector<uint8_t>>("Blob");
    bool called = false;
    key.OnCompleted([&](const LoadHandle&) { called = true; });
    // Completes this one load without stepping a frame and runs its callback on the way. The other
    // load keeps its latency and is still open afterwards.
    ASSERT_TRUE(key.WaitForCompletion()) << key.Error();
    EXPECT_TRUE(called);
    EXPECT_FALSE(blob.IsDone());
    EXPECT_EQ(key.Result()->title, "Brass key");
    EXPECT_EQ(key.Result()->weight, 3);
    EXPECT_EQ(key.Result()->model.value, "Model_Key");
    // A callback added after completion runs at once.
    bool late = false;
    key.OnCompleted([&](const LoadHandle&) { late = true; });
    EXPECT_TRUE(late);
    // Latency 5 plus the one step in which the load completes.
    Step(6);
    ASSERT_TRUE(blob.Succeeded());
    // All three bytes arrive, including the zero in the middle.
    EXPECT_EQ(*blob.Result(), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(called, true);
}

} // namespace
} // namespace Trovask::Engine::Testing
