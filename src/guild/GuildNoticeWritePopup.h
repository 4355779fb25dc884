#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
namespace ui {
class Button;
class EditBox;
}  // namespace ui
}  // namespace engine

// The master's notice editor over the board: a new notice (92) or a change of one (95, the
// notice in GameManager::guildSelectIndex). Its texts pass the notice word list of
// "filter.json" and must not be empty; after the server's answer it has the list asked for
// again (94), rebuilds the board and closes.
class GuildNoticeWritePopup : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    enum eNoticePopupType { WRITE = 0, MODIFY = 1 };

    static GuildNoticeWritePopup* create();

    const char* getTypeName() const override { return "GuildNoticeWritePopup"; }
    bool init() override;
    void popupType(eNoticePopupType kind, const std::string& title, const std::string& body);
    void onClickWriteBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;

    // The number of code points of a text, as the count shows it.
    static int characterCount(const std::string& text);

    engine::ui::EditBox* titleField() const { return titleBox; }
    engine::ui::EditBox* bodyField() const { return bodyBox; }
    engine::ui::Button* writeButton() const { return writeBtn; }
    engine::Label* countText() const { return countLabel; }
    engine::Label* captionText() const { return captionLabel; }
    int kind() const { return popupKind; }

private:
    void showCount(const std::string& body);
    // The word of the list found first in the title, else in the body; false when none is.
    static bool forbidden(const std::string& title, const std::string& body);
    void closePopup();
    bool ownRequestRunning() const;
    void refreshBoard(const char* bannerKey);

    SaveData savedata;
    Sound sound;
    int popupKind = WRITE;
    engine::Sprite* background = nullptr;
    int titleLimit = 0;
    int bodyLimit = 0;
    engine::ui::Button* writeBtn = nullptr;
    engine::ui::Button* closeBtn = nullptr;
    engine::ui::EditBox* titleBox = nullptr;
    engine::ui::EditBox* bodyBox = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* measureLabel = nullptr;
};
