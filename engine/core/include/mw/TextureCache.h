#pragma once

#include "mw/RefPtr.h"
#include "mw/Texture2D.h"

#include <map>
#include <set>
#include <string>

namespace mw {

class Image;

// The textures in use, each loaded once and kept under a key: a file's full path,
// or a name chosen by the caller (downloaded pictures use their file name).
// Textures loaded from their files that nothing but the cache holds any more
// (the pictures of scenes that are gone) can be dropped: loading them by name
// again reads the file again.
class TextureCache {
public:
    // The texture of a picture file found through FileUtils, cached under its full
    // path; null (and a log line) when the file is missing or does not decode.
    Texture2D* addImage(const std::string& filename);
    // The texture of a decoded picture under key; when key is already held, the held
    // texture is returned. An empty picture gives an empty texture.
    Texture2D* addImage(Image* image, const std::string& key);
    // The texture under key (or under the full path of key as a file name), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures loaded by addImage(filename) that only the cache
    // holds; how many.
    std::size_t removeUnusedFileTextures();

private:
    std::map<std::string, RefPtr<Texture2D>> _textures;
    std::set<std::string> _fromFiles;
};

} // namespace mw
