/*
 * Keeps the scene tree and carries position, opacity, life cycle and drawing through it. Each
 * parent owns its children through _children, a list sorted by local z order and, among equals, by
 * arrival; insertChild keeps that order, and visit and the lookups rely on it. Adding to a running
 * node enters the child at once, and removing it runs the exit callbacks first. Transforms are
 * computed on demand from position, anchor, scale and rotation, and composed up the parent chain.
 * Actions, updates and touch listeners live in the Director's managers, which the destructor tells
 * to forget the node.
 */
#include "mw/Node.h"

#include "mw/Action.h"
#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Log.h"
#include "mw/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mw {

namespace {

unsigned long nextOrderOfArrival()
{
    static unsigned long counter = 0;
    return ++counter;
}

} // namespace

Node* Node::create()
{
    return makeObject<Node>();
}

Node::Node() = default;

bool Node::init()
{
    return true;
}

Node::~Node()
{
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleUpdate(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // Children can outlive this node when something else holds a reference, so their link back to
    // it must not dangle.
    for (RefPtr<Node>& child : _children) child->_parent = nullptr;
}

// --- children --------------------------------------------------------------

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZOrder : 0);
}

// A child that already has a parent is refused, not moved: remove it from the old parent first. A
// negative z order draws the child behind this node, zero or more in front.
void Node::addChild(Node* child, int localZOrder)
{
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->_parent) {
        log("addChild: the node already has a parent; ignored");
        return;
    }
    if (child == this) return;
    insertChild(child, localZOrder);
    child->_parent = this;
    // A child joining late catches up with the stages its parent has already passed. _parent is
    // set by now, so the callbacks can reach the tree.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Places the child in the sorted list without touching _parent or the life cycle, so that addChild
// and reorderChild can share it.
void Node::insertChild(Node* child, int localZOrder)
{
    changed();
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // upper_bound finds the slot after all equal z orders: adding 0 to children at -1, 0, 0, 5
    // gives index 3, so later arrivals draw on top of earlier ones.
    auto position = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                     [](int z, const RefPtr<Node>& n) { return z < n->_localZOrder; });
    _children.insert(position, RefPtr<Node>(child));
}

std::size_t Node::indexOfChild(const Node* child) const
{
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i] == child) return i;
    return _children.size();
}

// The index must be valid. The child is still in the list and still has its parent while the exit
// callbacks and cleanup run; the link is cut last.
void Node::detachChild(std::size_t index, bool cleanup)
{
    changed();
    // Keeps the child alive past the erase below, which may drop the last other reference.
    RefPtr<Node> child = _children[index];
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks may have changed the list; find the child again.
    std::size_t now = indexOfChild(child);
    // When a callback has already removed the child, indexOfChild returns the list size and there
    // is nothing left to erase.
    if (now < _children.size()) _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(now));
    child->_parent = nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    std::size_t index = indexOfChild(child);
    if (index < _children.size()) detachChild(index, cleanup);
}

// With duplicate tags just the first match in drawing order goes; an unknown tag is ignored, since
// removeChild accepts null.
void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

// Does nothing without a parent. If the parent held the last reference, this node is destroyed
// before the call returns, so don't use it afterwards.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

// Moves the child within the list without exit or enter callbacks. It gets a new arrival number,
// so even an unchanged z order puts it after its equals.
void Node::reorderChild(Node* child, int localZOrder)
{
    std::size_t index = indexOfChild(child);
    if (index >= _children.size()) return;
    // Erasing releases the list's reference, which may be the last one.
    RefPtr<Node> keep = child;
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    insertChild(child, localZOrder);
}

// With a parent the change must go through reorderChild, or the parent's list would no longer be
// sorted.
void Node::setLocalZOrder(int localZOrder)
{
    changed();
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    else
        _localZOrder = localZOrder;
}

