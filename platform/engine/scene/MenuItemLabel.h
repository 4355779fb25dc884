#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item showing a label (or any node): it grows to 1.2 times its scale over 0.1 s while
// selected, shrinks back when unselected or activated, and takes the disabled colour while
// disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int ZOOM_ACTION_TAG = 0xc0c05002;

    static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const MenuCallback& callback);
    const char* getTypeName() const override { return "MenuItemLabel"; }

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    // Sets the text when the shown node is a Label.
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* m_label = nullptr;  // child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup = Color3B::WHITE;
    float m_originalScale = 1.f;
};

}  // namespace engine
