#pragma once

#include "framework/core/data_base.h"
#include "framework/core/lifecycle.h"

namespace Quorvel {

/// Base of every framework data asset. Global: registered copies survive scene ends.
class DataCore : public DataBase, public virtual IGlobal {};

}  // namespace Quorvel
