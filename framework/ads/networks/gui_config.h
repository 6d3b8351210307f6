#pragma once

#include "platform/core/rect.h"
#include "platform/render/gui.h"

namespace Quorvel::Ads::Networks {

/// Where one immediate-mode control of the test network goes and how its text looks.
struct GuiConfig {
    platform::GuiStyle style;
    platform::Rect rect;
};

}  // namespace Quorvel::Ads::Networks
