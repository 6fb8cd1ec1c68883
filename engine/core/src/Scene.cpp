/*
 * Sets up a node of the director's window size, anchored in its middle, with the anchor ignored
 * for its position.
 */
#include "mw/Scene.h"

#include "mw/Create.h"
#include "mw/Director.h"

namespace mw {

Scene* Scene::create()
{
    return makeObject<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace mw
