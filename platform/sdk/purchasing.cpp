/*
 * Keeps one purchase SDK for the whole process, falling back to the sandbox store, and chooses
 * which store's product id applies on the running platform.
 */
#include "platform/sdk/purchasing.h"

#include "platform/app/application.h"
#include "platform/sdk/sandbox_purchasing.h"

namespace platform::sdk {
namespace {

std::shared_ptr<IPurchasingSdk>& Installed() {
    static std::shared_ptr<IPurchasingSdk> sdk;
    return sdk;
}

}  // namespace

IPurchasingSdk& Purchasing::Sdk() {
    auto& sdk = Installed();
    // Also reached after Install(nullptr), in which case the next request makes a new sandbox.
    if (!sdk) sdk = std::make_shared<SandboxPurchasing>();
    return *sdk;
}

void Purchasing::Install(std::shared_ptr<IPurchasingSdk> sdk) { Installed() = std::move(sdk); }

std::string Purchasing::CurrentStoreName() {
    switch (Application::platform()) {
        case RuntimePlatform::Android: return "GooglePlay";
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXPlayer: return "AppleAppStore";
        default: return "Sandbox";
    }
}

const std::string& Purchasing::StoreId(const ProductDefinition& definition) {
    auto it = definition.storeSpecificIds.find(CurrentStoreName());
    // An empty store id counts as absent; the returned reference points into definition and must
    // not outlive it.
    return it != definition.storeSpecificIds.end() && !it->second.empty() ? it->second : definition.id;
}

}  // namespace platform::sdk
