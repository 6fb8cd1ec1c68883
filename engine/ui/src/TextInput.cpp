/*
 * Holds one pointer to the attached field and forwards keyboard input to it, answering false when
 * there is none. The pointer owns nothing, so TextField clears it on detaching and in its
 * destructor.
 */
#include "mw/ui/TextInput.h"

#include "mw/ui/TextField.h"

namespace mw {
namespace ui {

namespace {
TextField* attached = nullptr;
}

TextField* TextInput::attachedField()
{
    return attached;
}

bool TextInput::insertText(const std::string& typed)
{
    if (attached == nullptr) return false;
    attached->insertText(typed);
    return true;
}

bool TextInput::deleteBackward()
{
    if (attached == nullptr) return false;
    attached->deleteBackward();
    return true;
}

bool TextInput::detach()
{
    if (attached == nullptr) return false;
    attached->detachWithIME();
    return true;
}

void TextInput::setAttachedField(TextField* field)
{
    attached = field;
}

} // namespace ui
} // namespace mw
