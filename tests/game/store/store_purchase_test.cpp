// Purchases through the real store module and the game's fulfilment, with a store the test
// answers by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "framework/ui/i_game_ui.h"
#include "game/round/game.h"
#include "game/screens/window_error.h"
#include "game/session/session.h"
#include "game/store/fulfilled_purchases.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/sdk/scripted_purchasing.h"
#include "tests/game/support/round_fixture.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using platform::sdk::PurchaseFailureReason;
using Quorvel::Modules::StoreFailuerReason;
using Quorvel::Modules::StoreProduct;

// Short names as the game's catalogue uses them; SetUp puts the application's prefix in front to
// form the identifiers the store knows.
const char* const kProducts[] = {"annihilation", "barricades", "no_ads", "no_ads_and_pack", "starter_pack", "mega_pack"};

class StorePurchaseTest : public axe_test::RoundTest {
protected:
    // The scene must not start inside the base SetUp, because the scripted store is installed only
    // after it; each test starts the game itself.
    StorePurchaseTest() { startInSetUp = false; }

    void SetUp() override {
        RoundTest::SetUp();
        sdk = std::make_shared<platform::sdk::ScriptedPurchasing>();
        for (const char* name : kProducts)
            sdk->Offer(std::string("com.quorvel.axedefence.") + name, {name, "", "USD", 1.99, "$1.99"});
        // Installed before any scene starts, so the store module finds this one when it
        // initialises. Products have to be on offer by then too.
        platform::sdk::Purchasing::Install(sdk);
    }
    void TearDown() override {
        // The installed store is global to the process, so it is taken out again before the base
        // class tears down the host.
        platform::sdk::Purchasing::Install(nullptr);
        RoundTest::TearDown();
    }

    // Starts the game and lets the store answer its initialisation.
    void StartInitialized() {
        // Starting the scene is enough to make the game ask the store to initialise; the answer is
        // then given by hand and handled on the next frame. The listeners are added after that, so
        // they record purchases and not the start-up.
        StartGameScene();
        ASSERT_TRUE(sdk->initializeCalled());
        sdk->SucceedInitialization();
        Step();
        store = Game::Store();
        ASSERT_TRUE(store && store->Initialized());
        store->OnPurchaseBegin().Add([this](std::shared_ptr<StoreProduct>) { ++begun; });
        store->OnPurchaseFailed().Add([this](std::shared_ptr<StoreProduct> p, const StoreFailuerReason& r) {
            failures.push_back(r);
            // A failure may come without a product; an empty name is then stored, which keeps this
            // list in step with failures.
            failedProducts.push_back(p ? p->name : "");
        });
    }

    std::shared_ptr<platform::sdk::ScriptedPurchasing> sdk;
    std::shared_ptr<Quorvel::Modules::IGameStore> store;
    int begun = 0;
    std::vector<StoreFailuerReason> failures;
    std::vector<std::string> failedProducts;
};

// All products are bought in one session, one after the other, so each case compares the stocks
// with those read just before it. The four products that leave ads on come first, because the
// no-ads state carries over into the cases after them.
TEST_F(StorePurchaseTest, EachProductGrantsItsGoods) {
    struct Case {
        const char* product;
        int barricades, annihilations;
        bool noAds;
    };
    // The values of the shipped catalogue; no-ads, once bought, stays.
    const Case cases[] = {
        {"barricades", 5, 0, false},     {"annihilation", 0, 5, false}, {"starter_pack", 5, 5, false},
        {"mega_pack", 20, 20, false},    {"no_ads", 0, 0, true},        {"no_ads_and_pack", 10, 10, true},
    };
    StartInitialized();
    auto session = Game::Session();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const int barricades = session->AmountBarricade(), annihilations = session->AmountAnnigilation();
        const int begunBefore = begun;
        store->Purchase(c.product);
        Step();
        EXPECT_EQ(begun, begunBefore + 1);
        EXPECT_TRUE(Game::UI()->IsBlocked());  // while the store's dialog runs
        sdk->CompletePurchase();
        Step();
        EXPECT_FALSE(Game::UI()->IsBlocked());
        EXPECT_EQ(session->AmountBarricade() - barricades, c.barricades);
        EXPECT_EQ(session->AmountAnnigilation() - annihilations, c.annihilations);
        EXPECT_EQ(Game::Options()->Purchased(), c.noAds);
    }
}

// The purchase is granted on a frame and not inside the store's callback, so right after
// CompletePurchase it still counts as unconfirmed. The stock goes from 3 to 8 once and must stay
// at 8 when the same purchase is delivered again.
TEST_F(StorePurchaseTest, APurchaseDeliveredTwiceIsGrantedOnceAndConfirmedAfterTheSave) {
    StartInitialized();
    store->Purchase("barricades");
    sdk->CompletePurchase();
    EXPECT_EQ(sdk->unconfirmed().size(), 1u);  // not confirmed before the game has it
    Step();
    EXPECT_EQ(Game::Session()->AmountBarricade(), 8);
    sdk->DeliverAgain();
    Step();
    Step();
    EXPECT_EQ(Game::Session()->AmountBarricade(), 8);
    EXPECT_TRUE(sdk->unconfirmed().empty());
    EXPECT_TRUE(log->Contains(platform::LogChannel::Info, "Purchase already granted: barricades"));
}

