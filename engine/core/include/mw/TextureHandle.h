#pragma once

namespace mw {

// The backend's own object behind a texture (an SDL texture, say). A backend
// derives from it, and its destructor frees the backend resource. Core code only
// holds and hands back handles.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

} // namespace mw
