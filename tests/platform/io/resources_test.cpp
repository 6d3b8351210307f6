/*
 * Loads JSON assets by name from a root folder, turns each into the registered type it names, and
 * fills references to other assets by loading those too. An asynchronous request moves on by one
 * file for each stepped frame, while Load finishes in one call, and several tests run both ways to
 * hold them to the same result. Loaded assets are cached, so equal names lead to one shared
 * instance until UnloadAll. The type registry, root, cache and pending operations are shared by
 * the process, which is why the fixture sets them up and clears them around each test.
 */
#include "platform/io/resources.h"

#include <gtest/gtest.h>

#include "platform/app/debug.h"
#include "tests/support/temp_dir.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace AssetFixtures {

// Plain fields with defaults that show when a file leaves one out.
class Settings : public DataAssetOf<Settings> {
public:
    int Level = 1;
    float Volume = 1.0f;
    std::string Title = "untitled";
    template <class V>
    void VisitFields(V& v) {
        v("Level", Level);
        v("Volume", Volume);
        v("Title", Title);
    }
};

// An abstract middle class, as the framework's asset families have.
class Core : public DataAsset {};

// The second template argument places Core between Leaf and DataAsset, so a Leaf can stand
// wherever a Core is asked for.
class Leaf : public DataAssetOf<Leaf, Core> {
public:
    int Weight = 0;
    template <class V>
    void VisitFields(V& v) {
        v("Weight", Weight);
    }
};

// References are shared pointers and are written in the file as asset names. Main accepts just a
// Settings, whereas Items takes anything derived from Core.
class Bundle : public DataAssetOf<Bundle> {
public:
    std::shared_ptr<Settings> Main;
    std::vector<std::shared_ptr<Core>> Items;
    template <class V>
    void VisitFields(V& v) {
        v("Main", Main);
        v("Items", Items);
    }
};

}  // namespace AssetFixtures

using AssetFixtures::Bundle;
using AssetFixtures::Leaf;
using AssetFixtures::Settings;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Types are registered before anything is loaded, because a file is matched to its class
    // through the registered name.
    void SetUp() override {
        Resources::RegisterType<Settings>();
        Resources::RegisterType<Leaf>();
        Resources::RegisterType<Bundle>();
        Resources::SetRoot((axetest::TestAssets() / "Resources").string());
    }
    // Requests a test left unfinished are dropped first, so that none is stepped in a later test
    // against a reset registry.
    void TearDown() override {
        AsyncOperation::ClearAll();
        Resources::ResetForTests();
    }

    // Steps frames until the request is done; the cap only keeps a broken loader from hanging the test.
    static int PumpUntilDone(const std::shared_ptr<ResourceRequest>& request, std::vector<float>* progress = nullptr) {
        int frames = 0;
        while (!request->isDone() && frames < 100) {
            AsyncOperation::StepAll();
            ++frames;
            // Sampled after each step, so the last entry is the progress of the finished request.
            if (progress) progress->push_back(request->progress());
        }
        // The number of frames used. A request that was already done gives 0, and one that never
        // finishes gives 100.
        return frames;
    }

    LogCapture log;
};

}  // namespace

TEST_F(ResourcesTest, TypeNamesAreTheClassesFullNames) {
    // The C++ scope AssetFixtures::Settings is spelled with a dot, and the bare class name is not
    // an alias.
    EXPECT_TRUE(Resources::IsRegistered("AssetFixtures.Settings"));
    EXPECT_FALSE(Resources::IsRegistered("Settings"));
}

