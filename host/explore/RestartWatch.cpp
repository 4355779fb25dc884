/*
 * Compares the game after a restart with the server's record and with what the process before it
 * saved. afterFrame() runs each frame and waits until the town has stood long enough and the
 * screen is settled; then it calls check() once. check() returns the first difference it finds, or
 * nothing when all agree.
 */
#include "RestartWatch.h"

#include <cmath>
#include <cstdio>

#include "BalanceLabels.h"
#include "NodeClassName.h"
#include "ServerRecord.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "net/KeptResults.h"

std::optional<RestartWatch::Breach> RestartWatch::afterFrame(engine::Director& director, long frame, bool settled) {
    if (!pending()) return std::nullopt;
    // Come to the town, the account is the device's; until then its title holds none.
    if (sceneClassName(director.getRunningScene()) == "MainScene") m_townReached = true;
    // A transition still running does not count as standing in the town, though the town already
    // counts as reached.
    const bool town = sceneClassName(director.getRunningScene()) == "MainScene" && director.getTransition() == nullptr;
    if (!town) {
        // Leaving the town or starting a transition makes the wait begin anew.
        m_townSince = -1;
        return std::nullopt;
    }
    if (m_townSince < 0) m_townSince = frame;
    m_townReached = true;
    // An unsettled frame only puts the check off; the count of frames runs on.
    if (frame - m_townSince < kLoadFrames || !settled) return std::nullopt;
    // Set before the outcome is known, so a record that cannot be read uses up the check too.
    m_done = true;
    ++m_checks;
    return check();
}

std::optional<RestartWatch::Breach> RestartWatch::check() {
    const SaveData data;
    std::string error;
    const std::optional<ServerRecord> record = ServerRecord::read(data.getrecaccessindex(), error);
    if (!record) return Breach{kEqual, "the server's record cannot be read: " + error};
    char text[240];
    const auto differs = [&](const char* what, double device, std::optional<double> server) {
        // A figure the record lacks counts as no difference. The server's fraction is cut off
        // first: 1500.75 there equals 1500 on the device.
        if (!server || device == std::floor(*server)) return false;
        std::snprintf(text, sizeof text, "the device holds %s %.0f, the server %.0f", what, device, std::floor(*server));
        return true;
    };
    using Balance = BalanceLabels::Balance;
    // The first difference ends the chain, so text still describes that one when the breach is
    // built.
    if (differs("gold", BalanceLabels::storedFigure(Balance::Gold), record->figure("gold")) ||
        differs("diamonds", BalanceLabels::storedFigure(Balance::Diamonds), record->figure("diamonds")) ||
        differs("level", data.getmainlv(), record->figure("level")) ||
        differs("the next normal stage", data.getnowstage(), record->figure("stages.0")) ||
        differs("the next hard stage", data.getnowstage_2(), record->figure("stages.1")) ||
        differs("the next hell stage", data.getnowstage_3(), record->figure("stages.2"))) {
        return Breach{kEqual, text};
    }
    // Below the cap the tickets grow by the clock, which the server's controls hold still.
    const std::optional<double> fullIn = record->figure("ticketsFullIn");
    // Tickets are compared only when the record says 0 is left until full; without that figure
    // they are skipped.
    if (fullIn && *fullIn == 0 && differs("tickets", BalanceLabels::storedFigure(Balance::Tickets), record->figure("tickets"))) return Breach{kEqual, text};
    if (const int kept = KeptResults::count(); kept > 0) {
        return Breach{kKept, std::to_string(kept) + " kept results still stored (" + std::to_string(m_state->kept) +
                                 " at the end before)"};
    }
    if (data.gettutorialcnt() != m_state->tutorial) {
        return Breach{kTutorial, "the tutorial stands at " + std::to_string(data.gettutorialcnt()) + ", it stood at " +
                                     std::to_string(m_state->tutorial)};
    }
    // A negative serverGold means no balance was saved, so there is nothing to compare with.
    if (m_state->clean && m_state->serverGold >= 0) {
        const double gold = record->figure("gold").value_or(0);
        const double diamonds = record->figure("diamonds").value_or(0);
        // Only growth is a breach: with 5000 gold saved, 5300 now is reported and 4800 is not.
        if (gold > m_state->serverGold || diamonds > m_state->serverDiamonds) {
            std::snprintf(text, sizeof text, "the server holds %.0f gold and %.0f diamonds, %.0f and %.0f at the end before",
                          gold, diamonds, m_state->serverGold, m_state->serverDiamonds);
            return Breach{kTwice, text};
        }
    }
    return std::nullopt;
}
