/*
 * Gives the engine tests a common fixture, hand-driven frames and small file helpers. The Director
 * and FileUtils are singletons that outlive a test, so EngineTest resets both before and after it.
 * Time passes just through step(), which runs the main loop with a fixed frame length, so tests
 * can count frames exactly. pngHeader() makes image bytes that TempDir can write to disk for
 * loading.
 */
#pragma once

#include "mw/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace mwtest {

constexpr float kFrame = 1.0f / 60;

// Every engine test starts and ends with a fresh Director and no search paths.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A derived fixture that overrides SetUp() has to call this one first, or its own scene
        // would be wiped by the reset.
        mw::Director::getInstance()->reset();
        mw::FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override
    {
        mw::Director::getInstance()->reset();
        mw::FileUtils::getInstance()->setSearchPaths({});
    }

    static mw::Director* director() { return mw::Director::getInstance(); }
    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
    }
    // A scene holding one node, shown at once.
    static mw::Scene* runSceneWith(mw::Node* child)
    {
        mw::Scene* scene = mw::Scene::create();
        // A null child gives an empty running scene.
        if (child) scene->addChild(child);
        director()->runWithScene(scene);
        return scene;
    }
};

// The first 24 bytes of a PNG file of the given size: enough for the headless decoder.
inline std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width and height are written with the high byte first, as PNG stores them: 300 becomes 0, 0,
    // 1, 44.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    return bytes;
}

// A scratch directory removed at the end of the test.
class TempDir {
public:
    TempDir()
    {
        // Null outside a running test, so a TempDir has to be created inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("mw-core-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()) + "-" + std::to_string(++created));
        // Process ids are reused, so a folder left by an earlier run could have the same name.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }

    std::string path() const { return _path.string() + "/"; }
    std::string write(const std::string& name, const std::string& content) const
    {
        std::filesystem::path file = _path / name;
        // The name may contain subfolders, which an ofstream wouldn't create.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is written
        // out before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        // Built from a range rather than a C string, so zero bytes in the data are kept.
        return write(name, std::string(bytes.begin(), bytes.end()));
    }

private:
    static inline int created = 0;
    std::filesystem::path _path;
};

} // namespace mwtest
