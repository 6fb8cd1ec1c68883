/*
 * Forwards the host calls to static Java methods of one activity class. Each override picks a
 * HostCall, from which hostMethodName gives the method's name and signatureOf its JNI type, and
 * passes both to mw::JavaBridge. Calls without a result share callVoid; the two that return a
 * value call the bridge directly.
 */
#include "host/JniHost.h"

#include "mw/jni/JavaBridge.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

// The JNI type signature of each call's Java method.
constexpr std::string_view signatureOf(HostCall call)
{
    // The letters in brackets are the parameters and the one after them is the result: Z is a
    // boolean, V is void. A signature has to match the Java method exactly, or JNI does not find
    // it.
    switch (call) {
    case HostCall::SetBannerVisible:
        return "(Z)V";
    case HostCall::IsNetworkOnline:
        return "()Z";
    case HostCall::SendTracker:
    case HostCall::ShowWebPage:
        return "(Ljava/lang/String;)V";
    case HostCall::GetRequestParams:
        return "()Ljava/lang/String;";
    case HostCall::ShowFullScreenAd:
    case HostCall::OpenRatingPage:
        return "()V";
    }
    return "";
}

bool callVoid(const std::string& activityClass, HostCall call, const std::vector<mw::JavaArgument>& args = {})
{
    // The result tells whether the Java method could be called, as such a method returns nothing
    // of its own.
    return mw::JavaBridge::callStaticVoidMethod(activityClass, hostMethodName(call), signatureOf(call), args);
}

} // namespace

JniHost::JniHost(std::string activityClass) : _activityClass(std::move(activityClass)) {}

const std::string& JniHost::getActivityClass() const
{
    return _activityClass;
}

bool JniHost::setBannerVisible(bool visible)
{
    return callVoid(_activityClass, HostCall::SetBannerVisible, {visible});
}

bool JniHost::showFullScreenAd()
{
    return callVoid(_activityClass, HostCall::ShowFullScreenAd);
}

std::optional<bool> JniHost::isNetworkOnline()
{
    // Named once, so that the method name and the signature below cannot come from two different
    // calls.
    constexpr HostCall call = HostCall::IsNetworkOnline;
    return mw::JavaBridge::callStaticBooleanMethod(_activityClass, hostMethodName(call), signatureOf(call));
}

bool JniHost::sendTracker(const std::string& screenName)
{
    return callVoid(_activityClass, HostCall::SendTracker, {screenName});
}

bool JniHost::openRatingPage()
{
    return callVoid(_activityClass, HostCall::OpenRatingPage);
}

bool JniHost::showWebPage(const std::string& url)
{
    return callVoid(_activityClass, HostCall::ShowWebPage, {url});
}

std::optional<std::string> JniHost::requestParams()
{
    constexpr HostCall call = HostCall::GetRequestParams;
    return mw::JavaBridge::callStaticStringMethod(_activityClass, hostMethodName(call), signatureOf(call));
}
