#pragma once
// Data assets: configuration objects stored as JSON files and copied for run-time use.

#include <memory>

#include "platform/core/object.h"
#include "platform/io/json.h"

namespace platform {

/// Root of every data asset. Its name is its resource name ("StartupConfig", "Sounds/Menu").
/// Concrete classes derive through DataAssetOf, which writes the bridge below from VisitFields.
class DataAsset : public Object {
public:
    /// A new copy for run-time use. Fields holding other assets share those assets; they are not copied.
    virtual std::shared_ptr<DataAsset> Clone() const = 0;
    /// The fields as a JSON object in declaration order; referenced assets appear by name.
    virtual JsonValue FieldsToJson() const = 0;
    /// Overwrites the fields present in `fields` (see Json::Overwrite); the loader supplies the context.
    virtual void FieldsFromJson(const JsonValue& fields, const JsonReadContext& context) = 0;
};

/// Writes Clone and the field bridge for a concrete asset class from its VisitFields list:
/// `class StartupConfig : public platform::DataAssetOf<StartupConfig, DataCore> { ... };`
/// `Base` is DataAsset or a class derived from it; Derived must be copyable.
template <class Derived, class Base = DataAsset>
class DataAssetOf : public Base {
    static_assert(std::is_base_of_v<DataAsset, Base>, "DataAssetOf<Derived, Base>: Base must derive from platform::DataAsset");

public:
    using Base::Base;

    std::shared_ptr<DataAsset> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    JsonValue FieldsToJson() const override { return Json::ToJsonValue(static_cast<const Derived&>(*this)); }
    void FieldsFromJson(const JsonValue& fields, const JsonReadContext& context) override {
        Json::Overwrite(fields, static_cast<Derived&>(*this), context);
    }
};

}  // namespace platform
