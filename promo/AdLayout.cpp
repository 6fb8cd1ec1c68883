/*
 * Stretches nodes to a given size and keeps them turning.
 */
#include "promo/AdLayout.h"

#include "mw/Node.h"
#include "mw/RepeatForever.h"
#include "mw/RotateBy.h"

void AdLayout::scaleToSize(mw::Node* node, float width, float height)
{
    const mw::Size& size = node->getContentSize();
    // Avoids dividing by zero; the axes scale separately, so proportions may change.
    if (size.width > 0 && size.height > 0) {
        node->setScale(width / size.width, height / size.height);
    }
}

void AdLayout::spinForever(mw::Node* node, float seconds)
{
    node->runAction(mw::RepeatForever::create(mw::RotateBy::create(seconds, 360)));
}
