#pragma once

#include <type_traits>

namespace mw {

// std::bit_cast where the standard library lacks it (the web compiler's
// libc++): the object representation of from, read as a To.
template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "bitCast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

} // namespace mw
