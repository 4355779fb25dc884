#pragma once

#include <string>

namespace engine::ui {

// What the on-screen keyboard types into (edit boxes and text fields).
class KeyboardClient {
public:
    virtual ~KeyboardClient() = default;
    virtual void keyboardInsertText(const std::string& text) = 0;
    virtual void keyboardDeleteBackward() = 0;
    // The return key.
    virtual void keyboardReturn() = 0;
    // The keyboard went to another client or was closed.
    virtual void keyboardDetached() = 0;
};

}  // namespace engine::ui
