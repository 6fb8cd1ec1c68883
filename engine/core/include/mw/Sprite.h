#pragma once

#include "mw/Node.h"
#include "mw/RefPtr.h"
#include "mw/SpriteFrame.h"
#include "mw/Texture2D.h"

#include <string>

namespace mw {

// A node that shows a picture: a sprite frame (a rectangle of a texture). Its
// content size is the frame's original size; anchor (0.5, 0.5). An empty sprite
// shows nothing and has no size. flippedX mirrors the picture inside its box
// without changing the node's transform.
class Sprite : public Node {
public:
    static Sprite* create();
    // From a picture file through the texture cache; null when the file fails.
    static Sprite* create(const std::string& filename);
    // The whole texture (a downloaded picture, say); null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null when the frame is not there.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame; the content size becomes the frame's original size. A
    // null frame, or a name missing from the cache, leaves the sprite as it is.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    Texture2D* getTexture() const;

    void setFlippedX(bool flipped)
    {
        _flippedX = flipped;
        changed();
    }
    bool isFlippedX() const { return _flippedX; }

    void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
};

} // namespace mw
