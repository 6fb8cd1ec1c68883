#pragma once

#include <gtest/gtest.h>
#include <jni.h>

namespace mw {

// A test environment that starts one Java VM for the whole test binary, with
// the compiled test host classes on its class path, and hands it to
// JavaBridge. A process can start only one VM, so a binary registers one of
// these at most: ::testing::AddGlobalTestEnvironment(new mw::EmbeddedJvm).
class EmbeddedJvm : public ::testing::Environment {
public:
    // The class of the test host, as JavaBridge names classes.
    static constexpr const char* kTestHostClass = "org/marblewick/test/TestHost";

    void SetUp() override;
    void TearDown() override;

private:
    JavaVM* _vm = nullptr;
};

} // namespace mw
