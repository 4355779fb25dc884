#pragma once

#include <string>

namespace engine::ui {

class EditBox;

// What an edit box tells its owner. Every call has an empty default.
class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    // The keyboard opened for the box.
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    // Editing ended (the return key, the keyboard closed or went to another box).
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    // The player's typing changed the text; `text` is the whole new text.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    // The return key ended editing.
    virtual void editBoxReturn(EditBox* editBox) { (void)editBox; }
    // After editBoxEditingDidEnd, with how editing ended.
    virtual void editBoxEditingDidEndWithAction(EditBox* editBox, EditBoxEndAction action) {
        (void)editBox;
        (void)action;
    }
};

}  // namespace engine::ui
