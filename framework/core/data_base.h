#pragma once

#include "platform/io/data_asset.h"

namespace Quorvel {

/// Root of the framework's data assets; the core registers run-time copies of them, never the stored asset.
class DataBase : public platform::DataAsset {};

}  // namespace Quorvel
