/*
 * Turns single touches into selection and activation of the MenuItem children of a window-sized
 * node. Initialisation registers one swallowing listener, and its callbacks drive touchBegan,
 * touchMoved, touchEnded and touchCancelled. These share _selectedItem, the item now highlighted
 * or null, and find items by position with getItemAt. Nothing is activated before the finger
 * lifts.
 */
#include "mw/Menu.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Touch.h"

namespace mw {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return makeObjectWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Node::init()) return false;
    Director* director = Director::getInstance();
    Size window = director->getWinSize();
    // Ignoring the anchor puts the local origin on the node's position, so a child at (0, 0)
    // appears at the centre. With a 960 x 640 window and a zero visible origin that is (480, 320).
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(window);
    // The centre of the visible area: the window's centre when the visible
    // origin is (0, 0), the design area's on a taller screen.
    setPosition(director->getVisibleOrigin() + Vec2(window.width / 2, window.height / 2));
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) addChild(item);

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

Menu::~Menu()
{
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
}

void Menu::setEnabled(bool enabled)
{
    _enabled = enabled;
}

// A node's own flag says nothing about its ancestors, so the whole parent chain is checked.
bool Menu::isShownOnScreen() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemAt(const Vec2& worldPoint) const
{
    const auto& children = getChildren();
    // Children are kept in drawing order; going backwards lets the topmost of overlapping items
    // win.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<MenuItem*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch)
{
    // While an item is selected, another touch is refused.
    if (!_enabled || !isShownOnScreen() || _selectedItem) return false;
    _selectedItem = getItemAt(touch->getLocation());
    if (!_selectedItem) return false;
    _selectedItem->selected();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    MenuItem* under = getItemAt(touch->getLocation());
    if (under == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = under;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::touchEnded(Touch* touch)
{
    // Selection is brought up to the release point first, so lifting off every item activates
    // nothing.
    touchMoved(touch);
    // activate() may remove the item, so a reference is held and _selectedItem is cleared
    // beforehand.
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    if (_enabled) item->activate();
}

void Menu::touchCancelled()
{
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
}

} // namespace mw
