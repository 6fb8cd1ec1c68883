#pragma once

#include "shell/HostBridge.h"

#include <string>

// The host activity reached through JNI: each call goes to the static method
// of the activity's Java class in the VM that hosts the process (mw::JavaBridge).
// A method the class lacks, a class the VM cannot find, no VM at all, or an
// exception thrown by the method all count as "the host has no such method".
class JniHost : public HostBridge {
public:
    // The activity class used unless another is given, as JNI names classes.
    static constexpr const char* kDefaultActivityClass = "org/marblewick/app/MarblewickActivity";

    // `activityClass` is "a/b/C" or "a.b.C".
    explicit JniHost(std::string activityClass = kDefaultActivityClass);

    const std::string& getActivityClass() const;

    bool callVoid(const HostMethod& method, const std::vector<HostArgument>& args) override;
    std::optional<bool> callBoolean(const HostMethod& method) override;
    std::optional<std::string> callString(const HostMethod& method) override;

private:
    std::string _activityClass;
};
