#include "SessionUpsets.h"

#include <cmath>
#include <sstream>

#include "ExploreControls.h"
#include "ExploreTransport.h"
#include "NodeClassName.h"
#include "PinnedClock.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Chances out of 1000 of each step. A run restarts first at a step it draws from its seed
// (between kEarliestRestart and kLatestRestart), so that every run meets one, and then at
// kRestartChance a step; a fourth of the restarts are reinstalls.
constexpr long kEarliestRestart = 100;
constexpr long kLatestRestart = 900;
constexpr std::uint32_t kRestartChance = 1;
constexpr std::uint32_t kReinstallChance = 250;
// Half the restarts come some frames after a tap: with its request out, its result being sent.
constexpr std::uint32_t kRestartAfterTapChance = 500;
constexpr long kLatestRestartAfterTap = 40;
constexpr std::uint32_t kClockChance = 12;
// A reload popup's retry may come after the phone was left a long while, past the time the
// server keeps a key's answer: while one stands the clocks move on far more often, half the
// steps past that time.
constexpr std::uint32_t kClockUnderReloadChance = 150;
// Of the taps: the first spending request from the tap on refused (armed this long), and two
// inputs in the tap's frame.
constexpr std::uint32_t kRefusalChance = 30;
constexpr long kArmedFrames = 240;
constexpr std::uint32_t kDoubleChance = 25;
// After a restart: a wait step for the full load at most this often, then play goes on.
constexpr long kMostLoadWaits = 60;
constexpr long kLoadWait = 30;

// The texts a player taps on the way from a start to the town: the server confirmation's OK
// (over the list, which still shows the server's name), the server list's first server
// (English, Korean).
constexpr const char* kTitleKeys[] = {"globalstr464", "globalstr1425", "globalstr1393"};

ScriptLine touchAt(float x, float y, long after) {
    ScriptLine line;
    line.kind = ScriptLine::Kind::Touch;
    line.relative = true;
    line.frame = after;
    line.x = std::round(x);
    line.y = std::round(y);
    return line;
}

ScriptLine simple(ScriptLine::Kind kind, const char* text, long after) {
    ScriptLine line;
    line.kind = kind;
    line.relative = true;
    line.frame = after;
    line.text = text;
    return line;
}

}  // namespace

SessionUpsets::SessionUpsets(std::uint32_t seed, int serverControl, std::optional<UpsetPlants> plant)
    : m_seed(seed), m_random(seed ^ 0x5e551017u), m_control(serverControl), m_requests(m_control), m_plant(std::move(plant)) {
    m_firstRestart = kEarliestRestart + static_cast<long>((seed * 2654435761u) % (kLatestRestart - kEarliestRestart + 1));
    m_refusals.askAppliedWith([this](const RequestUpsets::Event& event) { return m_requests.serverApplied(event); });
}

void SessionUpsets::holdFrom(const std::string& list) {
    m_held = "," + list + ",";
    m_requests.holdPages(m_held);
}

void SessionUpsets::attach(ExploreTransport& transport) {
    transport.setUpset([this](const ExploreTransport::Request& request, const engine::HttpExchange& exchange) {
        m_clockWatch.noteRequest(request.page);
        std::optional<engine::HttpOutcome> instead = m_requests.onRequest(request, exchange, m_frame);
        return instead;
    });
}

void SessionUpsets::resumed(const RestartState& state) {
    m_resumed = true;
    m_restarts = state.restarts;
    m_restartWatch.resumed(state);
    if (state.upsetCounts.size() == 7) {
        m_clockSteps = state.upsetCounts[0];
        m_clockMoved = state.upsetCounts[1];
        m_madeBefore = state.upsetCounts[2];
        m_armed = state.upsetCounts[3];
        m_doubles = state.upsetCounts[4];
        m_loadsBefore = state.upsetCounts[5];
        m_turnsBefore = state.upsetCounts[6];
    }
    if (!state.upsetsRandom.empty()) {
        std::istringstream random(state.upsetsRandom);
        random >> m_random;
    }
    if (m_plant && state.plantDone) m_plant->setDone();
}

void SessionUpsets::beforeFrame(long frame, bool started) {
    m_frame = frame;
    if (m_plant && started) m_plant->beforeFrame(m_control);
}

std::optional<SessionUpsets::Breach> SessionUpsets::afterFrame(engine::Director& director, long frame, bool settled) {
    m_scene = sceneClassName(director.getRunningScene());
    bool refusedInPlace = false;
    bool lost = false;
    if (std::optional<RequestUpsets::Event> event = m_requests.takeEvent()) {
        refusedInPlace = event->kind == RequestUpsets::Kind::Verdict;
        lost = event->kind == RequestUpsets::Kind::Lost;
        m_refusals.noteEvent(*event);
    }
    if (m_plant) m_plant->afterFrame(director, frame, m_resumed, refusedInPlace, lost);
    if (m_pending) {
        Breach breach = *m_pending;
        m_pending.reset();
        return breach;
    }
    if (auto restart = m_restartWatch.afterFrame(director, frame, settled)) return restart;
    std::string error;
    if (auto refused = m_clockWatch.afterFrame(frame, settled, error); refused && !held("day-refusals")) return refused;
    if (auto refusal = m_refusals.afterFrame(director, frame, settled, m_requests.resendsOfLast(),
                                                 m_requests.sentAnewSinceLast())) return refusal;
    return std::nullopt;
}

