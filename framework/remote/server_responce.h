/*
 * Holds one decoded server envelope and lists its JSON keys for a visitor, while code and error
 * stay readable without knowing T.
 */
#pragma once

#include <string>

#include "framework/remote/request_result.h"

namespace Quorvel::RemoteService {

/// The server's answer: `{"error": "...", "code": 0 | 1, "data": <T>}`.
template <class T>
struct ServerResponce : IRequestResult {
    std::string error;
    RequestResult code = RequestResult::Ok;
    // Value-initialised, so an answer without data still leaves a defined value here.
    T data{};

    RequestResult Code() const override { return code; }
    const std::string& Error() const override { return error; }

    template <class V>
    void VisitFields(V& v) {
        v("error", error);
        v("code", code);
        v("data", data);
    }
};

}  // namespace Quorvel::RemoteService
