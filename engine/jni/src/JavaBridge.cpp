/*
 * Calls static Java methods through JNI and converts text between UTF-8 and UTF-16. The three
 * typed call functions each hand callInLocalFrame one lambda that makes the JNI call and one that
 * reads the answer; it checks the signature, opens a local frame, finds the method, converts the
 * arguments and cleans up. An answer has to be read before the frame is popped, since a returned
 * string is a local reference that dies with it. The VM pointer is the only shared state: without
 * one, getEnv gives null and calls fail, while the text conversions still work.
 */
#include "mw/jni/JavaBridge.h"

#include "mw/Log.h"

#include <vector>

namespace mw {

namespace {

constexpr std::string_view kBooleanDescriptor = "Z";
constexpr std::string_view kStringDescriptor = "Ljava/lang/String;";
constexpr std::string_view kVoidDescriptor = "V";
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Local references made during one call: the class, the argument strings, the answer.
constexpr jint kLocalFrameBase = 8;

JavaVM* javaVM = nullptr;

// Whatever is not a bool counts as a string, so a type added to JavaArgument needs its own case
// here and in toJavaValues.
std::string_view descriptorOf(const JavaArgument& argument)
{
    return std::holds_alternative<bool>(argument) ? kBooleanDescriptor : kStringDescriptor;
}

// True when the signature is exactly "(" + the arguments' descriptors + ")" + the return descriptor.
bool signatureMatches(std::string_view signature, std::span<const JavaArgument> args, std::string_view returnDescriptor)
{
    // For a bool and a string with a void return this builds "(ZLjava/lang/String;)V". JNI does
    // not check the passed values against the signature, so a mismatch has to be caught before the
    // call.
    std::string expected = "(";
    for (const JavaArgument& argument : args) {
        expected += descriptorOf(argument);
    }
    expected += ")";
    expected += returnDescriptor;
    return signature == expected;
}

// FindClass wants "a/b/C", so "a.b.C" is rewritten; a name that already has slashes passes
// unchanged.
std::string slashedClassName(std::string_view className)
{
    std::string slashed(className);
    for (char& c : slashed) {
        if (c == '.') {
            c = '/';
        }
    }
    return slashed;
}

// Clears a pending exception; true when there was one.
bool clearPendingException(JNIEnv* env)
{
    // JNI allows only a few functions while an exception is pending, so it has to be cleared
    // before ordinary calls go on.
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// The class is a local reference, valid only until the surrounding frame is popped, so this must
// not be kept between calls.
struct StaticMethod {
    jclass owner = nullptr;
    jmethodID id = nullptr;
};

std::optional<StaticMethod> findStaticMethod(JNIEnv* env, std::string_view className, std::string_view method,
                                             std::string_view signature)
{
    const std::string slashed = slashedClassName(className);
    jclass owner = env->FindClass(slashed.c_str());
    if (owner == nullptr) {
        // A failed lookup raises a Java exception besides returning null, both here and for the
        // method below.
        clearPendingException(env);
        return std::nullopt;
    }
    // JNI needs terminated strings, which a string_view does not promise, hence the copies.
    const std::string name(method);
    const std::string types(signature);
    jmethodID id = env->GetStaticMethodID(owner, name.c_str(), types.c_str());
    if (id == nullptr) {
        clearPendingException(env);
        return std::nullopt;
    }
    return StaticMethod{owner, id};
}

// Needs an open local frame: the strings made here are freed by popping it, including those made
// before a later one fails.
std::optional<std::vector<jvalue>> toJavaValues(JNIEnv* env, std::span<const JavaArgument> args)
{
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const bool* flag = std::get_if<bool>(&args[i])) {
            // jvalue is a union, so the member written must agree with the descriptor: z for a
            // boolean, l for an object.
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
            continue;
        }
        values[i].l = JavaBridge::newJavaString(env, std::get<std::string>(args[i]));
        if (values[i].l == nullptr) {
            return std::nullopt;
        }
    }
    return values;
}

// Looks the method up and calls it inside a local frame, so that every local
// reference made on the way is freed. `invoke` makes the Java call; `collect`
// reads its answer, only when the call returned without an exception.
template <typename Invoke, typename Collect>
bool callInLocalFrame(std::string_view className, std::string_view method, std::string_view signature,
                      std::span<const JavaArgument> args, std::string_view returnDescriptor, Invoke invoke,
                      Collect collect)
{
    if (!signatureMatches(signature, args, returnDescriptor)) {
        mw::log("JavaBridge: arguments do not match the signature %.*s of %.*s", static_cast<int>(signature.size()),
                signature.data(), static_cast<int>(method.size()), method.data());
        return false;
    }
    JNIEnv* env = JavaBridge::getEnv();
    if (env == nullptr) {
        return false;
    }
    // One slot per argument is added to the base, so two arguments reserve 10. If the push fails
    // there is no frame, and returning here avoids popping one that belongs to the caller.
    if (env->PushLocalFrame(kLocalFrameBase + static_cast<jint>(args.size())) != JNI_OK) {
        clearPendingException(env);
        return false;
    }
    bool called = false;
    if (const std::optional<StaticMethod> target = findStaticMethod(env, className, method, signature)) {
        if (const std::optional<std::vector<jvalue>> values = toJavaValues(env, args)) {
            invoke(env, *target, values->data());
            // What a JNI call returns after a throw is meaningless, so the exception is checked
            // before the answer is read.
            called = !clearPendingException(env);
            if (called) {
                collect(env);
            }
        }
    }
    // collect may have made JNI calls of its own; anything they raised is cleared too, without
    // changing the result.
    clearPendingException(env);
    // Null means that no reference is carried out of the frame; the answers have already been
    // copied into C++ values.
    env->PopLocalFrame(nullptr);
    return called;
}

// Expects a valid code point, since the callers replace surrogates and oversized values first.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // U+1F600 leaves an offset of 0xF600, whose upper ten bits give D83D and lower ten DE00.
    const char32_t offset = codePoint - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

struct DecodedCodePoint {
    char32_t value;
    std::size_t length;
};

// Decodes the UTF-8 sequence at `at`; a malformed one yields U+FFFD and the
// number of bytes it spans (at least one), so that decoding resumes after it.
DecodedCodePoint decodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs this many bytes; anything lower is an overlong form, such as C0
    // 80 for zero, and is refused below.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte or an invalid lead; only this byte is skipped, so a valid character
        // right after it survives.
        return {kReplacementCharacter, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed. E2 82 41 gives one U+FFFD of
            // length 2, and decoding goes on with the 41 as "A".
            return {kReplacementCharacter, i};
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // Surrogate values belong to UTF-16 only, so ED A0 80, which decodes to D800, becomes a single
    // U+FFFD spanning three bytes.
    if (value < smallest || value > 0x10FFFF || surrogate) {
        return {kReplacementCharacter, length};
    }
    return {value, length};
}

} // namespace

