/*
 * Decodes pictures ahead of use and hands them to the texture cache. start() queues one future per
 * picture, finish() collects the results and makes the textures on the calling thread. The launch
 * policy decides whether decoding runs on other threads or is deferred until decodeNext() or
 * finish() asks for it.
 */
#include "mw/PicturePreloader.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Image.h"
#include "mw/ImageBackend.h"
#include "mw/TextureCache.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace mw {

namespace {

// Runs on a worker thread: touches nothing shared but the backend's decoder.
ImageData decodeFile(ImageBackend* backend, const std::string& path)
{
    // An unreadable file yields no bytes and so an empty picture, which finish() skips.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageData picture;
    if (!bytes.empty()) {
        backend->decode(bytes.data(), bytes.size(), picture);
    }
    return picture;
}

// A zero wait reports the state without starting a deferred decode.
bool isPutOff(const std::future<ImageData>& picture)
{
    return picture.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
}

} // namespace

PicturePreloader::PicturePreloader(std::launch decoding) : _decoding(decoding) {}

PicturePreloader::~PicturePreloader()
{
    drop();
}

// Waits so that no decode is still using the backend afterwards. Deferred pictures are decoded
// here too, then discarded.
void PicturePreloader::drop()
{
    for (Pending& pending : _pending) {
        pending.picture.wait();
    }
    _pending.clear();
}

void PicturePreloader::start(const std::vector<std::string>& filenames)
{
    // The previous batch goes into the cache first, so the check below sees it.
    finish();
    ImageBackend* backend = &Director::getInstance()->getImageBackend();
    for (const std::string& name : filenames) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty() || Director::getInstance()->getTextureCache()->getTextureForKey(path) != nullptr) {
            continue;
        }
        _pending.push_back({path, std::async(_decoding, decodeFile, backend, path)});
    }
}

// Runs at most one deferred decode on the calling thread, so the work can be spread over frames;
// false means none is left.
bool PicturePreloader::decodeNext()
{
    for (Pending& pending : _pending) {
        if (isPutOff(pending.picture)) {
            pending.picture.wait();
            return true;
        }
    }
    return false;
}

std::size_t PicturePreloader::waitingToDecode() const
{
    std::size_t count = 0;
    for (const Pending& pending : _pending) {
        count += isPutOff(pending.picture) ? 1 : 0;
    }
    return count;
}

void PicturePreloader::finish()
{
    TextureCache* textures = Director::getInstance()->getTextureCache();
    for (Pending& pending : _pending) {
        ImageData decoded = pending.picture.get();
        if (decoded.isEmpty()) {
            continue;
        }
        Image* image = Image::create();
        image->setData(std::move(decoded));
        textures->addImage(image, pending.path);
        image->setData({}); // its pixels are in the texture now, not kept until the frame ends
    }
    _pending.clear();
}

} // namespace mw
