#pragma once

#include <string>

namespace mw {
namespace ui {

class TextField;

// The keyboard's way into the text fields: at most one field is attached at a
// time, and the platform (the desktop window's text-input events, the automation
// commands `text` and `detach`) hands what is typed to it through these calls.
// Each call answers whether a field was attached to take it. Main thread only.
class TextInput {
public:
    // The attached field, or null.
    static TextField* attachedField();
    static bool insertText(const std::string& typed);
    static bool deleteBackward();
    static bool detach();

    // Field use: records the field that is attached now (null: none); the field
    // detaches any other one before it attaches.
    static void setAttachedField(TextField* field);
};

} // namespace ui
} // namespace mw
