#pragma once

#include "shell/HostBridge.h"

#include <string>

// The host activity reached through JNI: each call goes to the static method
// of the activity's Java class in the VM that hosts the process (mw::JavaBridge),
// named by hostMethodName and typed by its JNI signature ("(Z)V" for the
// banner). A method the class lacks, a class the VM cannot find, no VM at all,
// or an exception thrown by the method all count as "the host has no such method".
class JniHost : public HostBridge {
public:
    // The activity class used unless another is given, as JNI names classes.
    static constexpr const char* kDefaultActivityClass = "org/marblewick/app/MarblewickActivity";

    // `activityClass` is "a/b/C" or "a.b.C".
    explicit JniHost(std::string activityClass = kDefaultActivityClass);

    const std::string& getActivityClass() const;

    bool setBannerVisible(bool visible) override;
    bool showFullScreenAd() override;
    std::optional<bool> isNetworkOnline() override;
    bool sendTracker(const std::string& screenName) override;
    bool openRatingPage() override;
    bool showWebPage(const std::string& url) override;
    std::optional<std::string> requestParams() override;

private:
    std::string _activityClass;
};
