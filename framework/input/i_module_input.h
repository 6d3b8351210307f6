#pragma once
// The input service: pointer events with what lies under the pointer.

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/input/data_input_hit.h"

namespace Quorvel::Modules {

using PointEvent = Event<DataInputHit>;

class IModuleInput : public virtual IGameModule {
public:
    virtual PointEvent& OnPointDown() = 0;
    virtual PointEvent& OnPointUp() = 0;
    virtual PointEvent& OnPointMove() = 0;
};

}  // namespace Quorvel::Modules
