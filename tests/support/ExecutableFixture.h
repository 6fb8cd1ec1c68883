#pragma once

// A test that runs the built marblewick executable: where it is
// (MW_BINARY_DIR/bin) and a fresh folder of the test's own for its scripts,
// data and output, gone after the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

class ExecutableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* binary = std::getenv("MW_BINARY_DIR");
        ASSERT_NE(binary, nullptr);
        _executable = std::filesystem::path(binary) / "bin" / "marblewick";
        ASSERT_TRUE(std::filesystem::exists(_executable)) << _executable;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() / ("mw_" + std::string(test->test_suite_name()) + "_" +
                                                            std::to_string(getpid()) + "_" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _executable;
    std::filesystem::path _folder;
};

} // namespace testsupport
