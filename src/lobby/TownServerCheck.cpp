/*
 * Compares the server's current time with the start and end kept by GameManager and shows at most
 * one popup, or none when the window is over or more than an hour away.
 */
#include "lobby/TownServerCheck.h"

#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "lobby/TicketClock.h"
#include "ui/AlarmPopup.h"
#include "ui/CheckPopup.h"
#include "ui/PopupPlacement.h"

void TownServerCheck::show(engine::Node* town, std::function<void(bool)> exitGame, std::function<void(bool)> second) {
    GameManager* manager = GameManager::getInstance();
    const int start = manager->serverCheckStart;
    const int end = manager->serverCheckEnd;
    const int now = manager->currentServerTime;
    // Both ends belong to the window.
    if (start <= now && now <= end) {
        CheckPopup* notice = CheckPopup::create();
        if (!notice) return;
        PopupPlacement::place(town, notice, 9999900);
        notice->conformPopup(manager->getLanguageString("globalstr1551"), manager->getLanguageString("globalstr1552"),
                             exitGame, false, "globalstr464", "globalstr1175", second);
        notice->lockPopup(true);
        return;
    }
    // The window has not begun if now is before its end here, so the difference is positive. With
    // start at 10000 the banner shows from 6401 to 9999; at 6400 the difference is 3600 and
    // nothing shows.
    if (now < end && start - now <= 3599) {
        const std::string message = TextFormat::fill(manager->getLanguageString("globalstr1550"),
                                                     {TicketClock::localClock(start), TicketClock::localClock(end)});
        AlarmPopup* banner = AlarmPopup::create();
        if (!banner) return;
        PopupPlacement::place(town, banner, 99999);
        banner->setNameLabel(message, engine::Color3B(255, 85, 95), 400);
    }
}
