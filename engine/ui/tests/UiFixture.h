/*
 * Gives widget tests a running scene, picture files and simulated touches. SetUp makes a folder
 * for the test and starts an empty scene; a derived SetUp must call it first, since picture()
 * writes into that folder and widgets are added to that scene. Touches go in through the director,
 * as world points, and each is followed by one frame, so a test can check the result straight
 * after the call.
 */
#pragma once

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Layer.h"
#include "mw/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A full-screen layer that claims every touch that reaches it, and counts them.
struct TouchCounter : mw::Layer {
    int touches = 0;
    // The count is above zero once raised, so this both counts the touch and claims it. Only the
    // start of a touch counts: a press, drag and release add one.
    bool onTouchBegan(mw::Touch*, mw::Event*) override { return ++touches > 0; }
};

// A running scene to put widgets in, and a picture file of a chosen size (the
// headless image backend reads only the PNG header).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so that tests with different names do not share picture
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("mw_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        scene = mw::Scene::create();
        mw::Director::getInstance()->runWithScene(scene);
        frame();
    }

    void TearDown() override
    {
        mw::Director::getInstance()->reset();
        std::filesystem::remove_all(folder);
    }

    std::string picture(const std::string& name, std::uint32_t width, std::uint32_t height)
    {
        std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        for (std::uint32_t value : {width, height}) {
            // PNG stores its sizes with the highest byte first: a width of 300 is written as 0, 0,
            // 1, 44.
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        const std::string path = (folder / name).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A touch counter under everything else in the scene.
    TouchCounter* addTouchCounterBehind()
    {
        auto* counter = mw::makeObject<TouchCounter>();
        counter->setTouchEnabled(true);
        // The negative order puts the counter below widgets added at 0 or above, so it gets only
        // the touches they leave.
        scene->addChild(counter, -10);
        frame();
        return counter;
    }

    static void frame() { mw::Director::getInstance()->mainLoop(1.0f / 60); }

    static void press(float x, float y)
    {
        mw::Director::getInstance()->dispatchTouchBegan(x, y);
        frame();
    }
    static void drag(float x, float y)
    {
        mw::Director::getInstance()->dispatchTouchMoved(x, y);
        frame();
    }
    static void release(float x, float y)
    {
        mw::Director::getInstance()->dispatchTouchEnded(x, y);
        frame();
    }
    static void tap(float x, float y)
    {
        press(x, y);
        release(x, y);
    }

    std::filesystem::path folder;
    mw::RefPtr<mw::Scene> scene;
};
