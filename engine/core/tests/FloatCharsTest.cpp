// The portable float text functions against the standard library's, which
// this (native) build has: the same characters, end pointers and errors.

#include "mw/BitCast.h"
#include "mw/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Without a precision, std::to_chars gives the shortest text that reads back as the same value. It
// writes no terminating zero, so the string is built from the returned end pointer. The longest
// such text for a double has 24 characters, so 64 leave ample room.
template <typename Number>
std::string standardText(Number value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Same buffer and call shape as standardText(), so a difference in the result comes from the
// conversion itself. The error code is checked here because a failed call could otherwise pass for
// a short text.
template <typename Number>
std::string portableText(Number value)
{
    char text[64];
    const auto result = mw::FloatChars::portableToChars(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text, result.ptr);
}

template <typename Number>
std::vector<Number> edgeValues()
{
    using Limits = std::numeric_limits<Number>;
    // Picked for places where conversions tend to differ: both zeros, the change between fixed and
    // scientific notation, and the limits of the subnormal range. 1e22 is the largest power of ten
    // a double holds exactly, and 1e23 has to be rounded.
    std::vector<Number> values{0,
                               Number(-0.0),
                               1,
                               -1,
                               Number(0.1),
                               Number(0.2),
                               Number(0.3),
                               Number(1.5),
                               100,
                               1e7,
                               Number(1e-5),
                               Number(123456.7),
                               Number(9.999999),
                               Number(1e15),
                               Number(1e16),
                               Number(1e21),
                               Number(1e22),
                               Number(1e23),
                               Number(1e-30),
                               Number(0.001),
                               Number(0.0001),
                               Number(1234567890.0),
                               Number(3.14159265358979),
                               Number(2.0 / 3.0),
                               Number(1.0 / 3.0),
                               Number(420),
                               Number(700),
                               Number(31.5),
                               Limits::max(),
                               Limits::lowest(),
                               Limits::min(),
                               Limits::denorm_min(),
                               Limits::min() / 2,
                               Limits::min() - Limits::denorm_min(),
                               Limits::epsilon(),
                               Limits::infinity(),
                               -Limits::infinity()};
    // Powers of two, whose round-trip intervals are lopsided, over the whole exponent range.
    for (int power = Limits::min_exponent - Limits::digits; power <= Limits::max_exponent; power += 3) {
        // For float the powers run from -149, the smallest subnormal, in steps of three to 127,
        // the largest finite power. For double they run from -1074 to 1023. The step therefore
        // never lands on an infinite value.
        values.push_back(std::ldexp(Number(1), power));
        values.push_back(-std::ldexp(Number(1), power));
    }
    for (int power = Limits::min_exponent10 - 10; power <= Limits::max_exponent10; ++power) {
        // Starts below the normal range: 1e-47 is too small for a float and becomes zero, while
        // 1e-317 is a subnormal double. The result needn't be the nearest value to the power,
        // since both functions are given the same number.
        values.push_back(static_cast<Number>(std::pow(10.0L, power)));
    }
    return values;
}

// A fixed spread of bit patterns over every exponent and mantissa.
template <typename Number, typename Bits>
std::vector<Number> spreadValues(int count)
{
    std::vector<Number> values;
    // Masked to the width of Bits, so the 32-bit run starts from the low half of the constant. The
    // start is fixed, so a failing value turns up again on the next run.
    Bits state = 0x9E3779B97F4A7C15ull & std::numeric_limits<Bits>::max();
    for (int i = 0; i < count; ++i) {
        // Bits is unsigned, so the overflow wraps around as this kind of generator needs; the cast
        // drops what doesn't fit.
        state = static_cast<Bits>(state * static_cast<Bits>(6364136223846793005ull) + 1442695040888963407ull);
        // The low bits of such a generator repeat after short periods, so higher bits are mixed
        // into them before the pattern is read as a number.
        const Number value = mw::bitCast<Number>(static_cast<Bits>(state ^ (state >> 7)));
        // NaNs have a test of their own. Leaving them out means the result can hold fewer than
        // count values.
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    return values;
}

template <typename Number>
void expectSameText(const std::vector<Number>& values)
{
    for (const Number value : values) {
        // Stops at the first mismatch instead of reporting up to 200000 of them. ASSERT leaves
        // this helper alone, so the caller still goes on to its next set of values.
        ASSERT_EQ(portableText(value), standardText(value)) << "bits of " << standardText(value);
    }
}

// Float and double need separate runs because the shortest text depends on the type: 0.1 as a
// float is "0.1", but the same value widened to double needs "0.10000000149011612". Bits must have
// the same size as Number.
TEST(FloatCharsTest, ShortestFloatsMatchTheStandardLibrary)
{
    expectSameText(edgeValues<float>());
    expectSameText(spreadValues<float, std::uint32_t>(200000));
}

TEST(FloatCharsTest, ShortestDoublesMatchTheStandardLibrary)
{
    expectSameText(edgeValues<double>());
    expectSameText(spreadValues<double, std::uint64_t>(200000));
}

TEST(FloatCharsTest, NotANumberAndTooSmallBuffersMatchTheStandardLibrary)
{
    EXPECT_EQ(portableText(std::numeric_limits<double>::quiet_NaN()),
              standardText(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(portableText(-std::numeric_limits<float>::quiet_NaN()),
              standardText(-std::numeric_limits<float>::quiet_NaN()));
    char standard[4];
    char portable[4];
    // "0.125" needs five characters and the buffer has four, so both calls must report an error.
    // The end pointers belong to different arrays, so they are compared as offsets.
    const auto expected = std::to_chars(standard, standard + sizeof standard, 0.125);
    const auto actual = mw::FloatChars::portableToChars(portable, portable + sizeof portable, 0.125);
    EXPECT_EQ(actual.ec, expected.ec);
    EXPECT_EQ(actual.ptr - portable, expected.ptr - standard);
}

class FloatCharsParseTest : public testing::TestWithParam<const char*> {
protected:
    // Reads the parameter with both functions and compares error, end position and value. The
    // expected outcome comes from the standard library, so the list of texts carries no results of
    // its own.
    template <typename Number>
    void expectSameReading()
    {
        const std::string text = GetParam();
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Both start from the same odd value. std::from_chars leaves its target alone when it
        // fails, so a portable version that wrote something on failure would be noticed.
        Number standard = Number(42.5);
        Number portable = Number(42.5);
        const auto expected = std::from_chars(first, last, standard);
        const auto actual = mw::FloatChars::portableFromChars(first, last, portable);
        EXPECT_EQ(actual.ec, expected.ec) << text;
        EXPECT_EQ(actual.ptr - first, expected.ptr - first) << text;
        // NaN has many bit patterns, so it is enough that both results are NaN.
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(portable)) << text;
        } else {
            // Compared by bits because 0 == -0 would hide a lost sign. Widening a float to double
            // is exact, so one comparison serves both types.
            EXPECT_EQ(mw::bitCast<std::uint64_t>(static_cast<double>(portable)),
                      mw::bitCast<std::uint64_t>(static_cast<double>(standard)))
                << text;
        }
    }
};

TEST_P(FloatCharsParseTest, ReadsFloatsAsTheStandardLibrary)
{
    expectSameReading<float>();
}
TEST_P(FloatCharsParseTest, ReadsDoublesAsTheStandardLibrary)
{
    expectSameReading<double>();
}

// Many texts test where reading stops: "1e+x" is read as 1 and ends before the "e", and "0x1p3" as
// 0 before the "x". A leading "+" or space isn't accepted. "3.5e38" is too large for a float but
// not for a double, and "0e999999" is zero despite its huge exponent.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatCharsParseTest,
    testing::Values("0", "-0", "1", "-1.5", "0.1", ".5", "5.", ".", "-", "", "+1", " 1", "1e5", "1E-5", "1e", "1e+",
                    "1e+x", "2.5e-3xyz", "123abc", "0x1p3", "inf", "-INF", "Infinity", "infinit", "nan", "-nan",
                    "nan(123)", "nan(12", "NaN()", "1e400", "-1e400", "1e-400", "1e-310", "4e-324", "1e-45", "1e-46",
                    "3.4028235e38", "3.5e38", "1.17549435e-38", "0.000000000000000000000000000000001", "00012.500",
                    "179769313486231570000000000000000000000000000000000000000000000000000000000000"
                    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                    "00000000000000000000000000000000000",
                    "0e999999", "0.0e-999999", "1.000000000000000000000000000000000001"));

TEST(BitCastTest, MatchesTheStandardBitCast)
{
    for (const float value :
         {0.0f, -0.0f, 1.0f, -2.5f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(mw::bitCast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(value));
        // Compared with ==, which works because the list holds no NaN. The check of the bits above
        // is the one that tells -0.0 from 0.0.
        EXPECT_EQ(mw::bitCast<float>(std::bit_cast<std::uint32_t>(value)), value);
    }
    // Shows at compile time that the function can be used in constant expressions. For 1.0 the
    // sign and fraction are zero and the stored exponent is 1023, or 0x3FF.
    static_assert(mw::bitCast<std::uint64_t>(1.0) == 0x3FF0000000000000ull);
}

} // namespace
