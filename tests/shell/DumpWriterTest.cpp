/*
 * Checks the JSON text that DumpWriter builds from a sequence of field, value, begin and end
 * calls. One test compares the exact text, one leaves an array open, and one parses the text with
 * RapidJSON to see whether the numbers survive. The outermost object is never opened or closed by
 * the tests; its braces come from the writer.
 */
#include "shell/DumpWriter.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

TEST(DumpWriterTest, WritesOneLineOfNestedJson)
{
    DumpWriter out;
    out.field("frame", 12ul);
    out.field("scene", "ClassicModeScene");
    out.field("paused", false);
    out.pointField("boardNode", mw::Vec2(0.5f, -2));
    out.beginArray("boardBubbles");
    // Without a name the array becomes an element of the enclosing one, hence [[3,true]].
    out.beginArray();
    out.value(3);
    out.value(true);
    out.endArray();
    out.endArray();
    out.nullField("currentBullet");
    out.beginObject("lumoraAds");
    out.field("visible", true);
    out.field("quote", std::string("say \"hi\"\n"));
    out.endObject();
    EXPECT_EQ(out.str(), "{\"frame\":12,\"scene\":\"ClassicModeScene\",\"paused\":false,\"boardNode\":[0.5,-2.0],"
                         "\"boardBubbles\":[[3,true]],\"currentBullet\":null,"
                         "\"lumoraAds\":{\"visible\":true,\"quote\":\"say \\\"hi\\\"\\n\"}}");
}

TEST(DumpWriterTest, ClosesWhatIsStillOpen)
{
    DumpWriter out;
    out.beginArray("list");
    out.value(1);
    // str() supplies both the missing bracket and the closing brace.
    EXPECT_EQ(out.str(), "{\"list\":[1]}");
}

TEST(DumpWriterTest, NumbersReadBackExactly)
{
    const std::vector<float> floats = {0.1f, 1.0f / 3, 25.0f, -0.0f, 1e-30f, 3.4e38f, 123456.789f, 16777217.0f};
    const std::vector<double> doubles = {0.1, 1.0 / 3, 1e300, -2.5e-300, 4503599627370497.0};
    DumpWriter out;
    out.beginArray("floats");
    for (float f : floats) {
        out.value(f);
    }
    out.endArray();
    out.beginArray("doubles");
    for (double d : doubles) {
        out.value(d);
    }
    out.endArray();
    out.field("notANumber", std::numeric_limits<float>::quiet_NaN());

    rapidjson::Document json;
    // RapidJSON's default parsing may be off in the last digits of a double; the full-precision
    // flag keeps that error out of the comparison.
    json.Parse<rapidjson::kParseFullPrecisionFlag>(out.str().c_str());
    ASSERT_FALSE(json.HasParseError()) << out.str();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const rapidjson::Value& v = json["floats"][static_cast<rapidjson::SizeType>(i)];
        // Whole numbers need their decimal point too: 25.0f written as 25 would be parsed as an
        // integer and fail here.
        ASSERT_TRUE(v.IsDouble()) << i;
        const float back = static_cast<float>(v.GetDouble());
        // Compares the bytes because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i] << " in " << out.str();
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        EXPECT_EQ(json["doubles"][static_cast<rapidjson::SizeType>(i)].GetDouble(), doubles[i]) << i;
    }
    // JSON has no notation for NaN, so null is expected in its place.
    EXPECT_TRUE(json["notANumber"].IsNull());
}

} // namespace
