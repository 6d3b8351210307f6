#pragma once

#include "framework/core/handle_base.h"

namespace Quorvel {

/// A host on which plain objects start frame tasks (StartCoroutine).
class HandleCoroutine : public HandleBase<HandleCoroutine> {};

}  // namespace Quorvel