TEST_F(ResourcesTest, LoadAsyncReadsOneFilePerFrameAndResolvesReferences) {
    auto request = Resources::LoadAsync("Bundle");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);

    std::vector<float> progress;
    // Four files make four frames. Leaf1 is listed twice in the bundle but is read once.
    EXPECT_EQ(PumpUntilDone(request, &progress), 4);  // Bundle, Settings, Leaf1, Sub/Leaf2
    // Leaves out the last sample, the only one allowed to reach 1. Before it, progress lies
    // strictly between 0 and 1 and does not go back.
    for (size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0f);
        EXPECT_LT(progress[i], 1.0f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    EXPECT_EQ(progress.back(), 1.0f);

    auto bundle = request->assetAs<Bundle>();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "Bundle");
    ASSERT_NE(bundle->Main, nullptr);
    EXPECT_EQ(bundle->Main->Level, 5);
    EXPECT_EQ(bundle->Main->Volume, 0.25f);
    EXPECT_EQ(bundle->Main->Title, "untitled");  // absent in the file
    ASSERT_EQ(bundle->Items.size(), 3u);
    // An asset's name is its path below the root, folder included.
    EXPECT_EQ(bundle->Items[1]->name(), "Sub/Leaf2");
    // The list holds Core pointers, so the concrete type has to be recovered before Weight can be
    // read.
    EXPECT_EQ(std::dynamic_pointer_cast<Leaf>(bundle->Items[1])->Weight, 2);
    EXPECT_EQ(bundle->Items[0], bundle->Items[2]);  // one instance per name
    // The assets a bundle refers to are cached under their own names, not just the bundle.
    EXPECT_EQ(Resources::Load("Settings"), bundle->Main);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, AFailedRequestTellsWhatFailedAndWhetherItsFileIsThere) {
    axe_test::ExpectError("Resources: ");
    struct Case {
        const char* name;
        const char* error;
        bool missing;
    };
    const Case cases[] = {
        {"Broken/Absent", "no asset 'Broken/Absent'", true},
        {"Broken/EscapingRef", "invalid referenced asset name '../../Resources/Settings'", false},
        {"Broken/Malformed", "Broken/Malformed.json: malformed JSON", false},
        {"bad\x01name", "invalid asset name 'bad\\x01name'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Resources::LoadAsync(c.name);
        PumpUntilDone(request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        // Only a file that is absent counts as missing. A file that is there but unusable, or a
        // name that is refused, does not.
        EXPECT_EQ(request->missing(), c.missing);
    }
}

TEST_F(ResourcesTest, CachedAssetsAreDoneAtOnceUntilUnloaded) {
    auto first = Resources::Load("Settings");
    ASSERT_NE(first, nullptr);
    auto again = Resources::LoadAsync("Settings");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->asset(), first);

    // Empties the cache, but "first" still holds its object.
    Resources::UnloadAll();
    auto reloaded = Resources::LoadAsync("Settings");
    EXPECT_FALSE(reloaded->isDone());
    PumpUntilDone(reloaded);
    // Comparing addresses is sound because the old object is still alive, so the new one cannot
    // have been given the same memory.
    EXPECT_NE(reloaded->asset(), first);
}

TEST_F(ResourcesTest, TwoLoadsOfTheSameAssetInFlightEndWithOneInstance) {
    auto a = Resources::LoadAsync("Bundle");
    // Started before any frame has been stepped, so the second request cannot be answered from the
    // cache and both are really under way.
    auto b = Resources::LoadAsync("Bundle");
    PumpUntilDone(a);
    PumpUntilDone(b);
    ASSERT_NE(a->asset(), nullptr);
    // Whichever finishes later has to take the instance already cached. Otherwise two parts of the
    // program would hold different copies of one asset.
    EXPECT_EQ(a->asset(), b->asset());
    EXPECT_EQ(a->assetAs<Bundle>()->Main, b->assetAs<Bundle>()->Main);
}

TEST_F(ResourcesTest, CloneIsIndependentButSharesReferencedAssets) {
    auto bundle = Resources::Load<Bundle>("Bundle");
    ASSERT_NE(bundle, nullptr);
    auto copy = std::dynamic_pointer_cast<Bundle>(bundle->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bundle);
    EXPECT_EQ(copy->name(), "Bundle");
    // The pointer is copied, not the asset behind it, so a change to the shared Settings would
    // show through both bundles.
    EXPECT_EQ(copy->Main, bundle->Main);
    copy->Items.clear();
    EXPECT_EQ(bundle->Items.size(), 3u);
    // References are written back as names, which is the form the loader reads. The repeated Leaf1
    // stays repeated.
    EXPECT_EQ(Json::Dump(bundle->FieldsToJson()), R"({"Main":"Settings","Items":["Leaf1","Sub/Leaf2","Leaf1"]})");
}

TEST_F(ResourcesTest, BrokenAssetsLogOneErrorAndLoadAsNothing) {
    axe_test::ExpectError("Resources");
    struct Case {
        const char* name;
        std::vector<const char*> fragments;
    };
    // Each message must give the file or name and the cause. A cycle is spelled out as the whole
    // chain back to its start, and names that climb out of the root or are absolute are refused as
    // names.
    const Case cases[] = {
        {"Broken/Malformed", {"Broken/Malformed.json", "malformed JSON", "line 4"}},
        {"Broken/UnknownType", {"Broken/UnknownType.json", "unknown type 'Nope.Thing'"}},
        {"Broken/NoType", {"Broken/NoType.json", "\"type\""}},
        {"Broken/NotAnObject", {"Broken/NotAnObject.json", "expected a JSON object"}},
        {"Broken/Absent", {"no asset 'Broken/Absent'", "Broken/Absent.json not found"}},
        {"Broken/CycleA", {"reference cycle Broken/CycleA -> Broken/CycleB -> Broken/CycleA"}},
        {"Broken/EscapingRef", {"Broken/EscapingRef.json", "invalid referenced asset name '../../Resources/Settings'"}},
        {"../Resources/Settings", {"invalid asset name"}},
        {"/etc/passwd", {"invalid asset name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool async : {false, true}) {
            log.Clear();
            // Both ways of loading start from an empty cache, so the second cannot profit from
            // anything the first left behind.
            Resources::UnloadAll();
            std::shared_ptr<DataAsset> asset;
            if (async) {
                auto request = Resources::LoadAsync(c.name);
                PumpUntilDone(request);
                EXPECT_TRUE(request->isDone());
                asset = request->asset();
            } else {
                asset = Resources::Load(c.name);
            }
            EXPECT_EQ(asset, nullptr);
            // A failure is not cached as an asset, not even as a half-filled one.
            EXPECT_EQ(Resources::Cached(c.name), nullptr);
            auto errors = log.Lines(LogChannel::Error);
            // Exactly one line per failure. The cycle passes through two files and is still
            // reported once.
            ASSERT_EQ(errors.size(), 1u);
            for (const char* f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0] << " / " << f;
        }
    }
}

// A list of assets with one broken entry (a start-up list, say) still loads: only that reference
// is empty, and one line names it.
TEST_F(ResourcesTest, AReferencedAssetThatCannotBeReadLeavesItsReferenceEmpty) {
    axe_test::ExpectError("the reference is left empty");
    for (bool async : {false, true}) {
        SCOPED_TRACE(async);
        Resources::UnloadAll();
        log.Clear();
        // The lambda is called on the spot so that both branches yield a pointer to DataAsset,
        // which is then cast to Bundle.
        auto missing = std::dynamic_pointer_cast<Bundle>(async ? [&] {
            auto request = Resources::LoadAsync("Broken/MissingRef");
            PumpUntilDone(request);
            return request->asset();
        }() : Resources::Load("Broken/MissingRef"));
        ASSERT_TRUE(missing);
        // The list keeps its length: the bad entry stays as an empty pointer in its place, so
        // callers must check each item before using it.
        ASSERT_EQ(missing->Items.size(), 2u);
        EXPECT_TRUE(missing->Items[0]);
        EXPECT_FALSE(missing->Items[1]);
        EXPECT_TRUE(missing->Main);
        auto badChild = std::dynamic_pointer_cast<Bundle>(Resources::Load("Broken/BadChild"));
        ASSERT_TRUE(badChild);
        EXPECT_FALSE(badChild->Main);
        const auto errors = log.Lines(LogChannel::Error);
        // One for each bundle, in the order they were loaded. Each names the referenced asset that
        // failed and the bundle that wanted it.
        ASSERT_EQ(errors.size(), 2u);
        for (const char* f : {"referenced asset 'Broken/Nowhere' not found", "(while loading 'Broken/MissingRef')"})
            EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
        for (const char* f : {"Broken/Malformed.json", "malformed JSON", "(while loading 'Broken/BadChild')"})
            EXPECT_NE(errors[1].find(f), std::string::npos) << errors[1];
    }
}

TEST_F(ResourcesTest, FieldProblemsAreWarningsAndTheAssetStillLoads) {
    axe_test::ExpectWarning("Resources");
    auto bundle = Resources::Load<Bundle>("Broken/FieldProblems");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "Broken/FieldProblems");
    // Unlike a broken file, a reference of the wrong type is a problem of the field, so it gives a
    // warning and the bundle still loads.
    EXPECT_EQ(bundle->Main, nullptr);  // names a Leaf, not a Settings
    ASSERT_EQ(bundle->Items.size(), 1u);
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "field 'Main'"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "not a AssetFixtures.Settings"));
    // An unknown key is reported, which catches a misspelled field that would otherwise just keep
    // its default.
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "key 'Titel' names no field"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "differs from the resource name"));
    for (const auto& line : log.Lines(LogChannel::Warning))
        EXPECT_NE(line.find("Broken/FieldProblems.json"), std::string::npos) << line;
}

