// Store-page and rating links: referrer parameters, both stores' addresses, the platform's
// choice between them, and opening through the engine's opener.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/services/app_config.h"
#include "framework/services/apple_app_store_links.h"
#include "framework/services/google_play_links.h"
#include "framework/services/rate_link.h"
#include "framework/services/referrer_data.h"
#include "framework/services/store_link.h"
#include "platform/app/application.h"
#include "platform/io/data_asset.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using platform::Application;
using platform::RuntimePlatform;
using Quorvel::ReferrerData;

// Gives AppConfig a concrete asset type, so a test can build one in memory and fill its fields
// directly. VisitFields just forwards, because this type adds no fields of its own.
class LinksConfig : public platform::DataAssetOf<LinksConfig, Quorvel::AppConfig> {
public:
    template <class V>
    void VisitFields(V& v) {
        AppConfig::VisitFields(v);
    }
};

class StoreLinksTest : public axe_test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The hook captures this fixture, so it must not outlive the test. It returns true to
        // report the address as opened, and records it instead of launching anything.
        Application::SetOpenUrlHookForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Application::SetIdentifier("com.quorvel.axedefence");
        auto config = std::make_shared<LinksConfig>();
        // The id ends up in the iPhone rating address, as the identifier set above does in the
        // Google Play ones.
        config->AppleAppId = 1234567890;
        // Term and content are left empty to show that unset fields are skipped, while the space
        // and the ampersand need escaping.
        config->Referrer = {"cross promo", "game", "", "", "winter&sale"};
        core.Add(std::static_pointer_cast<platform::Object>(config));
    }
    void TearDown() override {
        Application::ResetForTests();
        CoreTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(StoreLinksTest, TheReferrerIsOneEscapedQueryValueOfTheFieldsThatAreSet) {
    // The last case shows the order: source, medium, term, content, campaign. The joined text is
    // escaped once as a whole, so "=" becomes %3D, the joining "&" becomes %26 and a space becomes
    // %20, which keeps it one query value.
    const std::pair<ReferrerData, std::string> cases[] = {
        {{"newsletter", "", "", "", ""}, "referrer=utm_source%3Dnewsletter"},
        {{"", "email", "axe", "banner", "spring"}, ""},  // no source: no referrer at all
        {{"a b", "c=d", "", "e&f", "g/h"}, "referrer=utm_source%3Da%20b%26utm_medium%3Dc%3Dd%26utm_content%3De%26f%26utm_campaign%3Dg%2Fh"},
        {{"s", "m", "t", "c", "k"}, "referrer=utm_source%3Ds%26utm_medium%3Dm%26utm_term%3Dt%26utm_content%3Dc%26utm_campaign%3Dk"},
    };
    for (const auto& [referrer, expected] : cases) EXPECT_EQ(referrer.GetReferer(), expected);
}

TEST_F(StoreLinksTest, BothStoresPagesAsStoreAppAndWebAddresses) {
    // An empty referrer must leave no dangling "&referrer=" behind the id.
    const Quorvel::GooglePlayLinks plain("com.example.game", {});
    EXPECT_EQ(plain.Market(), "market://details?id=com.example.game");
    EXPECT_EQ(plain.Url(), "https://play.google.com/store/apps/details?id=com.example.game");
    const Quorvel::GooglePlayLinks referred("com.example.game", {"promo", "", "", "", ""});
    EXPECT_EQ(referred.Market(), "market://details?id=com.example.game&referrer=utm_source%3Dpromo");
    const Quorvel::AppleAppStoreLinks apple(987654321);
    EXPECT_EQ(apple.Market(), "itms-apps://apps.apple.com/app/id987654321");
    EXPECT_EQ(apple.Url(), "https://apps.apple.com/app/id987654321");
    for (const std::string& url : {plain.Market(), plain.Url(), referred.Market(), apple.Market(), apple.Url()})
        EXPECT_TRUE(Application::IsOpenableUrl(url)) << url;
}

TEST_F(StoreLinksTest, TheRatingLinkIsTheRunningApplicationsPageForThePlatformAndOpens) {
    // The config's referrer is set here too, yet none of these addresses carries it. A desktop
    // player gets the Google Play web page.
    const std::pair<RuntimePlatform, std::string> cases[] = {
        {RuntimePlatform::Android, "market://details?id=com.quorvel.axedefence"},
        {RuntimePlatform::IPhonePlayer, "itms-apps://apps.apple.com/app/id1234567890"},
        {RuntimePlatform::LinuxPlayer, "https://play.google.com/store/apps/details?id=com.quorvel.axedefence"},
    };
    for (const auto& [running, expected] : cases) {
        Application::SetPlatform(running);
        // Built after the platform is set and anew in each pass, so no address from the previous
        // platform can carry over.
        const Quorvel::RateLink link;
        EXPECT_EQ(link.Url(), expected);
        opened.clear();
        link.Open();
        EXPECT_EQ(opened, std::vector<std::string>{expected});
    }
    // Created on request through the locator.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    // Nothing in this test adds a RateLink to the core, so Get has to create one. cases[2] is the
    // Linux row, matching the platform just set.
    auto requested = Quorvel::Game::Get<Quorvel::RateLink>();
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->Url(), cases[2].second);
}

TEST_F(StoreLinksTest, AStoreLinkCarriesTheApplicationsReferrerAndIsBuiltOnFirstRead) {
    Quorvel::StoreLink link;
    link.Bundle = "com.quorvel.other";
    link.AppleId = 42;
    // The bundle is the link's own, not the running application's, while the referrer comes from
    // the config: term and content are empty, so campaign follows medium directly.
    const std::string android = "market://details?id=com.quorvel.other&referrer=utm_source%3Dcross%20promo%26utm_medium%3Dgame"
                                "%26utm_campaign%3Dwinter%26sale";
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(link.Url(), android);
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(link.Url(), android) << "kept once built, whatever the platform says later";
    // Init builds the address again for the current platform. The Apple form has the id alone,
    // without the referrer, and Open then uses the rebuilt address.
    link.Init();
    EXPECT_EQ(link.Url(), "itms-apps://apps.apple.com/app/id42");
    link.Open();
    EXPECT_EQ(opened, std::vector<std::string>{"itms-apps://apps.apple.com/app/id42"});
}

}  // namespace
