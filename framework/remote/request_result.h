#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::RemoteService {

/// The result code of a server answer.
enum class RequestResult : std::int32_t { Ok = 0, Error = 1 };

class IRequestResult {
public:
    virtual ~IRequestResult() = default;
    virtual RequestResult Code() const = 0;
    virtual const std::string& Error() const = 0;
};

}  // namespace Quorvel::RemoteService
