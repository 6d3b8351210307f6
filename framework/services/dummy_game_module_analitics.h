/*
 * Routes calls without parameters to the two-argument overloads with a null list, so each kind of
 * call has one logging path.
 */
#pragma once

#include "framework/services/i_analitics.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// The analytics slot's placeholder: writes every call to the info log.
class DummyGameModuleAnalitics : public platform::Object, public Modules::IAnalitics {
public:
    DummyGameModuleAnalitics() : platform::Object("DummyGameModuleAnalitics") {}

    // Reports the interface rather than this class, so the module stands in for IAnalitics
    // wherever that type is asked for.
    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IAnalitics>(); }

    void Event(const std::string& event) override { Event(event, nullptr); }
    void Event(const std::string& event, const Modules::AnaliticsParams* params) override;
    void ScreenVisit(const std::string& screen) override { ScreenVisit(screen, nullptr); }
    void ScreenVisit(const std::string& screen, const Modules::AnaliticsParams* params) override;
};

}  // namespace Quorvel::Dummies
