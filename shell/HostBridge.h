#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An argument of a host method: a boolean or a UTF-8 text.
using HostArgument = std::variant<bool, std::string>;

// A static method of the host activity, named as the host's Java class names
// it: its method name and its JNI type signature, e.g. "(Ljava/lang/String;)V".
struct HostMethod {
    std::string_view name;
    std::string_view signature;
};

// The host activity as the game sees it: something that can call its static
// methods by name and signature. Every call answers whether the host had the
// method; a host without it does nothing (false / nullopt), never fails loudly.
// Implemented over JNI (JniHost) and by the desktop stand-in (DesktopHost).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls a method returning nothing; false when the host has no such method.
    virtual bool callVoid(const HostMethod& method, const std::vector<HostArgument>& args) = 0;
    // Calls a method answering a boolean; nullopt when the host has no such method.
    virtual std::optional<bool> callBoolean(const HostMethod& method) = 0;
    // Calls a method answering a text; nullopt when the host has no such method.
    virtual std::optional<std::string> callString(const HostMethod& method) = 0;
    // Scheme, host and port of the ad web service this host reaches; "" when
    // it reaches none (the game is then offline for house ads).
    virtual std::string adServiceUrl() const { return {}; }
    // Whether the host has a rating page to open (an app store has one).
    virtual bool hasRatingPage() const { return true; }
};
