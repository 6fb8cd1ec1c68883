/*
 * Checks how AsyncImageLoader names, finds, downloads, decodes and delivers pictures, using the
 * service that AdServiceFixture provides. The load tests hand one shared PictureWaiter to loaders
 * that the test does not keep, run the http work to its end with waitHttp, and then compare
 * callback counts, textures and the texture cache. The scene tag in GlobalConfig is shared state
 * that decides the outcome: if it changes between the request and the delivery, the picture is
 * dropped without a callback. Disk cache tests work on plain files below writableDir and need no
 * download.
 */
#include "promo/AsyncImageLoader.h"

#include "AdServiceFixture.h"

#include "mw/Create.h"
#include "mw/Image.h"
#include "mw/TextureCache.h"

#include "mw/HeadlessImageBackend.h"

#include <atomic>
#include <fstream>
#include <thread>

namespace {

// Counts the loader's callbacks and keeps the textures it was handed.
class PictureWaiter : public mw::Ref {
public:
    static PictureWaiter* create() { return mw::makeObject<PictureWaiter>(); }
    bool init() { return true; }

    void onPreLoad() { ++preLoads; }
    void onFinish(mw::Texture2D* texture) { textures.emplace_back(texture); }
    void onFail() { ++fails; }

    int preLoads = 0;
    int fails = 0;
    // Holding references keeps the textures alive after the callback, so a later comparison of
    // addresses cannot be misled by a freed texture whose memory was used again.
    std::vector<mw::RefPtr<mw::Texture2D>> textures;
};

class AsyncImageLoaderTest : public AdServiceFixture {
protected:
    void SetUp() override
    {
        AdServiceFixture::SetUp();
        // The tag must be in place before a load starts, because a picture is delivered only while
        // the scene that asked for it is current. Tests leave the scene simply by setting another
        // tag.
        GlobalConfig::getInstance()->setSceneTag("MoreAppScene");
        waiter = PictureWaiter::create();
    }

    // Starts a load and returns without waiting for the download. The loader is not stored
    // anywhere here, so it has to keep itself and the waiter alive until the load ends. Without
    // withFail the failure callback is null, which lets a test check that a failing load copes
    // with having none.
    void load(const std::string& url, bool withFail = false)
    {
        AsyncImageLoader::create()->loadImageWithUrl(waiter.get(), url, &PictureWaiter::onPreLoad,
                                                     &PictureWaiter::onFinish,
                                                     withFail ? &PictureWaiter::onFail : nullptr);
    }

    // Looks up by the exact key; the tests below expect a picture under its full url and not under
    // its file name.
    static mw::Texture2D* cachedTexture(const std::string& key)
    {
        return mw::Director::getInstance()->getTextureCache()->getTextureForKey(key);
    }

    // The test's own reference. The lifetime test at the end relies on it being the only one
    // besides the loader's.
    mw::RefPtr<PictureWaiter> waiter;
};

// One url, the name expected from it, and whether that name may be used in the disk cache. An
// unusable name is still returned as it stands; refusing it is a separate step.
struct FileNameCase {
    const char* url;
    const char* fileName;
    bool usable;
};

class FileNameRuleTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameRuleTest, TakesThePartAfterTheLastSeparatorAndRefusesUnsafeNames)
{
    const FileNameCase& c = GetParam();
    const std::string name = AsyncImageLoader::fileNameOfUrl(c.url);
    // The left side is a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(name, c.fileName);
    EXPECT_EQ(AsyncImageLoader::isUsableCacheFileName(name), c.usable);
}

// Slash and backslash both separate, and the last of either kind wins: "a\b/c.png" and "a/b\c.png"
// both give "c.png". A url without a separator is a name as a whole. Refused are the empty name,
// the two dot names, and names holding a control character such as a newline or 0x7f.
INSTANTIATE_TEST_SUITE_P(
    Urls, FileNameRuleTest,
    ::testing::Values(FileNameCase{"http://lumora.example/pictures/pebble.png", "pebble.png", true},
                      FileNameCase{"http://lumora.example/pictures\\pebble.png", "pebble.png", true},
                      FileNameCase{"http://lumora.example/a\\b/c.png", "c.png", true},
                      FileNameCase{"http://lumora.example/a/b\\c.png", "c.png", true},
                      FileNameCase{"pebble.png", "pebble.png", true},
                      FileNameCase{"http://lumora.example/pictures/..", "..", false},
                      FileNameCase{"http://lumora.example/pictures/.", ".", false},
                      FileNameCase{"http://lumora.example/pictures/", "", false},
                      FileNameCase{"http://lumora.example/pictures\\", "", false},
                      FileNameCase{"http://lumora.example/a\nb.png", "a\nb.png", false},
                      FileNameCase{"http://lumora.example/a\x7f.png", "a\x7f.png", false}));

