#include "framework/store/store_failuer_reason.h"

namespace Quorvel::Modules {

std::string StoreFailuerReason::localizedText() const { return text; }

}  // namespace Quorvel::Modules
