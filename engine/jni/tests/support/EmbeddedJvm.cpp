/*
 * Starts the test VM with JNI checking on and lends it to JavaBridge until teardown.
 */
#include "EmbeddedJvm.h"

#include "mw/jni/JavaBridge.h"

#include <string>

namespace mw {

void EmbeddedJvm::SetUp()
{
    std::string classPath = std::string("-Djava.class.path=") + MW_TEST_HOST_CLASSPATH;
    std::string checkJni = "-Xcheck:jni";
    // The options point into the two strings, which must outlive JNI_CreateJavaVM.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {checkJni.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&_vm, reinterpret_cast<void**>(&env), &args);
    ASSERT_EQ(status, JNI_OK) << "the Java VM did not start";
    JavaBridge::setJavaVM(_vm);
}

void EmbeddedJvm::TearDown()
{
    // The bridge lets go first, so it never holds a destroyed VM.
    JavaBridge::setJavaVM(nullptr);
    if (_vm != nullptr) {
        _vm->DestroyJavaVM();
        _vm = nullptr;
    }
}

} // namespace mw
