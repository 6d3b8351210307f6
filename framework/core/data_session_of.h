#pragma once
// The JSON side of a persisted record, written once from the record's VisitFields list.

#include <string>
#include <string_view>

#include "framework/core/data_session.h"
#include "platform/io/json.h"

namespace Quorvel {

/// `class DataLaunches : public DataSessionOf<DataLaunches> { template <class V> void VisitFields(V& v); };`
template <class Derived, class Base = DataSession>
class DataSessionOf : public Base {
public:
    std::string ToJsonText() const override { return platform::Json::ToJson(static_cast<const Derived&>(*this)); }
    bool FromJsonText(std::string_view text) override {
        return platform::Json::FromJsonOverwrite(text, static_cast<Derived&>(*this));
    }
};

}  // namespace Quorvel
