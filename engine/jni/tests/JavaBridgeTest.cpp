/*
 * Runs JavaBridge against a real Java VM, checking text conversion, static calls with their
 * arguments and results, and the ways a call can fail. The VM and the Java host class live for the
 * whole binary, so the fixture discards recorded calls before a test and switches throwing off
 * after it. Tests that call Java then read the host's record through takeCalls() to see what
 * reached it.
 */
#include "EmbeddedJvm.h"
#include "mw/jni/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

using namespace std::string_literals;

// Registered during static initialisation, so the environment is in place before the tests run.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new EmbeddedJvm);

constexpr const char* kHost = EmbeddedJvm::kTestHostClass;

std::string takeCalls()
{
    // A failed call reads as "?", so it cannot pass for the empty record that several tests
    // expect.
    return JavaBridge::callStaticStringMethod(kHost, "takeCalls", "()Ljava/lang/String;").value_or("?");
}

bool exceptionPending()
{
    return JavaBridge::getEnv()->ExceptionCheck() == JNI_TRUE;
}

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { takeCalls(); }
    void TearDown() override
    {
        // Runs even after a failed assertion, so a test that turned throwing on does not spoil the
        // next one.
        JavaBridge::callStaticVoidMethod(kHost, "setThrowing", "(Z)V", std::vector<JavaArgument>{false});
    }
};

struct TextCase {
    std::string utf8;
    std::u16string utf16;
};

TEST(JavaBridgeText, Utf8DecodesToUtf16WithReplacementForMalformedBytes)
{
    // A cut-off or invalid sequence yields one U+FFFD here, not one per byte: E2 82 gives a single
    // replacement, and a following z survives. The s suffix keeps the embedded zero, where a plain
    // literal would end the string at "a".
    const std::vector<TextCase> cases = {
        {"plain", u"plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a\0b"s, u"a\0b"s},
        {"x\xFFy", u"x\uFFFDy"},
        {"\xE2\x82", u"\uFFFD"},
        {"\xE2\x82z", u"\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(JavaBridge::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(JavaBridgeText, Utf16EncodesToUtf8WithReplacementForLoneSurrogates)
{
    EXPECT_EQ(JavaBridge::utf16ToUtf8(u"caf\u00E9 \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // D83D is a high surrogate with nothing after it, and DE00 below is a low one with nothing
    // before it; EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(JavaBridge::utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
    EXPECT_EQ(JavaBridge::utf16ToUtf8(u"\xDE00z"), "\xEF\xBF\xBDz");
}

TEST_F(JavaBridgeTest, TextsReachJavaAsUtf16AndComeBackAsUtf8)
{
    const std::vector<JavaArgument> text{"h\xC3\xA9\xF0\x9F\x98\x80"s};
    EXPECT_EQ(JavaBridge::callStaticStringMethod(kHost, "codeUnits", "(Ljava/lang/String;)Ljava/lang/String;", text),
              "68 e9 d83d de00");

    // JNI's modified UTF-8 encodes both the zero and the four-byte character differently from
    // standard UTF-8, so this text comes back unchanged only if the bridge avoids or converts that
    // form.
    const std::string awkward = "a\0b \xF0\x9F\x98\x80 \xC3\xA9"s;
    EXPECT_EQ(JavaBridge::callStaticStringMethod(kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                                 std::vector<JavaArgument>{awkward}),
              awkward);
}

TEST_F(JavaBridgeTest, NullStringAnswerReadsAsEmptyText)
{
    // Null is a successful answer, distinct from the std::nullopt that reports a failed call.
    EXPECT_EQ(JavaBridge::callStaticStringMethod(kHost, "nullText", "()Ljava/lang/String;"), "");
}

TEST_F(JavaBridgeTest, ArgumentsArePassedInOrder)
{
    const char* signature = "(ZLjava/lang/String;)Z";
    // Changing either argument alone turns the answer to false, which shows that both values
    // arrive. Comparing with false also rejects an empty optional, so a failed call does not pass.
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "both", signature, std::vector<JavaArgument>{true, "yes"s}),
              true);
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "both", signature, std::vector<JavaArgument>{true, "no"s}),
              false);
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "both", signature, std::vector<JavaArgument>{false, "yes"s}),
              false);
}

