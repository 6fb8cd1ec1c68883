#pragma once

#include <cstddef>
#include <cstdint>

namespace mw::testing {

// The CRC-32 of PNG chunks and zip files (reflected polynomial 0xEDB88320),
// for tests that build or damage such files byte by byte.
inline std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

} // namespace mw::testing
