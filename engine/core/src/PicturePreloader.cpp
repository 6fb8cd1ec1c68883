#include "mw/PicturePreloader.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Image.h"
#include "mw/ImageBackend.h"
#include "mw/TextureCache.h"

#include <fstream>
#include <iterator>

namespace mw {

namespace {

// Runs on a worker thread: touches nothing shared but the backend's decoder.
ImageData decodeFile(ImageBackend* backend, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageData picture;
    if (!bytes.empty()) {
        backend->decode(bytes.data(), bytes.size(), picture);
    }
    return picture;
}

// A build without threads (WebAssembly without its thread support) decodes
// when the pictures are collected, still after the frames shown meanwhile.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

} // namespace

PicturePreloader::~PicturePreloader()
{
    drop();
}

void PicturePreloader::drop()
{
    for (Pending& pending : _pending) {
        pending.picture.wait();
    }
    _pending.clear();
}

void PicturePreloader::start(const std::vector<std::string>& filenames)
{
    finish();
    ImageBackend* backend = &Director::getInstance()->getImageBackend();
    for (const std::string& name : filenames) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty() || Director::getInstance()->getTextureCache()->getTextureForKey(path) != nullptr) {
            continue;
        }
        _pending.push_back({path, std::async(kDecodeLaunch, decodeFile, backend, path)});
    }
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
