#pragma once
// The MD5 message digest (RFC 1321). A checksum for request signing, not a protection of secrets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel::RemoteService {

class Md5 {
public:
    static std::array<std::uint8_t, 16> Digest(std::string_view bytes);
    /// The digest as 32 lower-case hexadecimal digits.
    static std::string Hex(std::string_view bytes);
};

}  // namespace Quorvel::RemoteService