TEST_F(StorePurchaseTest, AnyNumberOfUnconfirmedPurchasesIsGrantedExactlyOnce) {
    constexpr int kPurchases = 65;  // more than any fixed window of remembered transactions holds
    StartInitialized();
    const int before = Game::Session()->AmountBarricade();
    // With confirmations refused every purchase stays open at the store, so the game has to
    // remember all of them to recognise them later.
    sdk->refuseConfirmations = true;
    // No frame is stepped inside the loop, so all the completed purchases are waiting together
    // when the two frames below run.
    for (int i = 0; i < kPurchases; ++i) {
        store->Purchase("barricades");
        sdk->CompletePurchase();
    }
    StepFrames(2);
    // 65 packs of 5 add 325 barricades, whatever the starting stock.
    const int granted = before + 5 * kPurchases;
    EXPECT_EQ(Game::Session()->AmountBarricade(), granted);
    ASSERT_EQ(sdk->unconfirmed().size(), static_cast<std::size_t>(kPurchases));

    sdk->DeliverUnconfirmedAgain();  // the next start, as far as the store is concerned
    StepFrames(2);
    EXPECT_EQ(Game::Session()->AmountBarricade(), granted);
    // Counted before the third delivery below, so the number covers exactly one repeat of each
    // purchase.
    EXPECT_EQ(log->Count(platform::LogChannel::Info, "Purchase already granted: barricades"), kPurchases);

    // Once the store has recorded them, the game keeps only a few recent ones.
    sdk->refuseConfirmations = false;
    // This time the store accepts the confirmations. Every transaction leaves the list of open
    // ones, and the list of confirmed ones is cut to its fixed size instead of holding all 65.
    sdk->DeliverUnconfirmedAgain();
    StepFrames(2);
    EXPECT_TRUE(sdk->unconfirmed().empty());
    EXPECT_EQ(Game::Session()->AmountBarricade(), granted);
    auto fulfilled = Game::Get<FulfilledPurchases>();
    EXPECT_TRUE(fulfilled->Transactions.empty());
    EXPECT_EQ(fulfilled->Confirmed.size(), FulfilledPurchases::kRecentConfirmed);
}

// Provokes four failures in a fixed order, from a store that is not ready to a declined payment,
// and follows them through the event, the last error, the log and the window.
TEST_F(StorePurchaseTest, FailuresUnblockAndReportTheirReason) {
    // StartInitialized is not used because the first failure needs a store that has not answered
    // yet.
    StartGameScene();
    store = Game::Store();
    std::vector<std::string> keys;
    store->OnPurchaseFailed().Add([&](std::shared_ptr<StoreProduct>, const StoreFailuerReason& r) { keys.push_back(r.key); });
    store->Purchase("no_ads");  // before the store has answered
    Step();
    sdk->SucceedInitialization();
    Step();
    store->Purchase("gold_bars");  // not in the catalogue
    store->Purchase("mega_pack");
    // The same product fails twice for different reasons, so the difference in what is shown comes
    // from the reason alone.
    sdk->FailPurchase(PurchaseFailureReason::UserCancelled);
    store->Purchase("mega_pack");
    sdk->FailPurchase(PurchaseFailureReason::PaymentDeclined);
    Step();
    EXPECT_EQ(keys, (std::vector<std::string>{"NotInitialized", "NoPurchasingProduct", "UserCancelled", "PaymentDeclined"}));
    EXPECT_EQ(store->LastError().key, "PaymentDeclined");
    EXPECT_FALSE(Game::UI()->IsBlocked());
    // A granted mega pack would have added 20, so the starting 3 shows that neither failed attempt
    // gave anything.
    EXPECT_EQ(Game::Session()->AmountAnnigilation(), 3);
    // Every failure is shown but the player's own cancel; the window ends up with the last one.
    std::vector<std::string> shown;
    // The window holds one message at a time, so the sequence is read from the log: four failures
    // leave three lines.
    for (const std::string& line : log->Lines(platform::LogChannel::Info))
        if (line.starts_with("Error window: ")) shown.push_back(line);
    EXPECT_EQ(shown, (std::vector<std::string>{"Error window: IAP Not initialized.",
                                               "Error window: Not purchasing product, either is not found or is not available for purchase.",
                                               "Error window: There was a problem with the payment."}));
    // Gives the window time to finish opening; its state must be Shown before the click on OK.
    StepSeconds(0.5f);
    auto window = Game::UI()->Get<WindowError>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->State(), WindowError::UiState::Shown);
    ASSERT_TRUE(window->_message);
    EXPECT_EQ(window->_message->text, "There was a problem with the payment.");
    // OK closes it.
    platform::Button* ok = window->transform()->Find("Panel")->Find("Ok")->gameObject()->GetComponent<platform::Button>();
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: (100, 200)
    // and (300, 260) would give (200, 230).
    const auto corners = static_cast<platform::RectTransform*>(ok->transform())->worldCorners();
    host->Click(glm::vec2((corners[0] + corners[2]) * 0.5f));
    StepSeconds(0.5f);
    EXPECT_EQ(window->State(), WindowError::UiState::Hidden);
}

// The receipt is set before the store initialises and no purchase is made in the test, so the
// ownership seen afterwards can come only from the receipt. The price is the text SetUp offered
// for the product.
TEST_F(StorePurchaseTest, NoAdsComesBackFromTheStoresReceipt) {
    sdk->SetReceipt("com.quorvel.axedefence.no_ads");
    StartInitialized();
    EXPECT_TRUE(Game::Options()->Purchased());
    EXPECT_TRUE(store->GetProduct("no_ads")->purchased);
    EXPECT_EQ(store->GetProduct("no_ads")->locolizedPrice, "$1.99");
}

}  // namespace
}  // namespace Sources
