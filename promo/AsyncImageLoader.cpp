/*
 * Gets one picture from the texture cache or over HTTP and hands it to the object waiting for it.
 * The request is stored in members, then either answered at once or carried through download,
 * background decoding and texture making, with the pending lambda keeping the loader alive at each
 * stage. The scene tag is compared after the download and again after the decoding, because the
 * player may leave the scene during either. The endings go through dropRequest, which lets the
 * target go.
 */
#include "promo/AsyncImageLoader.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Image.h"
#include "mw/Log.h"
#include "mw/TextureCache.h"

#include <algorithm>

AsyncImageLoader* AsyncImageLoader::create()
{
    return mw::makeObject<AsyncImageLoader>();
}

AsyncImageLoader::AsyncImageLoader() : _fileUtils(mw::FileUtils::getInstance()) {}

bool AsyncImageLoader::init()
{
    return true;
}

void AsyncImageLoader::loadImageWithUrl(mw::Ref* target, const std::string& url, Callback preLoad,
                                        TextureCallback finish, Callback fail)
{
    storeRequest(target, url, std::move(preLoad), std::move(finish), std::move(fail));
    const std::string path = findImageInDiskCache(fileNameOfUrl(url));
    mw::Texture2D* cached = mw::Director::getInstance()->getTextureCache()->getTextureForKey(url);
    // Both halves are needed: the file is only tested for existence, never read here, so a file
    // without its texture still leads to a download. On a hit, finish runs before this call
    // returns and preLoad does not run at all.
    if (!path.empty() && cached && !cached->isEmpty()) {
        mw::logInfo("load cached success!");
        if (finishCallback) {
            finishCallback(cached);
        }
        dropRequest();
        return;
    }
    // The parameters were moved from above, so the stored callbacks are passed on; they are copied
    // into the new parameters, which makes storing them a second time harmless.
    loadImage(target, url, preLoadCallback, finishCallback, failCallback);
}

void AsyncImageLoader::loadImage(mw::Ref* target, const std::string& url, Callback preLoad, TextureCallback finish,
                                 Callback fail)
{
    storeRequest(target, url, std::move(preLoad), std::move(finish), std::move(fail));
    mw::logInfo("start download img");
    if (preLoadCallback) {
        preLoadCallback();
    }
    // The completion holds the loader (and through it the target) until it has run.
    mw::RefPtr<AsyncImageLoader> self(this);
    // The tag of the scene that asks travels with the request and is what the answer is compared
    // with later.
    Services::http().get(GlobalConfig::getInstance()->getSceneTag(), url,
                         [self](const mw::HttpResponse& response) { self->onHttpRequestCompleted(response); });
}

void AsyncImageLoader::storeRequest(mw::Ref* target, const std::string& url, Callback preLoad, TextureCallback finish,
                                    Callback fail)
{
    callbackTarget = target;
    _imageUrl = url;
    preLoadCallback = std::move(preLoad);
    finishCallback = std::move(finish);
    failCallback = std::move(fail);
}

void AsyncImageLoader::dropRequest()
{
    // Bound callbacks hold the target as a bare pointer, so they are cleared before the reference
    // that keeps it alive; releasing that reference may destroy the target.
    preLoadCallback = nullptr;
    finishCallback = nullptr;
    failCallback = nullptr;
    callbackTarget = nullptr;
}

void AsyncImageLoader::onHttpRequestCompleted(const mw::HttpResponse& response)
{
    if (!response.succeeded) {
        mw::log("picture download failed: %s", response.errorText.c_str());
    } else if (response.tag != GlobalConfig::getInstance()->getSceneTag()) {
        mw::logInfo("picture for a scene that has been left dropped");
    } else {
        // The decoder holds the loader (and through it the target) until the picture is decoded.
        mw::RefPtr<AsyncImageLoader> self(this);
        // Tag and URL are copied into the lambda because the response is only borrowed for the
        // length of this call.
        mw::Director::getInstance()->decodeImageInBackground(
            response.body, kDownloadLimits, [self, tag = response.tag, url = response.url](mw::ImageData decoded) {
                self->onImageDecoded(tag, url, std::move(decoded));
            });
        // Leaves without dropRequest, since onImageDecoded still needs the callbacks and the
        // target.
        return;
    }
    dropRequest();
}

void AsyncImageLoader::onImageDecoded(const std::string& tag, const std::string& url, mw::ImageData decoded)
{
    if (tag != GlobalConfig::getInstance()->getSceneTag()) {
        mw::log("picture for a scene that has been left dropped");
        dropRequest();
        return;
    }
    mw::RefPtr<mw::Image> image(mw::Image::create());
    // The URL is the key that loadImageWithUrl looks up. A picture that cannot be initialised
    // gives a null texture and shares the failure branch with an empty one.
    mw::Texture2D* texture = image->initWithDecodedImage(std::move(decoded))
                                 ? mw::Director::getInstance()->getTextureCache()->addImage(image, url)
                                 : nullptr;
    if (texture && !texture->isEmpty()) {
        if (finishCallback) {
            finishCallback(texture);
        }
    } else {
        mw::log("picture %s does not decode", url.c_str());
        if (failCallback) {
            failCallback();
        }
    }
    dropRequest();
}

std::string AsyncImageLoader::findImageInDiskCache(const std::string& fileName) const
{
    // Refused before a path is built, as "" or "." would name the cache folder itself and ".." its
    // parent.
    if (!isUsableCacheFileName(fileName)) {
        return {};
    }
    const std::string path = getDataPathWithFileName(fileName);
    return _fileUtils->isFileExist(path) ? path : std::string();
}

bool AsyncImageLoader::saveImageToDiskCache(const mw::Image* image, const std::string& url) const
{
    const std::string fileName = fileNameOfUrl(url);
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0 || !isUsableCacheFileName(fileName)) {
        mw::log("picture of %s not cached on disk", url.c_str());
        return false;
    }
    _fileUtils->createDirectory(GlobalConfig::getInstance()->cachePath);
    const std::string path = getDataPathWithFileName(fileName);
    mw::logInfo("cached filepath :%s", path.c_str());
    return image->saveToFile(path, true);
}

std::string AsyncImageLoader::getDataPathWithFileName(const std::string& fileName) const
{
    // Plain joining, so cachePath has to end with a separator.
    return GlobalConfig::getInstance()->cachePath + fileName;
}

std::string AsyncImageLoader::fileNameOfUrl(const std::string& url)
{
    // A query stays in the name: a URL ending in /icons/a.png?v=2 gives "a.png?v=2". One ending in
    // a slash gives "", which isUsableCacheFileName refuses.
    const std::size_t separator = url.find_last_of("/\\");
    return separator == std::string::npos ? url : url.substr(separator + 1);
}

bool AsyncImageLoader::isUsableCacheFileName(const std::string& fileName)
{
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return false;
    }
    return std::none_of(fileName.begin(), fileName.end(), [](char c) {
        // Compared as unsigned, because where char is signed the bytes of UTF-8 characters would
        // be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}
