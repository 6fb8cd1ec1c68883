// Pictures decoded ahead on worker threads: what decoded is in the texture
// cache once finished, and loading it by name then finds it; what did not
// decode is left to be loaded, and logged, as without preloading.

#include "EngineTestSupport.h"

#include "mw/HeadlessImageBackend.h"
#include "mw/PicturePreloader.h"

#include <memory>

namespace {

using mwtest::TempDir;

class PicturePreloaderTest : public mwtest::EngineTest {};

TEST_F(PicturePreloaderTest, PreloadedPicturesAreCachedWhenFinishedAndTheRestIsLeftAlone)
{
    TempDir folder;
    // A header is enough for a picture to decode here, and the differing sizes tell the textures
    // apart.
    folder.write("a.png", mwtest::pngHeader(12, 7));
    folder.write("b.png", mwtest::pngHeader(3, 40));
    folder.write("broken.png", std::string("not a picture"));
    mw::FileUtils::getInstance()->setSearchPaths({folder.path()});
    std::vector<std::string> logged;
    mw::setLogSink([&logged](std::string_view line) { logged.emplace_back(line); });

    mw::TextureCache* textures = director()->getTextureCache();
    mw::PicturePreloader preloader;
    preloader.start({"a.png", "b.png", "broken.png", "missing.png"});
    EXPECT_TRUE(preloader.isBusy());
    // Whether or not a worker is done by now, textures enter the cache only in finish(), called
    // from the test's own thread.
    EXPECT_EQ(textures->getTextureForKey("a.png"), nullptr) << "nothing is cached before finishing";
    preloader.finish();
    EXPECT_FALSE(preloader.isBusy());

    mw::Texture2D* a = textures->getTextureForKey("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 12);
    EXPECT_EQ(a->getPixelsHigh(), 7);
    // The same pointer shows that no second texture was made.
    EXPECT_EQ(textures->addImage("a.png"), a) << "loading by name finds the preloaded picture";
    ASSERT_NE(textures->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("b.png")->getPixelsHigh(), 40);
    EXPECT_EQ(textures->getTextureForKey("broken.png"), nullptr);

    // Lines logged while preloading are thrown away, so the count below covers only the load by
    // name.
    logged.clear();
    EXPECT_EQ(textures->addImage("broken.png"), nullptr);
    EXPECT_EQ(logged.size(), 1u) << "the broken picture is logged when it is loaded";
    mw::setLogSink(nullptr);
}

TEST_F(PicturePreloaderTest, APreloaderDroppedUnfinishedCachesNothing)
{
    TempDir folder;
    folder.write("a.png", mwtest::pngHeader(5, 5));
    mw::FileUtils::getInstance()->setSearchPaths({folder.path()});
    {
        // Goes out of scope with its work unfinished. The check at the end of the test covers this
        // preloader as well as the one dropped by hand.
        mw::PicturePreloader preloader;
        preloader.start({"a.png"});
    }
    mw::PicturePreloader preloader;
    preloader.start({"a.png"});
    preloader.drop();
    // Finishing after a drop is allowed and has nothing left to hand over.
    preloader.finish();
    EXPECT_EQ(director()->getTextureCache()->getTextureForKey("a.png"), nullptr);
}

// Without threads, one picture is decoded a call (the Director calls it once
// a frame), so no frame decodes them all; what is left is decoded at finish.
TEST_F(PicturePreloaderTest, PutOffDecodingIsDoneOnePictureACallThenTheRestAtFinish)
{
    TempDir folder;
    // The fourth picture is kept for the threaded preloader below, so its name is not in the cache
    // yet.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        folder.write(name, mwtest::pngHeader(4, 4));
    }
    mw::FileUtils::getInstance()->setSearchPaths({folder.path()});
    // Deferred work runs on the thread that asks for its result, which gives the mode without
    // threads on any platform.
    mw::PicturePreloader preloader(std::launch::deferred);
    preloader.start({"a.png", "b.png", "c.png"});
    EXPECT_EQ(preloader.waitingToDecode(), 3u) << "decoded when started";
    EXPECT_TRUE(preloader.decodeNext());
    EXPECT_EQ(preloader.waitingToDecode(), 2u);
    EXPECT_TRUE(preloader.decodeNext());
    EXPECT_EQ(preloader.waitingToDecode(), 1u);
    preloader.finish();
    // finish() decoded the one picture still waiting, so there is no next one.
    EXPECT_FALSE(preloader.decodeNext());
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        EXPECT_NE(director()->getTextureCache()->getTextureForKey(name), nullptr) << name;
    }

    mw::PicturePreloader threaded(std::launch::async);
    threaded.start({"d.png"});
    EXPECT_TRUE(threaded.isBusy());
    // Only put-off decodes are counted as waiting, so the count is 0 even while the preloader is
    // busy.
    EXPECT_EQ(threaded.waitingToDecode(), 0u) << "on a thread, nothing waits to be asked for";
    EXPECT_FALSE(threaded.decodeNext());
    threaded.drop();
}

// The Director's preloader never outlives the backend its threads decode with.
TEST_F(PicturePreloaderTest, ChangingTheImageBackendOrResettingDropsWhatIsPending)
{
    TempDir folder;
    folder.write("a.png", mwtest::pngHeader(5, 5));
    mw::FileUtils::getInstance()->setSearchPaths({folder.path()});
    // The pointer is used across the change of backend and the reset, so the director has to keep
    // the same preloader through both.
    mw::PicturePreloader* preloader = director()->getPicturePreloader();
    preloader->start({"a.png"});
    director()->setImageBackend(std::make_unique<mw::HeadlessImageBackend>());
    EXPECT_FALSE(preloader->isBusy());
    // Started again, so that the reset has something pending to drop.
    preloader->start({"a.png"});
    director()->reset();
    EXPECT_FALSE(preloader->isBusy());
    // Neither of the two dropped starts may put its picture into the cache now.
    preloader->finish();
    EXPECT_EQ(director()->getTextureCache()->getTextureForKey("a.png"), nullptr);
}

} // namespace
