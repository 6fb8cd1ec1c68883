/*
 * Holds one shared, non-owning pointer to the field being edited.
 */
#include "automation/TextInput.h"

namespace {

TextInputTarget*& current() {
    static TextInputTarget* target = nullptr;
    return target;
}

} // namespace

void TextInput::setTarget(TextInputTarget* target) { current() = target; }

void TextInput::clearTarget(const TextInputTarget* target) {
    // A field that ends late leaves a newer field's registration alone.
    if (current() == target) {
        current() = nullptr;
    }
}

TextInputTarget* TextInput::target() { return current(); }