Node* Node::getChildByTag(int tag) const
{
    for (const RefPtr<Node>& child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (const RefPtr<Node>& child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// Climbs to the root, and gives null when that root is not a Scene, as in a detached subtree.
Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- geometry --------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    changed();
    _position = position;
}

void Node::setPosition(float x, float y)
{
    changed();
    _position = {x, y};
}

void Node::setPositionX(float x)
{
    changed();
    _position.x = x;
}

void Node::setPositionY(float y)
{
    changed();
    _position.y = y;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    changed();
    _anchorPoint = anchor;
}

// The anchor is a fraction of the content size: (0.5, 0.5) of 100 x 50 is (50, 25).
Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    changed();
    _contentSize = size;
}

void Node::setScale(float scale)
{
    changed();
    _scaleX = _scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY)
{
    changed();
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX)
{
    changed();
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY)
{
    changed();
    _scaleY = scaleY;
}

void Node::setRotation(float degreesClockwise)
{
    changed();
    _rotation = degreesClockwise;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    changed();
    _ignoreAnchorPointForPosition = ignore;
}

AffineTransform Node::getNodeToParentTransform() const
{
    // Local point -> minus anchor -> scale -> rotate clockwise -> plus position.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = _position;
    // Adding the anchor here cancels its subtraction below when there is no scale or rotation, so
    // the local origin lands on _position.
    if (_ignoreAnchorPointForPosition) position += anchor;
    double cosine = 1, sine = 0;
    if (_rotation != 0) {
        double radians = static_cast<double>(_rotation) * std::numbers::pi / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform t;
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees a and d are 0, b
    // is -1 and c is 1, so (1, 0) goes to (0, -1): clockwise with y upwards.
    t.a = static_cast<float>(cosine * _scaleX);
    t.b = static_cast<float>(-sine * _scaleX);
    t.c = static_cast<float>(sine * _scaleY);
    t.d = static_cast<float>(cosine * _scaleY);
    // The offset is chosen so that the anchor lands on the position. Size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Each ancestor's transform is applied outside the result so far, up to the root. Nothing is
// cached, so a call costs one composition per ancestor.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = AffineTransform::compose(p->getNodeToParentTransform(), t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// The box is in the parent's coordinates and covers this node's own content size, not its
// children.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- appearance ------------------------------------------------------------

void Node::setVisible(bool visible)
{
    changed();
    _visible = visible;
}

void Node::setOpacity(std::uint8_t opacity)
{
    changed();
    _opacity = opacity;
}

// Follows the same rule as visit: the parent's displayed opacity counts if the parent cascades.
// Opacity 128 under a cascading parent displayed at 128 gives 128 * 128 / 255 = 64.
std::uint8_t Node::getDisplayedOpacity() const
{
    if (!_parent || !_parent->_cascadeOpacityEnabled) return _opacity;
    return static_cast<std::uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    changed();
    _cascadeOpacityEnabled = enabled;
}

void Node::setColor(const Color3B& color)
{
    changed();
    _color = color;
}

// --- actions and update ----------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action)
{
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate()
{
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const
{
    return Director::getInstance()->getScheduler()->isUpdateScheduled(this);
}

void Node::update(float) {}

// Sets the flag on this node alone, not on its children. Scheduler::update skips a paused node but
// keeps its entry, so resume() needs no new scheduling.
void Node::pause()
{
    _paused = true;
}

void Node::resume()
{
    _paused = false;
}

// --- life cycle ------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild straight away.
    _running = true;
    _transitionFinished = false;
    // Callbacks may add or remove children, so the loop walks a copy that also keeps them alive.
    // The checks below skip those removed meanwhile or already entered.
    std::vector<RefPtr<Node>> children = _children;
    for (RefPtr<Node>& child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    std::vector<RefPtr<Node>> children = _children;
    for (RefPtr<Node>& child : children)
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    std::vector<RefPtr<Node>> children = _children;
    for (RefPtr<Node>& child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    std::vector<RefPtr<Node>> children = _children;
    for (RefPtr<Node>& child : children)
        if (child->_parent == this && child->_running) child->onExit();
    // Cleared after the children have left: entering runs from parent to child, leaving from child
    // to parent.
    _running = false;
    _transitionFinished = false;
}

// Stops actions and updates in the whole subtree. Removing a child with cleanup false skips this,
// so both stay registered for when it is added again.
void Node::cleanup()
{
    stopAllActions();
    unscheduleUpdate();
    std::vector<RefPtr<Node>> children = _children;
    for (RefPtr<Node>& child : children) child->cleanup();
}

// --- drawing ---------------------------------------------------------------

void Node::visit(RenderDevice& device, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!_visible) return;
    AffineTransform toWorld = AffineTransform::compose(parentToWorld, getNodeToParentTransform());
    auto displayed = static_cast<std::uint8_t>(_opacity * parentOpacity / 255);
    // Without cascading the children get 255, which leaves their own opacity unchanged.
    std::uint8_t passedDown = _cascadeOpacityEnabled ? displayed : 255;
    std::vector<RefPtr<Node>> children = _children;
    std::size_t i = 0;
    // The sorted list splits around the node's own drawing: children at -1, 0 and 3 give the order
    // -1, this node, 0, 3.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) children[i]->visit(device, toWorld, passedDown);
    draw(device, toWorld, displayed);
    for (; i < children.size(); ++i) children[i]->visit(device, toWorld, passedDown);
}

void Node::draw(RenderDevice&, const AffineTransform&, std::uint8_t) {}

} // namespace mw