TEST_F(AsyncImageLoaderTest, DiskCacheFindsOnlyFilesWithUsableNames)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the lookup. The lookup goes by name and presence, which is why text serves as the content of
    // a png.
    std::ofstream(writableDir + "thumb.png") << "picture";
    const mw::RefPtr<AsyncImageLoader> loader(AsyncImageLoader::create());
    EXPECT_EQ(loader->getDataPathWithFileName("thumb.png"), writableDir + "thumb.png");
    EXPECT_EQ(loader->findImageInDiskCache("thumb.png"), writableDir + "thumb.png");
    EXPECT_EQ(loader->findImageInDiskCache("missing.png"), "");
    // Joined to the folder, these names give the folder itself or its parent, which do exist. A
    // mere test for existence would therefore find them, so the name has to be refused first.
    for (const char* unsafe : {"", ".", ".."}) {
        EXPECT_EQ(loader->findImageInDiskCache(unsafe), "") << "name '" << unsafe << "'";
    }
}

TEST_F(AsyncImageLoaderTest, ACacheFolderOfItsOwnIsWhereCachedFilesAreFound)
{
    const std::string cacheDir = writableDir + "cache/";
    GlobalConfig::setCachePath(cacheDir);
    // The path is set statically and read when an instance is made, so the current instance must
    // go before the loader asks for its folder.
    GlobalConfig::destroyInstance(); // the next instance reads it
    std::ofstream(writableDir + "thumb.png") << "picture";
    const mw::RefPtr<AsyncImageLoader> loader(AsyncImageLoader::create());
    // The cache folder does not exist yet at this point, and that has to count as not found.
    EXPECT_EQ(loader->findImageInDiskCache("thumb.png"), "") << "the data folder is not the cache";
    std::filesystem::create_directories(cacheDir);
    std::ofstream(cacheDir + "thumb.png") << "picture";
    EXPECT_EQ(loader->findImageInDiskCache("thumb.png"), cacheDir + "thumb.png");
}

TEST_F(AsyncImageLoaderTest, NeverSavesUnderAnUnusableName)
{
    const mw::RefPtr<AsyncImageLoader> loader(AsyncImageLoader::create());
    mw::RefPtr<mw::Image> empty(mw::Image::create());
    EXPECT_FALSE(loader->saveImageToDiskCache(empty, "http://lumora.example/pictures/.."));
    EXPECT_FALSE(loader->saveImageToDiskCache(empty, "http://lumora.example/pictures/"));
    // This name is usable, so here it is the image without any picture in it that makes the save
    // fail. The check below shows that no empty file is left behind either.
    EXPECT_FALSE(loader->saveImageToDiskCache(empty, "http://lumora.example/pictures/ok.png"));
    EXPECT_TRUE(std::filesystem::is_empty(writableDir));
}

TEST_F(AsyncImageLoaderTest, TwoLoadsOfOneUrlBothDownloadAndFinishWithTheSameTexture)
{
    const std::string url = pictureUrl("pebble-garden/thumb.png");
    load(url);
    // The second load starts before the first has an answer, so there is no cached texture to use
    // and it downloads as well. Whichever finishes later must take the texture already cached for
    // the url instead of making another.
    load(url);
    EXPECT_EQ(waiter->preLoads, 2);
    waitHttp();

    EXPECT_EQ(service->requestCount("/pictures/pebble-garden/thumb.png"), 2);
    ASSERT_EQ(waiter->textures.size(), 2u);
    EXPECT_EQ(waiter->textures[0].get(), waiter->textures[1].get());
    EXPECT_EQ(waiter->textures[0]->getPixelsWide(), 128);
    EXPECT_EQ(cachedTexture(url), waiter->textures[0].get());
}

TEST_F(AsyncImageLoaderTest, PicturesSharingAFileNameKeepTextureOfTheirOwn)
{
    const std::string first = pictureUrl("pebble-garden/thumb.png");
    const std::string second = pictureUrl("coral-chess/thumb.png");
    load(first);
    load(second);
    waitHttp();

    ASSERT_EQ(waiter->textures.size(), 2u);
    EXPECT_NE(waiter->textures[0].get(), waiter->textures[1].get());
    EXPECT_NE(cachedTexture(first), cachedTexture(second));
    // A cache keyed by file name would give both apps the same thumbnail, as both urls end in
    // "thumb.png".
    EXPECT_EQ(cachedTexture("thumb.png"), nullptr);
}

TEST_F(AsyncImageLoaderTest, ATextureInCacheWithItsFileOnDiskFinishesAtOnce)
{
    const std::string url = pictureUrl("pebble-garden/thumb.png");
    load(url);
    waitHttp();
    ASSERT_EQ(waiter->textures.size(), 1u);
    // The quick path wants both the cached texture and a file of that name. The content is no
    // picture, so the texture handed over below can only come from memory.
    std::ofstream(writableDir + "thumb.png") << "picture";

    load(url);
    EXPECT_EQ(waiter->textures.size(), 2u) << "finished before returning";
    // The quick path also skips the pre-load callback, so the count stays at the one from the
    // first load.
    EXPECT_EQ(waiter->preLoads, 1);
    EXPECT_FALSE(Services::http().hasPending());
    EXPECT_EQ(waiter->textures[1].get(), waiter->textures[0].get());
}

