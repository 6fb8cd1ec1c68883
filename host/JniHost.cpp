/*
 * Passes each host call on to a static Java method of one activity class, whose name is fixed at
 * construction and is the object's only state. The calls keep nothing between them and return the
 * bridge's result unchanged, so an empty optional or false reaches the caller directly.
 */
#include "host/JniHost.h"

#include "mw/jni/JavaBridge.h"

#include <type_traits>
#include <utility>

// Host arguments are handed to Java as they are.
static_assert(std::is_same_v<HostArgument, mw::JavaArgument>);

JniHost::JniHost(std::string activityClass) : _activityClass(std::move(activityClass)) {}

const std::string& JniHost::getActivityClass() const
{
    return _activityClass;
}

bool JniHost::callVoid(const HostMethod& method, const std::vector<HostArgument>& args)
{
    return mw::JavaBridge::callStaticVoidMethod(_activityClass, method.name, method.signature, args);
}

std::optional<bool> JniHost::callBoolean(const HostMethod& method)
{
    return mw::JavaBridge::callStaticBooleanMethod(_activityClass, method.name, method.signature);
}

std::optional<std::string> JniHost::callString(const HostMethod& method)
{
    return mw::JavaBridge::callStaticStringMethod(_activityClass, method.name, method.signature);
}