void JavaBridge::setJavaVM(JavaVM* vm)
{
    javaVM = vm;
}

JavaVM* JavaBridge::getJavaVM()
{
    return javaVM;
}

JNIEnv* JavaBridge::getEnv()
{
    if (javaVM == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A detached thread is attached on the spot, which fills in env.
    if (state == JNI_EDETACHED && javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    // state keeps its first value, so JNI_EDETACHED here means that attaching succeeded; any other
    // error, such as an unsupported version, gives null.
    return state == JNI_OK || state == JNI_EDETACHED ? env : nullptr;
}

bool JavaBridge::hasStaticMethod(std::string_view className, std::string_view method, std::string_view signature)
{
    JNIEnv* env = getEnv();
    if (env == nullptr || env->PushLocalFrame(kLocalFrameBase) != JNI_OK) {
        return false;
    }
    // Only the yes or no outlives the frame; the class reference goes with the pop.
    const bool found = findStaticMethod(env, className, method, signature).has_value();
    env->PopLocalFrame(nullptr);
    return found;
}

bool JavaBridge::callStaticVoidMethod(std::string_view className, std::string_view method, std::string_view signature,
                                      std::span<const JavaArgument> args)
{
    return callInLocalFrame(
        className, method, signature, args, kVoidDescriptor,
        [](JNIEnv* env, const StaticMethod& target, const jvalue* values) {
            env->CallStaticVoidMethodA(target.owner, target.id, values);
        },
        [](JNIEnv*) {});
}

std::optional<bool> JavaBridge::callStaticBooleanMethod(std::string_view className, std::string_view method,
                                                        std::string_view signature, std::span<const JavaArgument> args)
{
    // Set by the first lambda and copied to result by the second, which runs only on success. A
    // Java false therefore stays distinct from a failed call, which leaves result empty.
    jboolean answer = JNI_FALSE;
    std::optional<bool> result;
    callInLocalFrame(
        className, method, signature, args, kBooleanDescriptor,
        [&answer](JNIEnv* env, const StaticMethod& target, const jvalue* values) {
            answer = env->CallStaticBooleanMethodA(target.owner, target.id, values);
        },
        [&](JNIEnv*) { result = answer == JNI_TRUE; });
    return result;
}

std::optional<std::string> JavaBridge::callStaticStringMethod(std::string_view className, std::string_view method,
                                                              std::string_view signature,
                                                              std::span<const JavaArgument> args)
{
    jobject answer = nullptr;
    std::optional<std::string> result;
    callInLocalFrame(
        className, method, signature, args, kStringDescriptor,
        [&answer](JNIEnv* env, const StaticMethod& target, const jvalue* values) {
            answer = env->CallStaticObjectMethodA(target.owner, target.id, values);
        },
        [&](JNIEnv* env) { result = toUtf8(env, static_cast<jstring>(answer)); });
    return result;
}

jstring JavaBridge::newJavaString(JNIEnv* env, std::string_view utf8)
{
    // NewString is given UTF-16 with a length because NewStringUTF expects Java's modified UTF-8,
    // which encodes zero and characters above U+FFFF differently. A zero inside the text is kept
    // this way.
    const std::u16string utf16 = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (text == nullptr) {
        clearPendingException(env);
    }
    return text;
}

std::string JavaBridge::toUtf8(JNIEnv* env, jstring text)
{
    if (text == nullptr) {
        return {};
    }
    // The length counts UTF-16 units, not characters. The region is copied into this buffer, so
    // there is nothing to release afterwards.
    std::u16string utf16(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

std::u16string JavaBridge::utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: each byte yields at most one unit, and a four-byte sequence yields
    // two.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const DecodedCodePoint decoded = decodeUtf8(utf8, at);
        appendUtf16(out, decoded.value);
        at += decoded.length;
    }
    return out;
}

std::string JavaBridge::utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // Only a starting size, since one unit can grow to three bytes.
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 && utf16[at + 1] <= 0xDFFF) {
            // Reverses appendUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
            // low half is then skipped so that it is not taken for a lone one.
            appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[at + 1]} - 0xDC00));
            ++at;
        } else {
            // UTF-8 cannot carry half a pair, so a lone surrogate, high or low, becomes U+FFFD.
            appendUtf8(out, high || low ? kReplacementCharacter : char32_t{unit});
        }
    }
    return out;
}

} // namespace mw
