#pragma once

#include "mw/Color3B.h"
#include "mw/Node.h"

namespace mw {

// The ring that marks the item a keyboard or controller highlight rests on: a
// bright frame in a dark one, drawn just outside its parent's box and above
// its parent's picture, so it shows on light and dark items alike (a locked
// tile, a pressed button) and never looks like a press. Its widths are in
// world points whatever the parent's scale.
class FocusRing : public Node {
public:
    static constexpr const char* kName = "FocusRing";
    static constexpr int kZOrder = 10000;
    static constexpr float kBrightWidth = 4;
    static constexpr float kDarkWidth = 2;
    // How far outside the parent's box the bright frame begins.
    static constexpr float kGap = 1;

    static FocusRing* create();
    bool init() override;

    // Puts a ring on `item` (nothing when it has one) or takes its ring off.
    static void attach(Node* item);
    static void detach(Node* item);

    void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

private:
    // A frame `width` world points wide whose inside lies `inset` world points outside the parent's box.
    void drawFrame(RenderDevice& device, const AffineTransform& nodeToWorld, float inset, float width,
                   const Color3B& color, std::uint8_t opacity) const;
};

} // namespace mw
