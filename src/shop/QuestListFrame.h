#pragma once

#include "ui/ScreenWidgets.h"

namespace engine {
class EventListener;
class Layer;
class Node;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class CoverButtons;

// What both daily quest lists stand in and do around their rows: the dimmed window, the panel
// "Popup/questpopup.png" at the list's origin, the title, the reset-time button (request 1002,
// then InitTimeHelpPopup at z 7777), the close and help buttons drawn on the panel (one press
// cover), and the closing that hands the lobby the shortcut of the quest left in questmovecnt.
class QuestListFrame final {
public:
    static constexpr int kClose = 1;
    static constexpr int kHelp = 2;
    static constexpr int kServerTime = 1002;

    struct Built {
        engine::Sprite* panel = nullptr;
        engine::ui::Button* initTimeButton = nullptr;
    };

    // The frame of a list whose panel stands at (x0, y0) in window coordinates.
    static Built build(engine::Node* popup, int x0, int y0, CoverButtons& buttons,
                       const ScreenWidgets::TouchHandler& onInitTime);
    // The reset-time button's release: the request with reloadonoff as it is.
    static void startServerTime(engine::Node* owner);
    // The reset-time reply is in: the wait is cleared and the help popup shows the time left.
    static void showServerTime(engine::Node* owner);
    // The close and help buttons' release: the help topic of the quests, or the closing.
    static void help(engine::Node* owner);
    // Removes the list's listeners, runs the lobby's quest shortcut, removes the container and
    // the list.
    static void close(engine::Node* popup, engine::EventListener*& keys, engine::EventListener*& touches,
                      engine::Node*& container);

    QuestListFrame() = delete;
};
