/*
 * Runs the JNI side against a Java virtual machine started inside the test program.
 * AdvertisementWrapper passes its calls to the installed JniHost, which calls the matching method
 * of a Java test class; that class records the calls and gives the answers set beforehand, and
 * hostCalls() takes the record back. The fallback tests name a class without the methods or make
 * the test class throw, and expect default answers with no Java exception left pending.
 */
#include "EmbeddedJvm.h"
#include "mw/jni/JavaBridge.h"
#include "shell/AdvertisementWrapper.h"
#include "host/JniHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using mw::JavaArgument;
using mw::JavaBridge;

// Registered while statics are initialised, so the machine is started before the first test;
// GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new mw::EmbeddedJvm);

constexpr const char* kHost = mw::EmbeddedJvm::kTestHostClass;

// The calls the Java test host recorded since the previous take, one a line.
std::string hostCalls()
{
    // The question mark tells a failed read apart from an empty record.
    return JavaBridge::callStaticStringMethod(kHost, "takeCalls", "()Ljava/lang/String;").value_or("?");
}

void setHostAnswers(bool online, const std::string& params)
{
    JavaBridge::callStaticVoidMethod(kHost, "setOnline", "(Z)V", std::vector<JavaArgument>{online});
    JavaBridge::callStaticVoidMethod(kHost, "setParams", "(Ljava/lang/String;)V", std::vector<JavaArgument>{params});
}

void setHostThrowing(bool throwing)
{
    JavaBridge::callStaticVoidMethod(kHost, "setThrowing", "(Z)V", std::vector<JavaArgument>{throwing});
}

void callEveryOperation()
{
    AdvertisementWrapper::setAdmobBannerVisible(true);
    AdvertisementWrapper::setAdmobBannerVisible(false);
    AdvertisementWrapper::showAdmobFullScreen();
    AdvertisementWrapper::sendTrack("PuzzleModeScene-12");
    AdvertisementWrapper::showRateScreen();
    AdvertisementWrapper::showWebScreen("https://example.com/app?id=7&src=more");
}

class JniHostTest : public ::testing::Test {
protected:
    void install(const std::string& activityClass)
    {
        AdvertisementWrapper::setHost(std::make_unique<JniHost>(activityClass));
    }
    void SetUp() override
    {
        install(kHost);
        setHostAnswers(false, "");
        // The record lives in the Java class and outlasts a test, so calls left by an earlier one
        // are dropped here.
        hostCalls();
    }
    void TearDown() override
    {
        // SetUp does not reset this flag, so left on it would make the next test's host throw too.
        setHostThrowing(false);
        AdvertisementWrapper::setHost(nullptr);
    }
    static bool exceptionPending() { return JavaBridge::getEnv()->ExceptionCheck() == JNI_TRUE; }
};

TEST_F(JniHostTest, EveryOperationReachesItsJavaMethodWithItsArguments)
{
    callEveryOperation();
    EXPECT_EQ(hostCalls(), "setVisibleAdmobBannerJNI(true)\n"
                           "setVisibleAdmobBannerJNI(false)\n"
                           "showAdmobFullScreen()\n"
                           "sendTracker(PuzzleModeScene-12)\n"
                           "voteApp()\n"
                           "showWebview(https://example.com/app?id=7&src=more)");
}

TEST_F(JniHostTest, QueriesAnswerWhatTheHostSays)
{
    // The last character takes four bytes in UTF-8 but six in the modified UTF-8 of JNI's own
    // string functions, so it shows whether the text is converted properly.
    const std::string params = "lang=vi&app=B\xC3\xB3ng \xF0\x9F\x98\x80";
    setHostAnswers(true, params);
    EXPECT_TRUE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), params);
    setHostAnswers(false, "");
    EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), "");
    EXPECT_EQ(hostCalls(), "isNetworkOnline()\ngetParams()\nisNetworkOnline()\ngetParams()");
}

TEST_F(JniHostTest, ScreenNamesAreConvertedToJavaStrings)
{
    AdvertisementWrapper::sendTrack("Cl\xC3\xA1ssic \xF0\x9F\x8E\xAF");
    EXPECT_EQ(hostCalls(), "sendTracker(Cl\xC3\xA1ssic \xF0\x9F\x8E\xAF)");
}

TEST_F(JniHostTest, ActivityClassWithoutTheMethodsFallsBack)
{
    // The first class exists but lacks the methods, the second cannot be found.
    for (const std::string activity : {"java/lang/Object", "org/marblewick/app/NoSuchActivity"}) {
        SCOPED_TRACE(activity);
        install(activity);
        setHostAnswers(true, "unused");
        callEveryOperation();
        // The test class was told to answer true, so false here comes from the fallback.
        EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
        EXPECT_EQ(AdvertisementWrapper::getRequestParams(), " ");
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(hostCalls(), "");
    }
}

TEST_F(JniHostTest, HostThatThrowsFallsBackWithTheExceptionCleared)
{
    setHostAnswers(true, "unused");
    setHostThrowing(true);
    callEveryOperation();
    EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
    // The fallback is one space, unlike the empty string that a host may really answer.
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), " ");
    EXPECT_FALSE(exceptionPending());
}

TEST(JniHost, ActivityClassIsASetting)
{
    EXPECT_EQ(JniHost().getActivityClass(), JniHost::kDefaultActivityClass);
    EXPECT_EQ(JniHost("com.example.Host").getActivityClass(), "com.example.Host");
}

} // namespace
