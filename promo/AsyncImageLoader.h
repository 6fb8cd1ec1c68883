#pragma once

#include "mw/services/HttpResponse.h"
#include "mw/ImageData.h"
#include "mw/ImageLimits.h"
#include "mw/Ref.h"
#include "mw/RefPtr.h"
#include "mw/Texture2D.h"

#include <functional>
#include <string>

namespace mw {
class FileUtils;
class Image;
} // namespace mw

// Fetches one picture by URL for one waiting object and hands it back as a
// texture of the engine's texture cache. One loader serves one picture; every
// load makes a fresh loader, which keeps itself alive until its download has
// completed (the completion is its last use) and keeps its target alive with it.
//
// Before downloading it looks for a cached copy: a file named like the picture
// in the cache folder (GlobalConfig::cachePath: $XDG_CACHE_HOME/marblewick/ for
// the player, the data folder chosen on the command line otherwise) together
// with the picture's texture in the texture cache. A picture's file name is the part of its URL after the last '/' or
// '\'; a name that is empty, "." or "..", or holds a control character is never
// looked up on disk nor saved. Downloaded textures are kept under their full
// URL, so two pictures with the same file name stay apart.
//
// Downloads go through the process-wide HTTP client (http and https only) with
// the current scene tag; an answer for a scene that has been left is dropped
// without a callback. The body is decoded off the main thread (by the
// Director's image decoder) within kDownloadLimits, refused from its header
// when it declares more, and the texture is made on the main thread in a later
// frame, once more only while the scene that asked is current. A download that
// fails, or whose body does not decode to a picture with pixels, leaves the
// target's placeholder: nothing is cached, the finish callback is not called,
// and the fail callback runs when given.
class AsyncImageLoader : public mw::Ref {
public:
    // Pictures from the ad service are shown as a thumbnail or, at most, a
    // poster of about 340 x 560 points: a million pixels holds it at about
    // twice that in each direction. (Making the texture of a 2048 x 2048
    // picture alone holds the frame loop for about 40 ms with the software
    // renderer.)
    static constexpr mw::ImageLimits kDownloadLimits{2048, std::size_t{1024} * 1024 * 4};

    using TextureCallback = std::function<void(mw::Texture2D*)>;
    using Callback = std::function<void()>;

    static AsyncImageLoader* create();
    AsyncImageLoader();
    bool init();

    // The entry point, with member callbacks of the target; fail may be null.
    template <class Target>
    void loadImageWithUrl(Target* target, const std::string& url, void (Target::*preLoad)(),
                          void (Target::*finish)(mw::Texture2D*), void (Target::*fail)() = nullptr)
    {
        loadImageWithUrl(target, url, bind(target, preLoad), bind(target, finish), bind(target, fail));
    }
    // The same with callbacks already bound to the target (which the loader holds).
    void loadImageWithUrl(mw::Ref* target, const std::string& url, Callback preLoad, TextureCallback finish,
                          Callback fail);
    // Starts a download, whatever the caches hold.
    void loadImage(mw::Ref* target, const std::string& url, Callback preLoad, TextureCallback finish, Callback fail);

    // The full path of the file in the cache folder, or "" when it is not
    // there or the name is not one a cache file may have.
    std::string findImageInDiskCache(const std::string& fileName) const;
    // Saves the picture as RGB under the URL's file name in the cache folder
    // (made when missing); false when the name may not be used, the picture is
    // empty or saving fails.
    bool saveImageToDiskCache(const mw::Image* image, const std::string& url) const;
    std::string getDataPathWithFileName(const std::string& fileName) const;
    void onHttpRequestCompleted(const mw::HttpResponse& response);

    // The part of the URL after the last '/' or '\' (the whole URL without either).
    static std::string fileNameOfUrl(const std::string& url);
    // False for "", ".", ".." and names holding a control character.
    static bool isUsableCacheFileName(const std::string& fileName);

private:
    template <class Target, class... Args>
    static std::function<void(Args...)> bind(Target* target, void (Target::*member)(Args...))
    {
        if (!member) {
            return {};
        }
        return [target, member](Args... args) { (target->*member)(args...); };
    }

    void onImageDecoded(const std::string& tag, const std::string& url, mw::ImageData decoded);
    void storeRequest(mw::Ref* target, const std::string& url, Callback preLoad, TextureCallback finish, Callback fail);
    // Forgets the target and the callbacks once the load has ended.
    void dropRequest();

    mw::FileUtils* _fileUtils;
    TextureCallback finishCallback;
    Callback preLoadCallback;
    Callback failCallback;
    mw::RefPtr<mw::Ref> callbackTarget;
    std::string _imageUrl;
};