// The headless backend, noting whether a decode ran on the main thread.
class ThreadNotingBackend : public mw::HeadlessImageBackend {
public:
    using mw::HeadlessImageBackend::decode;
    // Decoding may run on a worker thread, so this records where it runs and leaves the work to
    // the base class. The using declaration above keeps the other overloads of decode visible,
    // which this override would otherwise hide.
    bool decode(const std::uint8_t* bytes, std::size_t size, mw::ImageData& out, const mw::ImageLimits& limits) override
    {
        onMainThread = std::this_thread::get_id() == mainThread;
        return mw::HeadlessImageBackend::decode(bytes, size, out, limits);
    }

    // Taken when the object is built, so the backend must be created on the main thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the decoding thread may write it while the test reads it from the main
    // thread.
    std::atomic<bool> onMainThread{false};
};

// A picture is decoded in the background while frames go on; when the scene
// that asked is left meanwhile, its picture is dropped.
TEST_F(AsyncImageLoaderTest, PicturesAreDecodedOffTheMainThreadForTheSceneThatAsked)
{
    auto owned = std::make_unique<ThreadNotingBackend>();
    // The director takes ownership below; this pointer stays good until another backend is set at
    // the end of the test.
    ThreadNotingBackend* backend = owned.get();
    mw::Director::getInstance()->setImageBackend(std::move(owned));
    const std::string url = pictureUrl("pebble-garden/thumb.png");
    load(url);
    waitHttp();
    EXPECT_EQ(waiter->textures.size(), 1u);
    EXPECT_FALSE(backend->onMainThread);

    load(pictureUrl("coral-chess/thumb.png"), true);
    // Drives the http side alone until the download is over, so that the scene is left between the
    // download and the delivery of the decoded picture.
    while (Services::http().hasPending()) {
        Services::http().waitForCompletions(std::chrono::milliseconds(50));
        Services::http().dispatchCompletions();
    }
    GlobalConfig::getInstance()->setSceneTag("HomeScene");
    waitHttp();
    EXPECT_EQ(waiter->textures.size(), 1u);
    EXPECT_EQ(waiter->fails, 0);
    EXPECT_EQ(cachedTexture(pictureUrl("coral-chess/thumb.png")), nullptr);
    // The director outlives the test, so later tests must not be left with this backend.
    mw::Director::getInstance()->setImageBackend(std::make_unique<mw::HeadlessImageBackend>());
}

TEST_F(AsyncImageLoaderTest, ABodyThatIsNotAPictureFailsAndCachesNothing)
{
    service->setPictureMode(adservice::PictureMode::NotAPicture);
    const std::string url = pictureUrl("pebble-garden/thumb.png");
    load(url, true);
    load(url, false);
    waitHttp();

    EXPECT_EQ(service->requestCount("/pictures/pebble-garden/thumb.png"), 2);
    EXPECT_TRUE(waiter->textures.empty());
    // Two loads fail but only one passed a failure callback; the other must end quietly.
    EXPECT_EQ(waiter->fails, 1);
    EXPECT_EQ(cachedTexture(url), nullptr);
}

// The failure callback is kept for bodies that cannot be decoded. A missing picture or a scheme
// that is not served ends the load after onPreLoad with no further call, even though a failure
// callback was given.
TEST_F(AsyncImageLoaderTest, FailedDownloadsMakeNoCallback)
{
    service->setPictureMode(adservice::PictureMode::Missing);
    load(pictureUrl("pebble-garden/thumb.png"), true);
    load("file:///etc/hostname", true);
    load("ftp://127.0.0.1/thumb.png", true);
    waitHttp();

    EXPECT_EQ(waiter->preLoads, 3);
    EXPECT_TRUE(waiter->textures.empty());
    EXPECT_EQ(waiter->fails, 0);
}

TEST_F(AsyncImageLoaderTest, APictureForASceneThatWasLeftIsDropped)
{
    const std::string url = pictureUrl("pebble-garden/thumb.png");
    load(url, true);
    GlobalConfig::getInstance()->setSceneTag("HomeScene");
    waitHttp();

    // Leaving the scene does not take back the request; only its result is thrown away, and it
    // does not enter the texture cache.
    EXPECT_EQ(service->requestCount("/pictures/pebble-garden/thumb.png"), 1);
    EXPECT_TRUE(waiter->textures.empty());
    EXPECT_EQ(waiter->fails, 0);
    EXPECT_EQ(cachedTexture(url), nullptr);
}

TEST_F(AsyncImageLoaderTest, TheLoaderAndItsTargetOutliveTheFramesUntilTheAnswer)
{
    const PictureWaiter* target = waiter.get();
    load(pictureUrl("pebble-garden/thumb.png"));
    frame(3);
    // One reference is the fixture's waiter and the other the loader's. Were the target not
    // retained, a scene that goes away during a download would leave the callback with a dangling
    // pointer.
    EXPECT_EQ(target->getReferenceCount(), 2u) << "the loader, which nobody else holds, keeps its target";
    waitHttp();
    EXPECT_EQ(waiter->textures.size(), 1u);
    EXPECT_EQ(target->getReferenceCount(), 1u) << "released once the load has ended";
}

} // namespace
