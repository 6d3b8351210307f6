#pragma once

#include "framework/input/i_module_input.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Holds point listeners until a real input module arrives; never fires them. Register it
/// before start-up to subscribe early: the input module the start-up asset selects takes the
/// listeners over, and with input switched off they simply never hear anything.
class DummyGameModuleInput : public platform::Object, public Modules::IModuleInput, public IEventsHandler {
public:
    DummyGameModuleInput() : platform::Object("DummyGameModuleInput") {}

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IModuleInput>(); }

    Modules::PointEvent& OnPointDown() override { return _onPointDown; }
    Modules::PointEvent& OnPointUp() override { return _onPointUp; }
    Modules::PointEvent& OnPointMove() override { return _onPointMove; }

    /// Moves every listener of the three events to the same event of `module`.
    void CloneEventsTo(IGameModule& module) override;

private:
    Modules::PointEvent _onPointDown;
    Modules::PointEvent _onPointUp;
    Modules::PointEvent _onPointMove;
};

}  // namespace Quorvel::Dummies
