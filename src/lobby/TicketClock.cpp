/*
 * Works out the time left until the tickets are full from the server's times and the seconds the
 * device has counted since, and derives the ticket count from that time instead of adding tickets
 * one by one. A lobby calls update, which writes the label and then lets follow correct the count;
 * the scheduled callback reaches follow without a label once overdue says so. Both paths store the
 * device's seconds in SaveData, and overdue measures from that stored value.
 */
#include "lobby/TicketClock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"

namespace {

constexpr int kSecondsPerTicket = 600;

// Twice the clock's second: the frames' second and the wall clock's never drift this far apart.
constexpr int kOverdueSeconds = 2;

int secondsMoved() { return static_cast<int>(engine::Clock::wallSeconds() - GameManager::getInstance()->initnowtime); }

// The seconds to the cap by the server's clock as the device follows it.
int secondsToFull(SaveData& savedata) {
    // Stored on each reading, which is what makes overdue false again until the clock has moved
    // on. With a start time of 10000, a server time of 8000 and 500 seconds moved, 1500 remain.
    const int moved = secondsMoved();
    savedata.setclientmovetime(moved);
    // In 64 bits, held to an int: a spoiled reply may name any time.
    const long long remaining =
        static_cast<long long>(savedata.getticketstarttime()) - savedata.getservernowtime() - moved;
    return static_cast<int>(std::clamp<long long>(remaining, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Either way: a load that sets the server's time anew starts the device's seconds again from 0.
// In 64 bits: a store never written holds the least int.
bool TicketClock::overdue() {
    // The absolute difference also catches a clock that jumped back, as when initnowtime is set
    // anew.
    return std::llabs(static_cast<long long>(secondsMoved()) - SaveData().getclientmovetime()) >= kOverdueSeconds;
}

void TicketClock::follow(int cap) {
    SaveData savedata;
    const int remaining = secondsToFull(savedata);
    const int tickets = savedata.getmyticketvalue();
    // A count above the cap is left as it is, not cut down.
    if (tickets > cap) return;
    // A started ticket counts as missing: 1500 seconds give 1500 / 600 + 1 = 3, so a cap of 10
    // yields 7 tickets; 599 seconds give 1. A count already at the cap stays there even while time
    // remains.
    const int missing = remaining < 1 || tickets == cap ? 0 : remaining / kSecondsPerTicket + 1;
    // Saved and flagged as new only on a change, so repeated calls with the same result write no
    // count.
    if (tickets != cap - missing) {
        savedata.setmyticketvalue(cap - missing, false);
        savedata.setmainvaluenew(1);
    }
}

void TicketClock::followOnEveryScreen() {
    static const char* const kKey = "TicketClock";
    // Its address alone matters: with the key it identifies the callback, so a second call finds
    // it scheduled and returns.
    static int target;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(kKey, &target)) return;
    scheduler->schedule(
        [](float) {
            if (!overdue()) return;
            const int level = SaveData().getmainlv();
            // The cap grows with the level and stops at 99: level 10 gives 14, levels 95 and 96
            // both give 99.
            follow(level > 95 ? 99 : level + 4);
        },
        &target, 0.f, false, kKey);
}

void TicketClock::update(int cap, int& fullShown, engine::Label* label) {
    GameManager* manager = GameManager::getInstance();
    SaveData savedata;
    const int remaining = secondsToFull(savedata);
    const int tickets = savedata.getmyticketvalue();

    if (remaining >= 1 && tickets < cap) {
        // 3725 seconds split into 1 hour, 2 minutes and 5 seconds.
        const int hours = remaining > 3599 ? remaining / 3600 : 0;
        const int minutes = remaining >= 60 ? (remaining % 3600) / 60 : 0;
        const int seconds = remaining % 60;
        const std::string hourPad = hours <= 9 ? "0" : "";
        const std::string minutePad = minutes <= 9 ? "0" : "";
        const std::string secondPad = seconds <= 9 ? "0" : "";
        // Cleared so that the "full" text is written again the next time the tickets fill up;
        // while it stays 1 the label is not rebuilt.
        fullShown = 0;
        // The first three values are the time to the next ticket, the rest the time to the cap. As
        // a ticket takes ten minutes, minutes % 10 is enough: 25 minutes to the cap means 5 to the
        // next ticket.
        const std::string text = TextFormat::fill(
            manager->getLanguageString("globalstr679"),
            {minutes % 10, secondPad, seconds, hourPad, hours, minutePad, minutes, secondPad, seconds});
        label->initWithTTF(text, manager->getLanguageString3(), 22.f);
    } else if (fullShown == 0) {
        fullShown = 1;
        label->initWithTTF(manager->getLanguageString("globalstr680"), manager->getLanguageString3(), 22.f);
    }

    follow(cap);
}

// The scene gets the panel and the panel gets the label; the caller receives pointers to both, the
// label through the last argument.
engine::Scale9Sprite* TicketClock::buildPanel(engine::Node* scene, int z, engine::Label** label) {
    GameManager* manager = GameManager::getInstance();
    const int language = manager->language;
    float width = 470.f;
    if (language == 0) {
        width = 400.f;
    } else if (language == 20 || language == 1) {
        width = 250.f;
    } else if (language == 8 || language == 24) {
        width = 300.f;
    } else if (language == 11 || language == 4 || language == 5 || language == 2 || language == 21) {
        width = 560.f;
    }
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(
        "MainScene/ticketinforpopup.png", engine::Rect(0.f, 0.f, 281.f, 96.f), engine::Rect(20.f, 20.f, 250.f, 70.f));
    panel->setContentSize(engine::Size(width, 102.f));
    panel->setVisible(false);
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(361.f, language == 8 ? 475.f : 525.f);
    scene->addChild(panel, z);

    *label = engine::Label::createWithTTF("1", manager->getLanguageString3(), 10.f);
    (*label)->setPosition(width / 2.f, 51.f);
    (*label)->setVisible(false);
    const bool tight = language == 20 || language == 1 || language == 7 || language == 21 || language == 11 ||
                       language == 23 || language == 4 || language == 5 || language == 2;
    (*label)->setLineSpacing(tight ? -8.f : 4.f);
    panel->addChild(*label, 10);
    return panel;
}

std::string TicketClock::localClock(int serverSeconds) {
    const std::time_t at = static_cast<std::time_t>(serverSeconds);
    std::tm fields{};
    localtime_r(&at, &fields);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", fields.tm_hour, fields.tm_min);
    return text;
}
