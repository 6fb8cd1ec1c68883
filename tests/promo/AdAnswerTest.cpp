/*
 * Checks how the answers of an ad service are read: parsed under a nesting limit, tested for the
 * members an app needs, and turned into texts, star counts and shortened titles. The functions of
 * AdAnswer are called directly on literal texts, without a scene or a network. A document filled
 * by parse is what text and elementText read from, and a refused answer leaves it null.
 */
#include "promo/AdAnswer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StarCase {
    const char* text;
    int stars;
};

class StarCountTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarCountTest, ReadsTheDecimalTextWithinZeroToFive)
{
    EXPECT_EQ(AdAnswer::starCount(GetParam().text, 5), GetParam().stars) << "'" << GetParam().text << "'";
}

// A leading blank or sign is accepted, and reading stops at the first character that is no digit,
// so "3 stars" gives 3 and "many" gives 0. The limits hold for numbers too large for an int as
// well: 2147483648 is one past the 32-bit maximum and must give 5, not wrap to a negative number
// and end as 0.
INSTANTIATE_TEST_SUITE_P(Texts, StarCountTest,
                         ::testing::Values(StarCase{"4", 4}, StarCase{"0", 0}, StarCase{"5", 5}, StarCase{"6", 5},
                                           StarCase{"-3", 0}, StarCase{" 3", 3}, StarCase{"+2", 2},
                                           StarCase{"3 stars", 3}, StarCase{"", 0}, StarCase{"many", 0},
                                           StarCase{"2147483648", 5}, StarCase{"99999999999999999999999999999999", 5},
                                           StarCase{"-99999999999999999999999999999999", 0}));

struct CutCase {
    const char* text;
    std::size_t maxCharacters;
    const char* shortened;
};

class ShortenedTest : public ::testing::TestWithParam<CutCase> {};

// Characters, not bytes, are counted ("é" and "…" are two bytes and three).
TEST_P(ShortenedTest, CutsToTheCharactersGivenEndingWithAnEllipsis)
{
    EXPECT_EQ(AdAnswer::shortened(GetParam().text, GetParam().maxCharacters), GetParam().shortened)
        << "'" << GetParam().text << "' to " << GetParam().maxCharacters;
}

// The ellipsis counts towards the limit: "Pebbles" cut to 6 keeps five letters, a limit of 1
// leaves the ellipsis alone, and 0 leaves nothing. A text that just fits stays whole, such as
// "cafés" with five characters in six bytes.
INSTANTIATE_TEST_SUITE_P(Texts, ShortenedTest,
                         ::testing::Values(CutCase{"Pebble", 6, "Pebble"}, CutCase{"Pebble", 7, "Pebble"},
                                           CutCase{"Pebbles", 6, "Pebbl\u2026"}, CutCase{"", 3, ""},
                                           CutCase{"ab", 0, ""}, CutCase{"abc", 1, "\u2026"},
                                           CutCase{"caf\u00e9s", 5, "caf\u00e9s"},
                                           CutCase{"caf\u00e9 au lait", 5, "caf\u00e9\u2026"},
                                           CutCase{"\u00e9\u00e9\u00e9", 2, "\u00e9\u2026"},
                                           CutCase{"\u2026\u2026\u2026", 3, "\u2026\u2026\u2026"}));

bool usable(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    return !document.HasParseError() && AdAnswer::isUsableObject(document, {"thumbnailUrl", "appUrl"});
}

