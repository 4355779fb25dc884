#pragma once

#include <string>

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCheckTarget.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
namespace ui {
class TextField;
}  // namespace ui
}  // namespace engine

// The game-master console: a staff member names a player by user index, a server (1 to 30, or
// 999) and a command code of the legend, confirms it (GuildCheckPopup 13, z 20010) and has the
// admin endpoint of that server apply it (request 1001, a developer build only); the answer is
// written into the result line (callText, called by the confirmation once the answer is in)
// and confirmed by a banner. The key command 69 hands back is
// never shown, copied or logged. Drawn on the 1280 design; nothing in the game opens it.
class AdminPopup final : public engine::Layer, public GuildCheckTarget {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kConfirmZ = 20010;
    static constexpr int kLastCommand = 70;

    ENGINE_CREATE_FUNC(AdminPopup)

    AdminPopup() { setName("AdminPopup"); }
    ~AdminPopup() override;
    AdminPopup(const AdminPopup&) = delete;
    AdminPopup& operator=(const AdminPopup&) = delete;

    const char* getTypeName() const override { return "AdminPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void onClickHelpBtn(engine::Ref* sender, TouchEventType type);
    void onClickGoBtn(engine::Ref* sender, TouchEventType type);
    void onClickTextDeleteBtn(engine::Ref* sender, TouchEventType type);
    void scheduleFunction(float dt);
    void callText();
    // The command text of a code (empty outside the legend); with `flag` also " 완료" and its
    // banner for results up to 97.
    std::string getCodeString(int code, bool flag);
    static void getServerNameStr(int number, std::string& text);
    // A field's text read as a decimal number: leading blanks, a sign, the digits up to the
    // first other character (0 without digits), held to the int range.
    static int readNumber(const std::string& text);

    void guildConsoleAnswered() override { callText(); }

    engine::ui::TextField* indexField() const { return m_index; }
    engine::ui::TextField* nicknameField() const { return m_nickname; }
    engine::ui::TextField* codeField() const { return m_code; }
    engine::ui::TextField* serverField() const { return m_server; }
    engine::Label* hint() const { return m_hint; }
    engine::Label* result() const { return m_result; }
    engine::Sprite* closeCover() const { return m_closeCover; }
    engine::ui::Widget* goButton() const { return m_go; }
    engine::ui::Widget* clearButton() const { return m_clear; }
    engine::ui::Widget* helpButton() const { return m_help; }

private:
    // The guild confirmation of kind 13 over the console, whose yes sends the command.
    void openConfirmation();
    void closeKeyboards();
    void message(const std::string& text, const engine::Color3B& color);
    bool inCloseCover(const engine::Vec2& point) const;

    SaveData data;
    engine::Layer* m_inner = nullptr;
    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_closeCover = nullptr;
    engine::Label* m_hint = nullptr;
    engine::Label* m_result = nullptr;
    engine::ui::TextField* m_index = nullptr;
    engine::ui::TextField* m_nickname = nullptr;
    engine::ui::TextField* m_code = nullptr;
    engine::ui::TextField* m_server = nullptr;
    // The fields' boxes on the panel: user index, nickname, code, server.
    engine::Rect m_boxes[4];
    engine::ui::Widget* m_go = nullptr;
    engine::ui::Widget* m_clear = nullptr;
    engine::ui::Widget* m_help = nullptr;
};
