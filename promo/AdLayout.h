#pragma once

namespace mw {
class Node;
}

// Small layout steps the house-ad panels and the gallery share.
class AdLayout {
public:
    // Scales the node so that its content fills width x height (a node without
    // a size is left as it is).
    static void scaleToSize(mw::Node* node, float width, float height);
    // Turns the node a full turn clockwise every `seconds`, for ever.
    static void spinForever(mw::Node* node, float seconds);
};
