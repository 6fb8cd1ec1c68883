#pragma once

#include <string>

// A text field that takes typed text while it is being edited.
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;

    virtual void insertText(const std::string& text) = 0;
    // Editing ends (the field's detach event).
    virtual void detachText() = 0;
};

// The text field being edited now, if any: a field registers itself when
// editing starts and unregisters when it ends or goes away. The automation's
// `text` and `detach` commands and the desktop window's typing go to it.
class TextInput {
public:
    static void setTarget(TextInputTarget* target);
    // Unregisters target if it is the one registered.
    static void clearTarget(const TextInputTarget* target);
    static TextInputTarget* target();
};