TEST_F(ResourcesTest, RootCanPointAnywhere) {
    axetest::TempDir dir;
    // The file gives no "name", and that is no obstacle: the asset loads under its file name.
    dir.Write("Settings.json", R"({"type":"AssetFixtures.Settings","Title":"from temp"})");
    Resources::SetRoot(dir.path().string());
    auto settings = Resources::Load<Settings>("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Title, "from temp");
}

TEST_F(ResourcesTest, TooDeepOrTooLargeAssetsLoadAsMissingWithTheReason) {
    axe_test::ExpectError("nested deeper than 256 levels");
    axe_test::ExpectError("above the cap of");
    axetest::TempDir dir;
    // Balanced, so the text is valid JSON and only its depth can be the reason for refusal.
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    dir.Write("Levels.json", R"({"type":"AssetFixtures.Settings","Title":)" + deep + "}");
    // Here the depth sits in the asset's own "name" instead of a field, and the refusal has to be
    // the same.
    dir.Write("DeepName.json", R"({"type":"AssetFixtures.Settings","name":)" + deep + "}");
    // The string alone fills the cap, so the frame around it takes the file over the limit.
    dir.Write("Huge.json", R"({"type":"AssetFixtures.Settings","Title":")" +
                               std::string(Resources::kCap.bytes, 'x') + R"("})");
    dir.Write("Holder.json", R"({"type":"AssetFixtures.Bundle","Main":"Levels"})");
    Resources::SetRoot(dir.path().string());
    struct Case {
        const char* name;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        {"Levels", {"Levels.json", "nested deeper than 256 levels"}},
        {"DeepName", {"DeepName.json", "nested deeper than 256 levels"}},
        {"Huge", {"Huge.json", "above the cap of 16777216 bytes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(Resources::Load(c.name), nullptr);
        auto errors = log.Lines(LogChannel::Error);
        // One error naming the file and the limit, with no second complaint about the missing
        // asset.
        ASSERT_EQ(errors.size(), 1u);
        for (const char* f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0] << " / " << f;
    }
    // Referred to, the too-deep asset is an empty reference of an asset that loads.
    log.Clear();
    auto holder = std::dynamic_pointer_cast<Bundle>(Resources::Load("Holder"));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->Main);
    ASSERT_EQ(log.Lines(LogChannel::Error).size(), 1u);
    // The line also names the holder, which tells the maintainer whose reference was left empty.
    EXPECT_NE(log.Lines(LogChannel::Error)[0].find("(while loading 'Holder')"), std::string::npos);
}