TEST_F(JavaBridgeTest, OverloadIsChosenBySignature)
{
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(kHost, "sendTracker", "(Ljava/lang/String;)V",
                                                 std::vector<JavaArgument>{"Home"s}));
    EXPECT_EQ(takeCalls(), "sendTracker(Home)");
}

TEST_F(JavaBridgeTest, DottedClassNamesAreAccepted)
{
    EXPECT_TRUE(JavaBridge::hasStaticMethod("org.marblewick.test.TestHost", "voteApp", "()V"));
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("org.marblewick.test.TestHost", "voteApp", "()V"));
    EXPECT_EQ(takeCalls(), "voteApp()");
}

struct MissingCase {
    const char* className;
    const char* method;
    const char* signature;
};

TEST_F(JavaBridgeTest, MissingClassOrMethodFailsAndLeavesNoPendingException)
{
    const std::vector<MissingCase> cases = {
        {"org/marblewick/test/NoSuchHost", "voteApp", "()V"},
        {kHost, "noSuchMethod", "()V"},
        {kHost, "voteApp", "(Z)V"},
        {kHost, "sendTracker", "(I)V"},
        {"java/lang/Object", "voteApp", "()V"},
        {"", "voteApp", "()V"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        EXPECT_FALSE(JavaBridge::hasStaticMethod(c.className, c.method, c.signature));
        // A failed JNI lookup raises a Java exception, and most JNI functions must not be called
        // while one is pending, so a leftover would upset the next case.
        EXPECT_FALSE(exceptionPending());
    }
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("org/marblewick/test/NoSuchHost", "voteApp", "()V"));
    // The argument fits the signature, so only the missing overload can make this fail.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kHost, "voteApp", "(Z)V", std::vector<JavaArgument>{true}));
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "noSuchQuery", "()Z"), std::nullopt);
    EXPECT_EQ(JavaBridge::callStaticStringMethod("java/lang/Object", "getParams", "()Ljava/lang/String;"),
              std::nullopt);
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JavaBridgeTest, ArgumentsThatDoNotMatchTheSignatureAreRefusedBeforeTheCall)
{
    // JNI does not check argument types against the signature itself, so a mismatch that got
    // through would be undefined behaviour.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kHost, "setVisibleAdmobBannerJNI", "(Z)V",
                                                  std::vector<JavaArgument>{"true"s}));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kHost, "setVisibleAdmobBannerJNI", "(Z)V"));
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "getParams", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JavaBridgeTest, ExceptionThrownByJavaIsClearedAndReportedAsFailure)
{
    // Fatal on failure, because the checks below mean nothing unless the host is throwing.
    ASSERT_TRUE(JavaBridge::callStaticVoidMethod(kHost, "setThrowing", "(Z)V", std::vector<JavaArgument>{true}));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kHost, "voteApp", "()V"));
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "isNetworkOnline", "()Z"), std::nullopt);
    EXPECT_EQ(JavaBridge::callStaticStringMethod(kHost, "getParams", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_FALSE(exceptionPending());
}

TEST_F(JavaBridgeTest, WithoutAVirtualMachineEveryCallFails)
{
    JavaVM* vm = JavaBridge::getJavaVM();
    // The checks up to the restore must stay non-fatal: an early return would leave later tests
    // without a VM. exceptionPending() cannot be used here, as it dereferences the null
    // environment.
    JavaBridge::setJavaVM(nullptr);
    EXPECT_EQ(JavaBridge::getEnv(), nullptr);
    EXPECT_FALSE(JavaBridge::hasStaticMethod(kHost, "voteApp", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kHost, "voteApp", "()V"));
    EXPECT_EQ(JavaBridge::callStaticBooleanMethod(kHost, "isNetworkOnline", "()Z"), std::nullopt);
    EXPECT_EQ(JavaBridge::callStaticStringMethod(kHost, "getParams", "()Ljava/lang/String;"), std::nullopt);
    JavaBridge::setJavaVM(vm);
    EXPECT_EQ(takeCalls(), "");
}

} // namespace
} // namespace mw
