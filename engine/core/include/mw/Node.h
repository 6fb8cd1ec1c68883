#pragma once

#include "mw/AffineTransform.h"
#include "mw/Color3B.h"
#include "mw/Rect.h"
#include "mw/Ref.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Action;
class RenderDevice;
class Scene;

// An element of the scene graph. Conventions:
// - Positions are in the parent's space, design points, y up. The anchor point
//   (0..1 of the content size) is the point placed at the position and the pivot
//   of scale and rotation. Plain nodes have anchor (0, 0) and no size.
// - Rotation is in degrees, positive turns clockwise on screen. Negative scales
//   mirror the node, for drawing and hit-testing alike.
// - Children are kept sorted by z-order; equal z keeps insertion order. Children
//   with z < 0 are drawn before their parent, the others after it.
// - Opacity 0..255. With cascading opacity on, children are drawn with this node's
//   displayed opacity multiplied in.
// - A node is running between onEnter and onExit (its scene is on screen). Its
//   actions and update(dt) run only while it is running and not paused; pause()
//   and resume() concern this node only, not its children, and survive the node
//   leaving and re-entering the screen.
// - Clean-up (removal with clean-up, or a scene leaving the stack) stops the
//   node's actions and update, for it and its descendants.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    // Counts every change of any node that may change what is drawn (its
    // geometry, look, children or order); a scene drawn at one count draws the
    // same quads at the same count.
    static unsigned long getChangeCount() { return _changeCount; }
    Node();
    virtual bool init();
    ~Node() override;

    // Children
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // In drawing order (z, then insertion).
    const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    // The first child (in drawing order) with the tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return _parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // Geometry
    void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (the scale of a uniformly scaled node).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return _rotation; }
    // When set, the position is that of the node's bottom-left corner instead of its
    // anchor (layers, scenes and menus work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Transforms and conversions. "World" is the space of the scene at the root.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The box around the node's content rectangle, in the parent's space.
    Rect getBoundingBox() const;

    // Appearance
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return _opacity; }
    // The opacity the node is drawn with (cascaded from its ancestors).
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }

    // Identity
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // Actions (run through the Director's action manager)
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Per-frame update
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);

    // Pausing of this node's actions and update.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Life cycle, called by the engine; overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and update of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // Drawing, called by the engine: visits the subtree (invisible subtrees are
    // skipped) with the parent's node-to-world transform and the opacity the
    // parent passes down; draw() paints this node alone.
    virtual void visit(RenderDevice& device, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    virtual void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity);

protected:
    // Counts a change that may change what is drawn.
    static void changed() { ++_changeCount; }

private:
    static inline unsigned long _changeCount = 0;

    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    std::size_t indexOfChild(const Node* child) const;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    std::uint8_t _opacity = 255;
    bool _cascadeOpacityEnabled = false;
    Color3B _color;
    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    Node* _parent = nullptr;
    std::vector<RefPtr<Node>> _children;
    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
};

} // namespace mw
