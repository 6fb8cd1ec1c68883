/*
 * Keeps one texture per key so that a picture is decoded and uploaded once. Pictures loaded by
 * file name are stored under their full path, which also goes into _fromFiles; those added from an
 * Image are not recorded there, so removeUnusedFileTextures leaves them alone.
 */
#include "mw/TextureCache.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Image.h"
#include "mw/Log.h"

namespace mw {

namespace {

Texture2D* textureOf(const ImageData& data)
{
    if (data.isEmpty()) return Texture2D::createEmpty();
    return Texture2D::create(data.width, data.height, Director::getInstance()->getImageBackend().createTexture(data));
}

} // namespace

Texture2D* TextureCache::addImage(const std::string& filename)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        log("picture not found: %s", filename.c_str());
        return nullptr;
    }
    // Looking up the resolved path lets different names for one file share a texture. Failures
    // store nothing, so a later call tries again.
    auto found = _textures.find(path);
    if (found != _textures.end()) return found->second;
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    Image* image = Image::create();
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        log("picture does not decode: %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = textureOf(image->getData());
    image->setData({}); // its pixels are in the texture now, not kept until the frame ends
    _textures[path] = texture;
    _fromFiles.insert(path);
    return texture;
}

// An existing key wins and the new image is ignored. A null image stores an empty texture under
// the key.
Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;
    Texture2D* texture = image ? textureOf(image->getData()) : Texture2D::createEmpty();
    _textures[key] = texture;
    return texture;
}

// Tries the key as given, then as a file name resolved to its full path.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    if (path.empty()) return nullptr;
    found = _textures.find(path);
    return found != _textures.end() ? found->second.get() : nullptr;
}

// Takes the exact key, without resolving it: a file's texture needs its full path here.
void TextureCache::removeTextureForKey(const std::string& key)
{
    _textures.erase(key);
    _fromFiles.erase(key);
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
    _fromFiles.clear();
}

std::size_t TextureCache::removeUnusedFileTextures()
{
    std::size_t removed = 0;
    for (auto it = _fromFiles.begin(); it != _fromFiles.end();) {
        const auto found = _textures.find(*it);
        // A count of 1 means the cache holds the last reference. Paths whose texture is already
        // gone are dropped too, but not counted.
        if (found == _textures.end() || found->second->getReferenceCount() == 1) {
            removed += found != _textures.end() ? 1 : 0;
            if (found != _textures.end()) {
                _textures.erase(found);
            }
            it = _fromFiles.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

} // namespace mw
