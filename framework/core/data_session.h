#pragma once
// Base of persisted records: JSON text in the preference store under the record's name.

#include <string>
#include <string_view>

#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class DataSession : public platform::Object, public virtual IData {
public:
    /// The storage key: the record class's full name ("Quorvel.DataOptions") unless overridden.
    virtual std::string GetName();

    /// The record's fields as JSON text, in declaration order.
    virtual std::string ToJsonText() const = 0;
    /// Overwrites the fields named in `text`; absent keys keep their values. False, with the
    /// record untouched, when `text` is not a JSON object.
    virtual bool FromJsonText(std::string_view text) = 0;

    std::string ToString() const override;

private:
    std::string _saveKeyName;
};

/// Where records are kept between runs.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// Writes everything set so far to lasting storage.
    virtual void Save() = 0;
};

}  // namespace Quorvel
