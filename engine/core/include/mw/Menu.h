#pragma once

#include "mw/Layer.h"
#include "mw/MenuItem.h"

#include <vector>

namespace mw {

class EventListenerTouchOneByOne;

// A node that takes the touches over its items (the MenuItem children; other
// children are only drawn). It stands by default at the centre of the window with
// the window's size, and its position is that of its bottom-left corner, so an item
// at (x, y) is at menu position + (x, y). On touch began it claims (and swallows)
// a touch on an enabled, visible item, shows it selected, follows the finger from
// item to item and activates the item under the finger on release. Touches are
// left alone while the menu is disabled, or it or an ancestor is hidden.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(Items*... items)
    {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The enabled, visible item under the world point, front-most first, or null.
    MenuItem* getItemAt(const Vec2& worldPoint) const;

private:
    bool isShownOnScreen() const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<MenuItem> _selectedItem;
    bool _enabled = true;
};

} // namespace mw
