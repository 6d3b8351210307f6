#pragma once
// The analytics service.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/lifecycle.h"

namespace Quorvel::Modules {

/// Event parameters in the order they were given, values as text.
using AnaliticsParams = std::vector<std::pair<std::string, std::string>>;

class IAnalitics : public virtual IGameModule {
public:
    virtual void Event(const std::string& event) = 0;
    /// `params` may be null.
    virtual void Event(const std::string& event, const AnaliticsParams* params) = 0;
    virtual void ScreenVisit(const std::string& screen) = 0;
    virtual void ScreenVisit(const std::string& screen, const AnaliticsParams* params) = 0;
};

}  // namespace Quorvel::Modules
