/*
 * Names a record after its run-time class.
 */
#include "framework/core/data_session.h"

#include <typeinfo>

namespace Quorvel {

std::string DataSession::GetName() {
    // Computed on first use because typeid(*this) inside the base constructor would name the base,
    // not the derived record.
    if (_saveKeyName.empty()) _saveKeyName = platform::detail::DotName(typeid(*this));
    return _saveKeyName;
}

std::string DataSession::ToString() const { return platform::detail::DotName(typeid(*this)); }

}  // namespace Quorvel
