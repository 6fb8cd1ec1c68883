#pragma once

#include <jni.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace mw {

// An argument handed to a static Java method: a boolean (Java "Z") or a text
// (Java "Ljava/lang/String;", given here as UTF-8).
using JavaArgument = std::variant<bool, std::string>;

// The bridge from native code to static methods of Java classes in the Java VM
// that hosts the process. A method is named by its class (either "a/b/C" or
// "a.b.C"), its name and its JNI type signature, e.g. "(Ljava/lang/String;)V".
// Every call either succeeds or reports failure: a missing VM, class or method,
// arguments that do not match the signature, or an exception thrown by the
// Java method all answer false / nullopt, and no Java exception is left pending.
// Texts cross the boundary as standard UTF-8 on this side and UTF-16 on the
// Java side; malformed UTF-8 becomes U+FFFD. Used from the main thread only.
class JavaBridge {
public:
    // The VM to call into; null detaches the bridge (every call then fails).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment (attaching the thread if needed), or null.
    static JNIEnv* getEnv();

    // True when the class exists and has a static method of that name and signature.
    static bool hasStaticMethod(std::string_view className, std::string_view method, std::string_view signature);

    // Calls a static method returning void; false when it could not be called
    // or threw.
    static bool callStaticVoidMethod(std::string_view className, std::string_view method, std::string_view signature,
                                     std::span<const JavaArgument> args = {});

    // Calls a static method returning boolean.
    static std::optional<bool> callStaticBooleanMethod(std::string_view className, std::string_view method,
                                                       std::string_view signature,
                                                       std::span<const JavaArgument> args = {});

    // Calls a static method returning java.lang.String; a null answer reads as "".
    static std::optional<std::string> callStaticStringMethod(std::string_view className, std::string_view method,
                                                             std::string_view signature,
                                                             std::span<const JavaArgument> args = {});

    // A new local reference to a Java string holding the UTF-8 text, or null.
    static jstring newJavaString(JNIEnv* env, std::string_view utf8);
    // The UTF-8 text of a Java string; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring text);

    // The text conversions behind the two above.
    static std::u16string utf8ToUtf16(std::string_view utf8);
    static std::string utf16ToUtf8(std::u16string_view utf16);
};

} // namespace mw
