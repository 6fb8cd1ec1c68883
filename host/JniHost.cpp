#include "host/JniHost.h"

#include "mw/jni/JavaBridge.h"

#include <type_traits>
#include <utility>

// Host arguments are handed to Java as they are.
static_assert(std::is_same_v<HostArgument, mw::JavaArgument>);

JniHost::JniHost(std::string activityClass) : activityClass_(std::move(activityClass)) {}

const std::string& JniHost::getActivityClass() const {
    return activityClass_;
}

bool JniHost::callVoid(const HostMethod& method, const std::vector<HostArgument>& args) {
    return mw::JavaBridge::callStaticVoidMethod(activityClass_, method.name, method.signature, args);
}

std::optional<bool> JniHost::callBoolean(const HostMethod& method) {
    return mw::JavaBridge::callStaticBooleanMethod(activityClass_, method.name, method.signature);
}

std::optional<std::string> JniHost::callString(const HostMethod& method) {
    return mw::JavaBridge::callStaticStringMethod(activityClass_, method.name, method.signature);
}
