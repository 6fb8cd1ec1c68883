// Pictures decoded in the background: the backend runs off the main thread,
// results reach their completions in a later frame on the main thread, one a
// frame, and cancelled decodes never do.

#include "EngineTestSupport.h"

#include "mw/HeadlessImageBackend.h"
#include "mw/ImageDecoder.h"

#include <atomic>
#include <thread>

namespace {

// The headless backend, noting the thread each decode ran on.
class ThreadNotingBackend : public mw::HeadlessImageBackend {
public:
    using mw::HeadlessImageBackend::decode;
    bool decode(const std::uint8_t* bytes, std::size_t size, mw::ImageData& out, const mw::ImageLimits& limits) override
    {
        decodedOnMainThread = std::this_thread::get_id() == mainThread;
        ++decodes;
        return mw::HeadlessImageBackend::decode(bytes, size, out, limits);
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> decodedOnMainThread{true};
    std::atomic<int> decodes{0};
};

class ImageDecoderTest : public mwtest::EngineTest {
protected:
    static std::vector<char> bytesOf(const std::vector<std::uint8_t>& bytes)
    {
        return std::vector<char>(bytes.begin(), bytes.end());
    }

    // Runs frames until the decoder has nothing pending (at most about five seconds).
    static void waitForDecodes(const mw::ImageDecoder& decoder)
    {
        for (int i = 0; i < 5000 && decoder.pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
    }

    std::shared_ptr<ThreadNotingBackend> backend = std::make_shared<ThreadNotingBackend>();
    mw::ImageDecoder decoder{*director()->getScheduler()};
};

TEST_F(ImageDecoderTest, DecodesOffTheMainThreadAndCompletesOnItInOrder)
{
    const mw::ImageLimits limits{100, 100 * 100 * 4};
    std::vector<std::pair<int, int>> results;
    std::vector<bool> onMainThread;
    for (const std::uint32_t width : {10u, 101u, 20u}) {
        decoder.decode(backend, bytesOf(mwtest::pngHeader(width, 5)), limits, [&](mw::ImageData picture) {
            results.emplace_back(picture.width, picture.height);
            onMainThread.push_back(std::this_thread::get_id() == backend->mainThread);
        });
    }
    EXPECT_TRUE(results.empty()) << "completions wait for a frame";
    waitForDecodes(decoder);
    EXPECT_FALSE(backend->decodedOnMainThread);
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{10, 5}, {0, 0}, {20, 5}}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true, true}));
}

// However long the frames take, each hands over one result at most: a frame
// never makes the textures of several pictures.
TEST_F(ImageDecoderTest, AtMostOneResultIsHandedOverAFrame)
{
    int completions = 0;
    for (int i = 0; i < 4; ++i) {
        decoder.decode(backend, bytesOf(mwtest::pngHeader(8, 8)), {}, [&](mw::ImageData) { ++completions; });
    }
    for (int frame = 1; frame <= 4; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        step();
        EXPECT_EQ(completions, frame);
    }
    EXPECT_EQ(decoder.pendingCount(), 0u);
}

TEST_F(ImageDecoderTest, CancelledDecodesAndThoseOfAResetDirectorNeverComplete)
{
    int completions = 0;
    for (int i = 0; i < 20; ++i) {
        decoder.decode(backend, bytesOf(mwtest::pngHeader(8, 8)), {}, [&](mw::ImageData) { ++completions; });
    }
    decoder.cancelAll();
    EXPECT_EQ(decoder.pendingCount(), 0u);
    director()->getImageDecoder().decode(backend, bytesOf(mwtest::pngHeader(8, 8)), {},
                                         [&](mw::ImageData) { ++completions; });
    director()->reset();
    EXPECT_EQ(director()->getImageDecoder().pendingCount(), 0u);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    EXPECT_EQ(completions, 0);

    // Nothing dropped keeps the worker waiting.
    for (mw::ImageDecoder* later : {&decoder, &director()->getImageDecoder()}) {
        later->decode(backend, bytesOf(mwtest::pngHeader(8, 8)), {}, [&](mw::ImageData) { ++completions; });
        waitForDecodes(*later);
    }
    EXPECT_EQ(completions, 2);
}

// The worker stops with the decoder, whatever it still had to do.
TEST_F(ImageDecoderTest, ADecoderDestroyedWithWorkPendingCallsNothing)
{
    int completions = 0;
    {
        mw::ImageDecoder shortLived(*director()->getScheduler());
        for (int i = 0; i < 20; ++i) {
            shortLived.decode(backend, bytesOf(mwtest::pngHeader(8, 8)), {}, [&](mw::ImageData) { ++completions; });
        }
    }
    for (int i = 0; i < 20; ++i) {
        step();
    }
    EXPECT_EQ(completions, 0);
}

} // namespace