TEST(AdAnswerTest, AnAppIsAnObjectWithoutErrorCodeWhoseMembersAreTexts)
{
    // Members beyond the required ones do no harm, but ErrorCode rules an object out by being
    // there, even when its value is null.
    EXPECT_TRUE(usable(R"({"thumbnailUrl": "http://a/b.png", "appUrl": "https://a/app", "extra": 1})"));
    EXPECT_FALSE(usable(R"({"thumbnailUrl": "http://a/b.png", "appUrl": "https://a/app", "ErrorCode": null})"));
    EXPECT_FALSE(usable(R"({"thumbnailUrl": "http://a/b.png"})"));
    EXPECT_FALSE(usable(R"({"thumbnailUrl": 12, "appUrl": "https://a/app"})"));
    EXPECT_FALSE(usable(R"({"thumbnailUrl": "http://a/b.png", "appUrl": {"url": "https://a/app"}})"));
    EXPECT_FALSE(usable(R"(["http://a/b.png", "https://a/app"])"));
    EXPECT_FALSE(usable(R"("thumbnailUrl")"));
}

TEST(AdAnswerTest, AMemberOfAnotherTypeReadsAsNoText)
{
    rapidjson::Document document;
    document.Parse(R"({"title": 5, "star": "4", "list": ["a"]})");
    EXPECT_EQ(AdAnswer::text(document, "title"), "");
    EXPECT_EQ(AdAnswer::text(document, "list"), "");
    EXPECT_EQ(AdAnswer::text(document, "missing"), "");
    EXPECT_EQ(AdAnswer::text(document, "star"), "4");
    // The list is no object, and RapidJSON asserts on a member lookup in such a value, so text has
    // to check the type first.
    EXPECT_EQ(AdAnswer::text(document["list"], "star"), "");
}

// Wraps the text in as many arrays as asked: a depth of 2 around "1" gives "[[1]]".
std::string nested(int depth, const std::string& inside = "")
{
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(AdAnswerTest, AnswersNestedPastTheLimitAreRefusedWithoutRunningOutOfStack)
{
    rapidjson::Document document;
    EXPECT_TRUE(AdAnswer::parse(document, nested(AdAnswer::kDeepestNesting)));
    EXPECT_FALSE(AdAnswer::parse(document, nested(AdAnswer::kDeepestNesting + 1)));
    // The document held the accepted answer from above, so null here shows that a refusal also
    // clears old content.
    EXPECT_TRUE(document.IsNull());
    // RapidJSON's default parser calls itself for each level, so a million levels must be refused
    // before it descends into them.
    EXPECT_FALSE(AdAnswer::parse(document, nested(1'000'000)));
    EXPECT_FALSE(AdAnswer::parse(document, std::string(1'000'000, '{')));
    EXPECT_FALSE(AdAnswer::parse(document, R"({"title": "cut)"));
    EXPECT_TRUE(document.IsNull());
}

TEST(AdAnswerTest, BracketsInsideTextsDoNotCountAsNesting)
{
    rapidjson::Document document;
    const std::string brackets(1000, '[');
    // The title ends with an escaped quote and an escaped backslash right before its closing
    // quote. Taking either escape wrongly would misplace the end of the text.
    ASSERT_TRUE(AdAnswer::parse(document, R"([{"title": ")" + brackets + R"(\"\\", "star": "4"}])"));
    EXPECT_EQ(AdAnswer::text(document[0], "title"), brackets + "\"\\");
    // Here the text is one escaped backslash and ends at the quote after it. The brackets that
    // follow are real, and the outer array takes them one level past the limit.
    EXPECT_FALSE(AdAnswer::parse(document, R"(["\\", )" + nested(AdAnswer::kDeepestNesting) + "]"));
}

// A member whose number the parser reads as infinity (found by coverage-guided
// fuzzing) once made the whole row vanish: written back, it is null.
TEST(AdAnswerTest, AnElementWithANumberTooLargeStillReadsAgainAsItsRow)
{
    rapidjson::Document answer;
    // 388531e303 is about 3.9e308, above the largest double of about 1.8e308, yet parse has to
    // accept the answer.
    ASSERT_TRUE(AdAnswer::parse(answer, R"([{"":388531e303,"title":"Pebbles","n":[388531e303,2]}])"));
    rapidjson::Document row;
    ASSERT_TRUE(AdAnswer::parse(row, AdAnswer::elementText(answer[0]))) << AdAnswer::elementText(answer[0]);
    EXPECT_EQ(AdAnswer::text(row, "title"), "Pebbles");
    EXPECT_TRUE(row[""].IsNull());
    // The oversized neighbour keeps its place as an element, so the 2 is still found at index 1.
    EXPECT_EQ(row["n"][1].GetInt(), 2);
}

} // namespace