void SessionUpsets::noteLog(std::string_view line) {
    if (m_pending || line.find("Director::popScene: the last scene is popped") == std::string_view::npos) return;
    m_pending = Breach{kEmptied, "the last scene was popped off the stack on " + m_scene + ": the game ends"};
}

bool SessionUpsets::takeStep(engine::Director& director, const ExploreControls& controls, long step, long frame,
                             const Steps& steps) {
    (void)frame;
    // After a restart: the way to the town as a player takes it, then the full load let run.
    if (m_restartWatch.pending() && m_loadWaits < kMostLoadWaits) {
        ++m_loadWaits;
        if (controls.screen().find("IntroScene") != std::string::npos) {
            steps.heading("a touch on the title to start, after the restart");
            steps.play(touchAt(640.f, 360.f, 0));
            return true;
        }
        for (const char* key : kTitleKeys) {
            const std::string text = GameManager::getInstance()->getLanguageString(key);
            for (const ExploreControls::Control& control : controls.controls()) {
                if (text.empty() || control.name != text) continue;
                steps.heading("a tap on \"" + text + "\" on " + controls.screen() + ", after the restart");
                steps.play(touchAt(control.at.x, control.at.y, 0));
                return true;
            }
        }
        // In the town, its whole start-up is waited for at once.
        const bool town = controls.screen().rfind("MainScene", 0) == 0;
        steps.heading("a wait for the full load on " + controls.screen() + ", after the restart");
        steps.play(simple(ScriptLine::Kind::Idle, "", 0));
        steps.queue(simple(ScriptLine::Kind::Idle, "", town ? RestartWatch::kLoadFrames + kLoadWait : kLoadWait));
        return true;
    }
    // The quit popup's yes under a restart's tap would end the game and the run with it, the
    // steps left unplayed: the game closes without the tap there.
    const bool quitAsked = controls.screen().find("EndPopup") != std::string::npos ||
                           treeHasClass(director.getRunningScene(), "EndPopup");
    const bool restartDue = step == m_firstRestart || (step > m_firstRestart && below(1000) < kRestartChance);
    if (restartDue && !held("restart")) {
        const bool reinstall = below(1000) < kReinstallChance;
        const char* word = reinstall ? "reinstall" : "restart";
        ++m_restarts;
        m_loadWaits = 0;
        if (!controls.controls().empty() && below(1000) < kRestartAfterTapChance && !quitAsked) {
            const ExploreControls::Control& control = controls.controls()[below(controls.controls().size())];
            const long after = 1 + static_cast<long>(below(kLatestRestartAfterTap));
            steps.heading(std::string("a tap on \"") + control.name.substr(0, 60) + "\" on " + controls.screen() +
                          ", and the game closed " + std::to_string(after) + " frames later and started again" +
                          (reinstall ? ", reinstalled" : ""));
            steps.play(touchAt(control.at.x, control.at.y, 0));
            steps.queue(simple(ScriptLine::Kind::Restart, word, after));
        } else {
            steps.heading(std::string("the game closed on ") + controls.screen() + " and started again" +
                          (reinstall ? ", reinstalled" : ""));
            steps.play(simple(ScriptLine::Kind::Restart, word, 0));
        }
        return true;
    }
    const std::uint32_t clockChance = clockChanceOn(controls.screen());
    if (m_clock != nullptr && m_control.present() && !held("clock") && below(1000) < clockChance) {
        if (!readBeforeClockStep()) return false;
        const std::int64_t seconds = clockAmount(clockChance != kClockChance);
        steps.heading("the clock moves on " + std::to_string(seconds) + " s on " + controls.screen());
        // The comment goes after the step's own line: the replay moves the clocks as that line plays.
        steps.note(std::string(kClockComment) + std::to_string(seconds) + " s");
        steps.play(simple(ScriptLine::Kind::Idle, "", 0));
        clockStep(seconds);
        return true;
    }
    return false;
}

std::uint32_t SessionUpsets::clockChanceOn(const std::string& screen) {
    return screen.find("ReloadPopup") != std::string::npos ? kClockUnderReloadChance : kClockChance;
}

std::int64_t SessionUpsets::clockAmount(bool underReload) {
    const std::optional<ServerControl::Told>& told = m_clockWatch.told();
    const auto between = [this](std::int64_t least, std::int64_t most) {
        return least + static_cast<std::int64_t>(below(static_cast<std::uint32_t>(most - least + 1)));
    };
    if (underReload && below(2) == 0) return 1800 + between(1, 600);
    switch (below(8)) {
        case 0: return between(5, 120);
        case 1: return between(120, 3540);
        case 2: if (told) return told->reset04 + between(1, 300); return between(3600, 82800);
        case 3: if (told) return told->reset12 + between(1, 300); return between(3600, 82800);
        // Past the half hour the server keeps a key's answer.
        case 4: return 1800 + between(1, 600);
        case 5: return between(3600, 82800);
        case 6: return 86400 + between(0, 3600);
        default: return between(2 * 86400, 3 * 86400);
    }
}

