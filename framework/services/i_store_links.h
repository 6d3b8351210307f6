#pragma once

#include <string>

namespace Quorvel {

/// An application's page in one app store.
class IStoreLinks {
public:
    virtual ~IStoreLinks() = default;
    /// Opens the store app ("market://", "itms-apps://").
    virtual const std::string& Market() const = 0;
    /// The store's web page.
    virtual const std::string& Url() const = 0;
};

}  // namespace Quorvel
