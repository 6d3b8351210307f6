// The desktop's sandbox store: delayed start, the confirm dialog, receipts kept across runs.

#include "platform/sdk/sandbox_purchasing.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/io/resources.h"
#include "tests/support/log_expectations.h"
#include "tests/support/headless_test.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace platform::sdk {
namespace {

namespace fs = std::filesystem;

// Turns each callback into a short line of text, so a test can compare the whole sequence, order
// included, in one go.
struct RecordingListener : IStoreListener {
    IStoreController* controller = nullptr;
    std::vector<std::string> events;
    // Read at each delivery, so a test can change it between two purchases and affect only the
    // later one.
    ProcessingResult answer = ProcessingResult::Complete;
    // Copies of the products, in the order they were bought, usable after the store that delivered
    // them is gone.
    std::vector<Product> delivered;
    void OnInitialized(IStoreController& c, IExtensionProvider&) override {
        controller = &c;
        events.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason r) override { events.push_back("init failed " + std::to_string(int(r))); }
    ProcessingResult ProcessPurchase(const Product& p) override {
        delivered.push_back(p);
        events.push_back("bought " + p.definition.id);
        return answer;
    }
    // The product may be null, which is written as "-". The reason is written as its enum number.
    void OnPurchaseFailed(const Product* p, PurchaseFailureReason r) override {
        events.push_back("failed " + (p ? p->definition.id : std::string("-")) + " " + std::to_string(int(r)));
    }
};

// Gives each test a catalogue of its own in a temporary directory and a screen of known size. Open
// starts a store on them; the Click methods drive its dialog through the host's mouse.
class SandboxPurchasingTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The button positions further down hold only for this size.
        host->SetScreenSize(1080, 1920);
        // Prices gem and crown but not ghost, which Open also registers, so there is one product
        // the store knows no price for.
        assets.Write("SandboxStore.json", R"({"currency":"EUR","currencySign":"€","products":{
            "gem":{"title":"Gem","description":"One gem","price":0.5},
            "crown":{"title":"Crown","description":"Forever","price":3}}})");
        Resources::SetRoot(assets.path().string());
    }
    void TearDown() override {
        // The resource root is shared by the whole program. Left as it is, it would still point at
        // this test's directory in the next one.
        Resources::ResetForTests();
        HeadlessTest::TearDown();
    }

    // A store as a new run of the program makes it, started and waited for.
    std::unique_ptr<SandboxPurchasing> Open(const std::shared_ptr<RecordingListener>& listener) {
        auto store = std::make_unique<SandboxPurchasing>();
        store->Initialize(listener, {{"gem", ProductType::Consumable, {}},
                                     {"crown", ProductType::NonConsumable, {}},
                                     {"ghost", ProductType::Consumable, {}}});
        // The delay is read from the store itself, so the wait stays long enough if it changes.
        // The extra 0.1 seconds puts the clock clearly past it.
        host->AdvanceSeconds(store->initializeDelay + 0.1f);
        return store;
    }
    // The dialog's Buy and Cancel buttons on a 1080x1920 screen, in input coordinates (y up).
    void ClickBuy() { Press({768, 1920 - 1173}); }
    // 1920 - 1173 = 747 turns a distance from the top into one from the bottom. The buttons share
    // that height and lie 228 to either side of the middle, 540.
    void ClickCancel() { Press({312, 1920 - 1173}); }
    void Press(glm::vec2 at) {
        host->MouseDown(at);
        // A step between press and release keeps them apart: the dialog gets to see the button
        // held before it is let go.
        Step();
        host->MouseUp(at);
        Step();
    }

    axetest::TempDir assets;
};

TEST_F(SandboxPurchasingTest, StartsLatePricesWhatItKnowsAndBuysThroughItsDialog) {
    auto listener = std::make_shared<RecordingListener>();
    auto store = Open(listener);
    ASSERT_EQ(listener->events, (std::vector<std::string>{"initialized"}));
    // The sign comes from the catalogue and 0.5 is filled up to two decimals.
    EXPECT_EQ(store->FindProduct("gem")->metadata.localizedPriceString, "€0.50");
    EXPECT_FALSE(store->FindProduct("ghost")->availableToPurchase);

    store->InitiatePurchase(*store->FindProduct("gem"));
    // Refused at once and not queued, so its failure is recorded before gem's dialog has been
    // answered.
    store->InitiatePurchase(*store->FindProduct("crown"));  // one dialog at a time
    Step();
    ASSERT_NE(store->OpenDialog(), nullptr);
    ClickCancel();
    // Asking for the same product again shows that cancelling frees the store for another
    // purchase.
    store->InitiatePurchase(*store->FindProduct("gem"));
    Step();
    ClickBuy();
    store->InitiatePurchase(*store->FindProduct("ghost"));
    // In order: crown refused while gem's dialog was open (1), gem cancelled (4), gem bought, and
    // ghost refused as unavailable (2) with no step or click after the request.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"initialized", "failed crown 1", "failed gem 4", "bought gem", "failed ghost 2"}));
    EXPECT_FALSE(listener->delivered.at(0).transactionID.empty());
}