bool SessionUpsets::readBeforeClockStep() {
    const SaveData data;
    std::string error;
    return data.getrecaccessindex() > 0 && m_clockWatch.before(data.getrecaccessindex(), data.getrealphoneservercnt(),
                                                               GameManager::getInstance()->loginStamp, error);
}

void SessionUpsets::clockStep(std::int64_t seconds) {
    // What the server told and held just before, read again: a replay's step comes from its line.
    const bool known = readBeforeClockStep();
    std::string error;
    if (!m_control.advanceClock(seconds, error)) {
        engine::log("explore: the server's clock cannot be moved: %s", error.c_str());
        return;
    }
    if (m_clock != nullptr) m_clock->advance(seconds);
    ++m_clockSteps;
    ++m_processClockSteps;
    m_clockMoved += static_cast<long>(seconds);
    engine::log("explore: the clocks of device and server move on %lld s", static_cast<long long>(seconds));
    if (!known) return;
    // "turns" holds the check of the daily counts back and lets the clock steps be played.
    if (auto breach = m_clockWatch.after(seconds, error); breach && !held("turns")) m_pending = breach;
}

void SessionUpsets::beforeTap(long frame, const Steps& steps) {
    if (held("refusal") || below(1000) >= kRefusalChance) return;
    const std::uint32_t roll = below(10);
    RequestUpsets::Armed armed;
    armed.kind = roll < 4 ? RequestUpsets::Kind::Verdict : roll < 7 ? RequestUpsets::Kind::Lost : RequestUpsets::Kind::Spoiled;
    // Lost and spoiled replies need the server's hostile mode.
    if (armed.kind != RequestUpsets::Kind::Verdict && !m_control.present()) armed.kind = RequestUpsets::Kind::Verdict;
    // A kind held back ("verdict", "lost", "spoiled") is not armed.
    if (held(RequestUpsets::nameOf(armed.kind))) return;
    armed.pick = below(1000);
    armed.frames = kArmedFrames;
    m_requests.arm(armed, frame);
    ++m_armed;
    steps.note(RequestUpsets::comment(armed));
}

bool SessionUpsets::doubleInput(const ExploreControls& controls, std::size_t chosen, const Steps& steps) {
    if (held("double") || below(1000) >= kDoubleChance) return false;
    const ExploreControls::Control& control = controls.controls()[chosen];
    const ExploreControls::Control& other = controls.controls()[below(controls.controls().size())];
    ++m_doubles;
    switch (below(3)) {
        case 0:
            steps.heading("a tap on \"" + control.name.substr(0, 60) + "\" and the back key in one frame on " + controls.screen());
            steps.play(touchAt(control.at.x, control.at.y, 0));
            steps.play(simple(ScriptLine::Kind::Key, "back", 0));
            return true;
        case 1:
            steps.heading("taps on \"" + control.name.substr(0, 60) + "\" and \"" + other.name.substr(0, 60) +
                          "\" in one frame on " + controls.screen());
            steps.play(touchAt(control.at.x, control.at.y, 0));
            steps.play(touchAt(other.at.x, other.at.y, 0));
            return true;
        default:
            // The frame after a tap is the one a transition it starts runs first.
            steps.heading("a tap on \"" + control.name.substr(0, 60) + "\" and on \"" + other.name.substr(0, 60) +
                          "\" as what it starts comes, on " + controls.screen());
            steps.play(touchAt(control.at.x, control.at.y, 0));
            steps.queue(touchAt(other.at.x, other.at.y, 1));
            return true;
    }
}

void SessionUpsets::fillState(RestartState& state, long failedSendings) const {
    std::ostringstream random;
    random << m_random;
    state.upsetsRandom = random.str();
    state.upsetCounts = {m_clockSteps, m_clockMoved, m_requests.made() + m_madeBefore, m_armed, m_doubles,
                         m_restartWatch.checks() + m_loadsBefore, m_clockWatch.checks() + m_turnsBefore};
    state.restarts = static_cast<int>(m_restarts);
    state.plantDone = plantDone();
    state.clean = failedSendings == 0 && m_requests.refusedInPlace() == 0 && m_processClockSteps == 0;
}

std::string SessionUpsets::summary() const {
    return std::to_string(m_restarts) + " restarts, " + std::to_string(m_clockSteps) + " clock steps (" +
           std::to_string(m_clockMoved) + " s), " + std::to_string(m_requests.made() + m_madeBefore) + " refusals of " +
           std::to_string(m_armed) + " armed, " + std::to_string(m_doubles) + " double inputs; " +
           std::to_string(m_restartWatch.checks() + m_loadsBefore) + " full loads after a restart and " +
           std::to_string(m_clockWatch.checks() + m_turnsBefore) + " clock steps checked";
}