TEST_F(SandboxPurchasingTest, ReceiptsAndUnconfirmedPurchasesOutliveTheRun) {
    {
        auto listener = std::make_shared<RecordingListener>();
        auto store = Open(listener);
        store->InitiatePurchase(*store->FindProduct("crown"));
        // Answers the dialog directly, without the mouse or a step.
        store->Answer(true);
        listener->answer = ProcessingResult::Pending;  // the next one is never confirmed
        // Only gem is left pending; crown was delivered while the answer was still Complete.
        store->InitiatePurchase(*store->FindProduct("gem"));
        store->Answer(true);
    }
    // The first store was destroyed with its block, so this one has to take its state from what
    // was saved. A new listener keeps the first run's events out of the comparison.
    auto listener = std::make_shared<RecordingListener>();
    auto store = Open(listener);
    EXPECT_TRUE(store->FindProduct("crown")->hasReceipt);
    // Crown is non-consumable and keeps its receipt. Gem is consumable and shows none, even though
    // its purchase is still waiting to be delivered.
    EXPECT_FALSE(store->FindProduct("gem")->hasReceipt);
    ASSERT_EQ(listener->events, (std::vector<std::string>{"initialized", "bought gem"}));  // delivered again
    const std::string transaction = listener->delivered.at(0).transactionID;
    store->ConfirmPendingPurchase(listener->delivered.at(0));

    // The second store still exists at this point, so the confirmation must already have been
    // saved, not left for its destructor.
    auto third = std::make_shared<RecordingListener>();
    auto again = Open(third);
    EXPECT_EQ(third->events, (std::vector<std::string>{"initialized"}));
    EXPECT_FALSE(transaction.empty());
}

TEST_F(SandboxPurchasingTest, AnUnreadableReceiptsFileIsKeptAsideNotLost) {
    axe_test::ExpectWarning("Json: not valid JSON");
    axetest::TempDir data;
    Application::SetPersistentDataPath(data.path().string());
    // Cut off in the middle of the list, as a write that broke off would leave it.
    data.Write("sandbox-store.json", "{\"receipts\": [\"crown\"");
    auto listener = std::make_shared<RecordingListener>();
    auto store = Open(listener);
    // The copy has to match to the last character, so the receipts in it can still be recovered by
    // hand. The crown named there isn't credited.
    EXPECT_EQ(data.Read("sandbox-store.json.corrupt"), "{\"receipts\": [\"crown\"");
    EXPECT_FALSE(store->FindProduct("crown")->hasReceipt);
    axe_test::ExpectWarning("receipts unreadable (not a record of receipts), kept aside");
}

TEST_F(SandboxPurchasingTest, SomethingElseInTheReceiptsPlaceIsLeftAloneAndNeverWaitedFor) {
    axe_test::ExpectError("receipts cannot be read or kept while it is there");
    axe_test::ExpectError("could not save receipts");
    for (const axetest::SpecialFile& c : axetest::SpecialFiles()) {
        SCOPED_TRACE(c.kind);
        axetest::TempDir data;
        Application::SetPersistentDataPath(data.path().string());
        const fs::path receipts = data / "sandbox-store.json";
        // Without the special file the store would find an empty place and the checks below would
        // prove nothing, so the test stops here.
        ASSERT_TRUE(c.make(receipts));
        // A new capture for each kind, so a reason logged for an earlier one can't satisfy this
        // one's check.
        LogCapture capture;
        auto listener = std::make_shared<RecordingListener>();
        auto store = Open(listener);
        EXPECT_EQ(listener->events, (std::vector<std::string>{"initialized"}));
        store->InitiatePurchase(*store->FindProduct("gem"));
        store->Answer(true);  // bought all the same; only its receipt cannot be kept
        EXPECT_EQ(listener->events.back(), "bought gem");
        EXPECT_TRUE(capture.Contains(LogChannel::Error, c.reason));
        EXPECT_FALSE(fs::exists(data / "sandbox-store.json.corrupt"));
        // symlink_status doesn't follow links, so a link counts as a link whatever it points at. A
        // regular file here would mean that saving had replaced what was there.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(receipts)));
    }
}

TEST_F(SandboxPurchasingTest, ATransactionCountAtItsLimitStaysThere) {
    axetest::TempDir data;
    Application::SetPersistentDataPath(data.path().string());
    // The largest signed 64-bit number: counting one more purchase would overflow.
    data.Write("sandbox-store.json", R"({"receipts":[],"pending":[],"transactions":9223372036854775807})");
    auto listener = std::make_shared<RecordingListener>();
    auto store = Open(listener);
    store->InitiatePurchase(*store->FindProduct("gem"));
    store->Answer(true);
    ASSERT_EQ(listener->delivered.size(), 1u);
    // The transaction ID ends in the count, which stays at the limit, and the purchase still goes
    // through.
    EXPECT_TRUE(listener->delivered[0].transactionID.ends_with("-9223372036854775807"));
    EXPECT_NE(data.Read("sandbox-store.json").find("\"transactions\":9223372036854775807"), std::string::npos);
}

TEST(PurchasingStoreId, TheCurrentStoresOverrideWins) {
    const ProductDefinition d{"gem", ProductType::Consumable, {{"GooglePlay", "gem.android"}, {"AppleAppStore", ""}}};
    struct Case {
        RuntimePlatform platform;
        const char* id;
    };
    // LinuxPlayer has no entry among the overrides, so the product's own id is used.
    for (const Case& c : {Case{RuntimePlatform::Android, "gem.android"}, Case{RuntimePlatform::IPhonePlayer, "gem"},
                          Case{RuntimePlatform::LinuxPlayer, "gem"}}) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Purchasing::StoreId(d), c.id);
    }
    // The platform is set for the whole program and this test has no fixture to restore it. The
    // loop uses EXPECT, which carries on after a failure, so this line is still reached.
    Application::ResetForTests();
}

}  // namespace
}  // namespace platform::sdk
