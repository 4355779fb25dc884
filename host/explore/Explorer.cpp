#include "Explorer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "BreachScreenshot.h"
#include "ExploreControls.h"
#include "ExploreTransport.h"
#include "HostOptions.h"
#include "NodeClassName.h"
#include "PinnedClock.h"
#include "ServerRecord.h"
#include "ScriptRunner.h"
#include "StuckReplyTransport.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/BoundedFile.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "net/KeptResults.h"
#include "core/SaveData.h"
#include "engine/ui/Keyboard.h"

namespace {

// The texts typed into an open field: what a player's thumb or paste could put there.
const std::string kOddTexts[] = {
    "",
    "   ",
    std::string(200, 'x'),
    "\xF0\x9F\x99\x82\xF0\x9F\x94\xA5",  // two emoji
    "\"quoted\" 'and' \"",
    "&",
    "%",
};

// The seeded player's coupon, which the platform takes once.
constexpr const char* kSeededCoupon = "WELCOME300";

// A text a player means: a fresh name (letters and digits, as nicknames and guild names take
// them), a short notice, or the seeded coupon.
std::string validText(std::uint32_t pick, std::uint32_t seed, long step) {
    const std::string fresh = std::to_string(seed % 1000) + std::to_string(step);
    switch (pick % 4) {
        case 0: return "Wren" + fresh;
        case 1: return "Hollow" + fresh;
        case 2: return "Meet at the gate at dusk";
        default: return kSeededCoupon;
    }
}

// The questions whose yes cannot be undone within a run: leaving the guild, closing it, the
// account's deletion, leaving a fight. Asked, the player mostly answers no (the back key).
constexpr const char* kLastingQuestions[] = {"globalstr634", "globalstr643", "globalstr2069", "globalstr697"};
constexpr std::uint32_t kLastingYesChance = 10;

// Fights: the screens on which the player lets the fight run to its end.
bool fighting(const std::string& screen) { return screen.rfind("BattleScene", 0) == 0; }
constexpr std::uint32_t kFightBackChance = 2;
constexpr std::uint32_t kFightWaitChance = 40;
// The frames an order armed in a fight waits for its end's report.
constexpr long kFightArmedFrames = 6000;

// Chances out of 100 of each kind of step.
constexpr std::uint32_t kTypeChance = 45;    // while a field is open
constexpr std::uint32_t kValidTextChance = 50;  // of the texts typed
constexpr std::uint32_t kReturnChance = 10;  // while a field is open
constexpr std::uint32_t kBackChance = 7;
constexpr long kMostExtraBack = 40;
constexpr std::uint32_t kWaitChance = 8;
constexpr std::uint32_t kDragChance = 10;
// The frames a wait step lets pass, at least and at most.
constexpr long kShortestWait = 10;
constexpr long kLongestWait = 240;
// The frames between the player being able to act and the next step.
constexpr long kLeastGap = 2;
constexpr long kMostGap = 14;
constexpr int kDragMoves = 6;
// Of the taps that send requests: their replies held for a while (a slow network), and the
// back key pressed before they come.
constexpr std::uint32_t kHurryChance = 12;
constexpr std::uint32_t kHurryWantedChance = 60;
constexpr long kShortestHold = 20;
constexpr long kLongestHold = 90;
// Of the taps hurried so: the same control tapped again while its replies are out.
constexpr std::uint32_t kAgainShare = 30;
// Of the other taps outside fights: the back key as soon as the screen they lead to shows, within
// the frames given.
constexpr std::uint32_t kBackOnShowChance = 6;
constexpr long kLongestShow = 120;
// Of the back keys outside fights: a tap on the screen in the frames after it, while it goes.
constexpr std::uint32_t kTapWhileGoingChance = 15;
constexpr long kEarliestGoingTap = 3;
constexpr long kLatestGoingTap = 20;
// Of the taps outside fights and the waits in them: the replies of the next spending request
// held for a while, and the back key pressed while they are out.
constexpr std::uint32_t kHoldChance = 6;
constexpr std::uint32_t kHoldWantedChance = 40;
// Of the holds armed so: a tap on the screen while the held request is out, instead of the back key.
constexpr std::uint32_t kTapWhileHeldShare = 40;
// Of the waits in a fight: the hard order armed for its end's report, or else its reply held.
constexpr std::uint32_t kFightHardChance = 15;
constexpr std::uint32_t kFightHoldChance = 25;
// Of the orders armed: those that take any request (the hard order only), and any spending one;
// the rest take the spending pages the run has not yet met in their way.
constexpr std::uint32_t kAnyRequestShare = 15;
constexpr std::uint32_t kAnySpendingShare = 20;
// The frames a run goes on after its last step, at least: a wait step's longest and more.
constexpr long kTailFrames = 300;
// Of the taps outside fights: every sending fails for a while from the tap on (none reaches the
// server), long enough at times for the runner to give up and the reload popup to come; a
// timeout's failure comes some frames after its sending. The back key is pressed meanwhile now
// and then.
constexpr std::uint32_t kFailChance = 6;
constexpr long kShortestFailing = 20;
constexpr long kLongestFailing = 700;
constexpr long kEarliestTimeout = 10;
constexpr long kLatestTimeout = 45;
constexpr std::uint32_t kFailBackChance = 40;
// Of the taps outside fights: the hard order armed (HardOrder).
constexpr std::uint32_t kHardChance = 8;
constexpr std::uint32_t kHardWantedChance = 60;
// Of the taps towards a page a route seeks.
constexpr std::uint32_t kHardRouteChance = 35;
// Of the steps on a screen that offers a way to a screen not reached yet: the way is taken.
constexpr std::uint32_t kRouteChance = 60;
// Of the steps elsewhere while a way is left: the back key, besides the screen's own chance.
constexpr std::uint32_t kAwayBackChance = 15;
constexpr const char* kTown = "MainScene";
// Of the valid texts typed: the field is cleared first (a field keeps the text typed before).
constexpr std::uint32_t kClearChance = 85;
constexpr long kClearPresses = 250;
constexpr const char* kQuitPopup = "EndPopup";
// The frames a step waits at most for a cover over the whole screen to go.
constexpr long kLongestVeil = 120;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string lineText(const ScriptLine& line, long after) {
    using Kind = ScriptLine::Kind;
    char point[64];
    std::snprintf(point, sizeof point, "%.0f %.0f", line.x, line.y);
    std::string command;
    switch (line.kind) {
        case Kind::Touch: command = std::string("touch ") + point; break;
        case Kind::Down: command = std::string("down ") + point; break;
        case Kind::Move: command = std::string("move ") + point; break;
        case Kind::Up: command = std::string("up ") + point; break;
        case Kind::Key: command = "key " + line.text; break;
        case Kind::Type: command = "type " + quoted(line.text); break;
        case Kind::Delete: command = "delete " + std::to_string(line.count); break;
        case Kind::Restart: command = line.text; break;
        default: command = "idle"; break;
    }
    return "+" + std::to_string(after) + " " + command;
}

ScriptLine pointLine(ScriptLine::Kind kind, float x, float y, long after) {
    ScriptLine line;
    line.kind = kind;
    line.relative = true;
    line.frame = after;
    line.x = std::round(x);
    line.y = std::round(y);
    return line;
}

// A failing while as a comment writes it: "<frames> frames: <failure>[ <late> frames late]".
bool readFailing(std::string_view text, ExploreTransport::Failing& failing) {
    char name[16] = {};
    long late = 0;
    const int read = std::sscanf(std::string(text).c_str(), "%ld frames: %15s %ld frames late", &failing.until, name, &late);
    if (read < 2 || !ExploreTransport::failureNamed(name, failing.failure)) return false;
    failing.late = read == 3 ? late : 0;
    return true;
}

std::string failingText(long frames, ExploreTransport::Failure failure, long late) {
    return std::to_string(frames) + " frames: " + ExploreTransport::nameOf(failure) +
           (late > 0 ? " " + std::to_string(late) + " frames late" : std::string());
}

// The texts the device draws for a text written in English: its language's text of each key
// whose English text reads so.
std::vector<std::string> drawnTextsOf(const std::string& english) {
    std::vector<std::string> out;
    const GameManager* game = GameManager::getInstance();
    const Json::Value& table = game->textTable.value();
    if (!table.isObject()) return out;
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        const Json::Value* en = entry->isObject() ? entry->find("en", "en" + 2) : nullptr;
        if (en == nullptr || !en->isString() || en->asString() != english) continue;
        std::string drawn = game->getLanguageString(entry.name());
        if (!drawn.empty() && std::find(out.begin(), out.end(), drawn) == out.end()) out.push_back(std::move(drawn));
    }
    return out;
}

// One line of a step's comment: no line break, no control bytes.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text.size() > 80 ? text.substr(0, 80) + "..." : text;
}

double machineSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Explorer::Explorer(Options options) : m_options(std::move(options)), m_random(m_options.seed.value_or(0)) {}

Explorer::~Explorer() = default;

bool Explorer::open() {
    m_startedAt = std::chrono::steady_clock::now();
    m_runStartedAt = machineSeconds();
    std::optional<UpsetPlants> upsetPlant;
    if (!m_options.plant.empty() && !UpsetPlants::parse(m_options.plant, upsetPlant)) {
        std::string error;
        if (!ExplorePlants::parse(m_options.plant, m_plants, error)) {
            std::fprintf(stderr, "thornveil: %s (%s, or %s)\n", error.c_str(), ExplorePlants::usage(), UpsetPlants::usage());
            return false;
        }
    }
    m_upsets = std::make_unique<SessionUpsets>(m_options.seed.value_or(0), m_options.serverControl, std::move(upsetPlant));
    if (const char* held = std::getenv("THORNVEIL_EXPLORE_HOLD"); held != nullptr) m_upsets->holdFrom(held);
    if (!m_options.resume.empty()) {
        std::string error;
        m_resumed = RestartState::read(m_options.resume, error);
        if (!m_resumed) {
            std::fprintf(stderr, "thornveil: --resume: %s\n", error.c_str());
            return false;
        }
    }
    if (!m_options.knownTexts.empty()) {
        std::vector<ReadableTexts::Known> known;
        std::string error;
        if (!ReadableTexts::readKnown(m_options.knownTexts, known, error)) {
            std::fprintf(stderr, "thornveil: the known texts: %s\n", error.c_str());
            return false;
        }
        m_invariants.setKnownTexts(std::move(known));
    }
    if (!m_options.replay.empty()) {
        const engine::BoundedFile::Result read = engine::BoundedFile::read(m_options.replay, 1024 * 1024);
        if (!read.ok) {
            std::fprintf(stderr, "thornveil: the replay %s %s\n", m_options.replay.c_str(), read.error.c_str());
            return false;
        }
        std::vector<ScriptLine> lines;
        std::string error;
        if (!InputScript::parse(read.text, lines, error)) {
            std::fprintf(stderr, "thornveil: %s: %s\n", m_options.replay.c_str(), error.c_str());
            return false;
        }
        // The held replies: each hold comment names the line before it.
        int number = 0;
        int lastCommand = 0;
        for (std::size_t at = 0; at <= read.text.size();) {
            const std::size_t end = std::min(read.text.find('\n', at), read.text.size());
            const std::string_view line(read.text.data() + at, end - at);
            ++number;
            if (line.rfind(kHeldReplies, 0) == 0) {
                m_replayHolds[lastCommand] = std::strtol(std::string(line.substr(std::string_view(kHeldReplies).size())).c_str(), nullptr, 10);
            } else if (line.rfind(kFailingSendings, 0) == 0) {
                ExploreTransport::Failing failing;
                if (!readFailing(line.substr(std::string_view(kFailingSendings).size()), failing)) {
                    std::fprintf(stderr, "thornveil: %s: line %d: a failing while it cannot read\n", m_options.replay.c_str(), number);
                    return false;
                }
                m_replayFails[lastCommand] = failing;
            } else if (line.rfind(SessionUpsets::kClockComment, 0) == 0) {
                m_replayClock[lastCommand] =
                    std::strtoll(std::string(line.substr(std::string_view(SessionUpsets::kClockComment).size())).c_str(), nullptr, 10);
            } else if (line.rfind(RequestUpsets::kComment, 0) == 0) {
                RequestUpsets::Armed armed;
                if (!RequestUpsets::parse(std::string(line.substr(std::string_view(RequestUpsets::kComment).size())), armed)) {
                    std::fprintf(stderr, "thornveil: %s: line %d: a refusal it cannot read\n", m_options.replay.c_str(), number);
                    return false;
                }
                m_replayRefusals[lastCommand] = armed;
            } else if (line.rfind(kFailingFrom, 0) == 0 || line.rfind(kHoldingFrom, 0) == 0) {
                const bool failingFrom = line.rfind(kFailingFrom, 0) == 0;
                std::string_view rest;
                Takes takes;
                bool read = Takes::read(line.substr(std::string_view(failingFrom ? kFailingFrom : kHoldingFrom).size()), takes, rest);
                if (read && failingFrom) {
                    constexpr std::string_view kArmed = " of the line above on, armed for ";
                    FailFrom from{{}, takes};
                    read = rest.rfind(kArmed, 0) == 0 && readFailing(rest.substr(kArmed.size()), from.failing);
                    if (read) m_replayFailFroms[lastCommand] = from;
                } else if (read) {
                    HoldFrom hold{0, 0, takes};
                    read = std::sscanf(std::string(rest).c_str(), " of the line above on are held for %ld frames, armed for %ld frames",
                                       &hold.frames, &hold.armed) == 2;
                    if (read) m_replayHoldFroms[lastCommand] = hold;
                }
                if (!read) {
                    std::fprintf(stderr, "thornveil: %s: line %d: an armed order it cannot read\n", m_options.replay.c_str(), number);
                    return false;
                }
            } else if (line.rfind(kFailingEnds, 0) == 0) {
                m_replayFailEnds.insert(lastCommand);
            } else if (!line.empty() && line[0] != '#') {
                lastCommand = number;
                const bool idle = line.size() >= 5 && line.compare(line.size() - 5, 5, " idle") == 0;
                if (!idle) m_replayInputs[number] = line.size() >= 9 && line.compare(line.size() - 9, 9, " key back") == 0;
            }
            at = end + 1;
        }
        // Started again after a restart: the steps go on after its line.
        if (m_resumed) {
            const int after = m_resumed->line;
            lines.erase(std::remove_if(lines.begin(), lines.end(), [after](const ScriptLine& l) { return l.number <= after; }),
                        lines.end());
            resume(*m_resumed);
        }
        m_replay = std::make_unique<ScriptRunner>(std::move(lines));
        return true;
    }
    if (m_resumed) {
        m_record.open(m_options.record, std::ios::binary | std::ios::app);
        if (!m_record) {
            std::fprintf(stderr, "thornveil: cannot write the explored steps to %s\n", m_options.record.c_str());
            return false;
        }
        resume(*m_resumed);
        return true;
    }
    m_record.open(m_options.record, std::ios::binary | std::ios::trunc);
    if (!m_record) {
        std::fprintf(stderr, "thornveil: cannot write the explored steps to %s\n", m_options.record.c_str());
        return false;
    }
    m_record << "# The steps explored from seed " << *m_options.seed << " after the start " << m_options.start
             << ", one \"# step\" heading each.\n# Replay: thornveil --script " << m_options.start << " --replay "
             << m_options.record << " (with the explored run's other options), or scripts/explore.sh --replay.\n";
    m_record.flush();
    return true;
}

std::unique_ptr<Explorer> Explorer::fromOptions(const HostOptions& options) {
    if (!options.explore && options.replay.empty()) return nullptr;
    Options mine;
    mine.seed = options.explore;
    mine.steps = options.steps;
    mine.replay = options.replay;
    mine.record = options.record.empty() ? options.dataFolder + "/explored.script" : options.record;
    mine.start = options.script.empty() ? "(none)" : options.script;
    mine.plant = options.plant;
    mine.dataFolder = options.dataFolder;
    mine.resume = options.resume;
    mine.serverControl = options.serverControl;
    mine.knownTexts = options.knownTexts;
    return std::make_unique<Explorer>(std::move(mine));
}

std::shared_ptr<engine::HttpTransport> Explorer::transportFor(const HostOptions& options,
                                                              std::shared_ptr<engine::HttpTransport> inner) {
    if (!options.explore && options.replay.empty()) return inner;
    if (!options.plantStuckReply.empty()) inner = std::make_shared<StuckReplyTransport>(std::move(inner), options.plantStuckReply);
    return std::make_shared<ExploreTransport>(std::move(inner));
}

void Explorer::noteLog(std::string_view line) {
    m_invariants.noteLog(line, m_base >= 0);
    if (m_base >= 0) m_upsets->noteLog(line);
    // A replay's wait-log lines wait for the game's lines as the start script's do.
    if (m_replay) m_replay->noteLog(line);
}

void Explorer::noteLogs(const engine::LogCapture& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) noteLog(lines.line(i));
}

bool Explorer::beforeFrame(engine::Director& director, long frame, bool startDone) {
    ExploreTransport* transport = ExploreTransport::current();
    // A reply handed over here may take nodes of the last frame's drawing away with it: the next
    // step reads a drawing made after it.
    const bool handedOver = transport != nullptr && transport->releaseDue(frame) > 0;
    if (!m_waysAttached && transport != nullptr) {
        m_waysAttached = true;
        transport->setSendingListener([this](const ExploreTransport::Request& request, bool failed) {
            if (failed) m_upsets->noteFailedSending(request);
            if (m_base < 0) return;
            m_ways.noteSent(PageWays::pageOf(request.page, request.read), request.key, failed);
            m_steering.noteSent(PageWays::pageOf(request.page, request.read));
        });
        transport->addCompletionListener([this](const ExploreTransport::Request& request, bool) {
            if (m_base >= 0) m_ways.noteHandedOver(PageWays::pageOf(request.page, request.read), request.key, request.answered);
        });
    }
    if (!m_plantsAttached && transport != nullptr) {
        if (m_plants) m_plants->attach(*transport);
        m_upsets->attach(*transport);
        m_plantsAttached = true;
    }
    if (m_plants) m_plants->beforeFrame(director, startDone && m_base >= 0);
    m_upsets->beforeFrame(frame, startDone && m_base >= 0);
    if (!startDone || m_breached) return !m_breached;
    if (m_base < 0) {
        m_base = frame;
        m_nextStepAt = frame;
        engine::log("explore: the start is through at frame %ld", frame);
        m_routes.translate(drawnTextsOf);
        if (!m_resumed) m_startedAt = std::chrono::steady_clock::now();
        if (!m_resumed) m_runStartedAt = machineSeconds();
    }
    if (m_replay) {
        // Once every line has run the runner names no line (0): the lines' comments (a clock step,
        // replies held) were played with their lines and are not played again.
        const int lineBefore = m_replay->currentLine() != 0 ? m_replay->currentLine() : 1 << 30;
        const long sentBefore = transport != nullptr ? transport->sent() : 0;
        // A failing while starts before its line plays (its tap's own sendings fail), and is
        // taken back when the line waits for a later frame.
        const auto failing = m_replayFails.find(lineBefore);
        const ExploreTransport::Failing failingBefore = transport != nullptr ? transport->failing() : ExploreTransport::Failing{};
        if (failing != m_replayFails.end() && transport != nullptr) {
            ExploreTransport::Failing from = failing->second;
            from.until += frame;
            transport->fail(from);
        }
        // A refusal armed before its line plays (its tap's requests are the ones refused), and
        // taken back when the line waits for a later frame, as a failing while is.
        const auto armed = m_replayRefusals.find(lineBefore);
        const auto armingBefore = m_upsets->arming();
        if (armed != m_replayRefusals.end()) m_upsets->arm(armed->second, frame);
        // A hard order armed at its line, or its failing ended before the line plays.
        const auto failFrom = m_replayFailFroms.find(lineBefore);
        if (failFrom != m_replayFailFroms.end() && transport != nullptr) {
            transport->failFrom(failFrom->second.takes.which(), failFrom->second.failing.failure,
                                failFrom->second.failing.late, frame + failFrom->second.failing.until);
        }
        const auto held = m_replayHoldFroms.find(lineBefore);
        if (held != m_replayHoldFroms.end() && transport != nullptr) {
            transport->holdFrom(held->second.takes.which(), held->second.frames, frame + held->second.armed);
        }
        const bool ends = m_replayFailEnds.count(lineBefore) != 0 && transport != nullptr;
        const ExploreTransport::Failing failingBeforeEnd = transport != nullptr ? transport->failing() : ExploreTransport::Failing{};
        if (ends) transport->fail(ExploreTransport::Failing{});
        const ScriptRunner::State state = m_replay->beforeFrame(director, frame - m_base);
        // A restart line ends the process: the lines after it play in the next one. Lines done
        // before this frame (currentLine 0) leave nothing to play: no clock step, hold or input
        // comes again in the frames after the last line.
        const int lineAfter = state == ScriptRunner::State::Playing   ? m_replay->currentLine()
                              : state == ScriptRunner::State::Restart ? m_replay->restartLine() + 1
                              : lineBefore == 0                       ? 0
                                                                      : 1 << 30;
        if (armed != m_replayRefusals.end() && lineAfter <= lineBefore) m_upsets->rearm(armingBefore);
        for (auto step = m_replayClock.lower_bound(lineBefore); step != m_replayClock.end() && step->first < lineAfter; ++step) {
            m_upsets->clockStep(step->second);
        }
        if (state == ScriptRunner::State::Restart) {
            m_restartAsked = true;
            m_restartLine = m_replay->restartLine();
            m_reinstall = m_replay->reinstall();
            return false;
        }
        if (failing != m_replayFails.end() && transport != nullptr && lineAfter <= lineBefore) transport->fail(failingBefore);
        if (failFrom != m_replayFailFroms.end() && transport != nullptr && lineAfter <= lineBefore) {
            transport->failFrom(nullptr, failFrom->second.failing.failure, failFrom->second.failing.late, -1);
        }
        if (ends && lineAfter <= lineBefore) transport->fail(failingBeforeEnd);
        if (held != m_replayHoldFroms.end() && transport != nullptr && lineAfter <= lineBefore) {
            transport->holdFrom(nullptr, held->second.frames, -1);
        }
        for (auto hold = m_replayHolds.lower_bound(lineBefore); hold != m_replayHolds.end() && hold->first < lineAfter; ++hold) {
            if (transport != nullptr) transport->holdSentAfter(sentBefore, frame + hold->second);
        }
        for (auto input = m_replayInputs.lower_bound(lineBefore); input != m_replayInputs.end() && input->first < lineAfter;
             ++input) {
            noteInput(input->second);
        }
        if (state == ScriptRunner::State::Failed) {
            std::printf("replay: the steps do not replay: %s\n", m_replay->failure().c_str());
            m_notReplayed = true;
            return false;
        }
        if (state != ScriptRunner::State::Playing && m_stepsDoneAt < 0) m_stepsDoneAt = frame;
        return true;
    }
    if (m_backOnShow && m_queued.empty()) {
        // The back key in the frame after the tap's screen first shows (a viewer closed before
        // its first frame).
        if (frame > m_showUntil) {
            m_backOnShow = false;
        } else if (ExploreControls::screenOf(director) != m_showFrom) {
            m_backOnShow = false;
            ScriptLine back;
            back.kind = ScriptLine::Kind::Key;
            back.text = "back";
            back.relative = true;
            back.frame = frame - m_base - m_lastLine;
            m_queued.push_back(back);
        }
    }
    if (m_holdArmed && transport != nullptr) {
        if (transport->heldFromFrame() != m_heldSeen) {
            // The held request is out: the back key while it is, or now and then a tap on the
            // screen (the sweep button while the automatic repeat's sweep is out).
            m_holdArmed = false;
            const long after = frame - m_base - m_lastLine + 2 + static_cast<long>(below(static_cast<std::uint32_t>(m_holdFrames - 4)));
            const ExploreControls controls = ExploreControls::read(director);
            if (!controls.controls().empty() && below(100) < kTapWhileHeldShare) {
                const ExploreControls::Control& control = controls.controls()[below(controls.controls().size())];
                m_queued.push_back(pointLine(ScriptLine::Kind::Touch, control.at.x, control.at.y, after));
            } else {
                ScriptLine back;
                back.kind = ScriptLine::Kind::Key;
                back.text = "back";
                back.relative = true;
                back.frame = after;
                m_queued.push_back(back);
            }
        } else if (frame > m_holdArmedUntil) {
            m_holdArmed = false;
        }
    }
    bool played = false;
    while (!m_queued.empty() && m_queued.front().frame <= frame - m_base - m_lastLine) {
        play(director, m_queued.front(), frame);
        m_queued.erase(m_queued.begin());
        played = true;
    }
    if (m_restartAsked) return false;
    // A line just played (a back key) may have taken nodes of the last frame's drawing away too.
    if (!m_queued.empty() || m_stepsDoneAt >= 0 || played) return true;
    if (m_step >= m_options.steps) {
        m_stepsDoneAt = frame;
        return true;
    }
    if (m_invariants.settled() && frame >= m_nextStepAt && !handedOver) {
        // A screen coming in under its black cover is waited for, as a player waits to see it.
        const bool veiled = ExploreControls::veiled(director);
        if (veiled && m_veiledSince < 0) m_veiledSince = frame;
        if (!veiled) m_veiledSince = -1;
        if (veiled && frame - m_veiledSince < kLongestVeil) return true;
        m_veiledSince = -1;
        takeStep(director, frame);
    }
    return !m_restartAsked;
}

void Explorer::takeStep(engine::Director& director, long frame) {
    using Kind = ScriptLine::Kind;
    ++m_step;
    m_nextStepAt = frame + kLeastGap + static_cast<long>(below(kMostGap - kLeastGap + 1));
    // A hard order under way plays its own steps.
    if (const ExploreTransport* transport = ExploreTransport::current(); transport != nullptr && !m_hard.idle()) {
        const std::uint32_t leave = below(100);
        const std::uint32_t retry = below(100);
        if (const std::optional<HardOrder::Move> move = m_hard.step(director, *transport, frame, leave, retry)) {
            playMove(director, *move, frame);
            return;
        }
    }
    const bool keyboardOpen = engine::ui::Keyboard::getInstance().isOpen();
    if (!keyboardOpen) m_typedSinceOpen = false;
    if (keyboardOpen) {
        const std::uint32_t roll = below(100);
        // One text a field opened: typed on, a fresh name would be a fresh name no more.
        if (roll < kTypeChance && !m_typedSinceOpen) {
            m_typedSinceOpen = true;
            ScriptLine line;
            line.kind = Kind::Type;
            const bool valid = below(100) < kValidTextChance;
            line.text = valid ? validText(below(4), m_options.seed.value_or(0), m_step) : kOddTexts[below(std::size(kOddTexts))];
            const bool clear = valid && below(100) < kClearChance;
            writeStepHeading(std::string(clear ? "the field cleared, " : "") + "type " + quoted(oneLine(line.text)));
            if (clear) {
                ScriptLine deletes;
                deletes.kind = Kind::Delete;
                deletes.count = kClearPresses;
                play(director, deletes, frame);
            }
            play(director, line, frame);
            return;
        }
        if (roll < kTypeChance + kReturnChance) {
            ScriptLine line;
            line.kind = Kind::Key;
            line.text = "return";
            writeStepHeading("the keyboard's return key");
            play(director, line, frame);
            return;
        }
    }
    const ExploreControls controls = ExploreControls::read(director);
    noteScreens(controls.screen());
    if (!fighting(controls.screen()) && m_upsets->takeStep(director, controls, m_step, frame, upsetSteps(director, frame))) return;
    if (controls.screen() == m_screen) {
        ++m_stepsOnScreen;
    } else {
        m_screen = controls.screen();
        m_stepsOnScreen = 0;
    }
    // Once the player has tried all a screen offers, the longer it holds the player the likelier
    // the back key: a player leaves a popup whose buttons were all tried, and stays in a new one.
    // A fight is let run: the pause's way out would end it before its result.
    const bool fight = fighting(controls.screen());
    std::size_t untriedControls = 0;
    for (const ExploreControls::Control& control : controls.controls()) untriedControls += m_taps.count(control.key) == 0 ? 1 : 0;
    const bool untried = untriedControls > 0;
    if (!fight) m_steering.arrived(controls.screen(), untriedControls);
    // A screen that offers no way on while screens wait to be reached is left sooner: the ways
    // start in the town and lead on from it.
    const auto reached = [this](const std::string& name) { return m_reached.count(name) != 0; };
    if (!fight) m_routes.arrived(controls.screen(), controls.controls());
    const std::optional<ExploreRoutes::Way> way =
        fight ? std::nullopt : m_routes.wayOn(controls.screen(), controls.controls(), reached, m_random());
    const bool elsewhere = !way && m_routes.anyLeft(reached) && controls.screen() != kTown;
    const std::uint32_t back =
        fight ? kFightBackChance
              : kBackChance + (untried ? 0u : static_cast<std::uint32_t>(std::min<long>(kMostExtraBack, 2 * m_stepsOnScreen))) +
                    (elsewhere ? kAwayBackChance : 0u);
    const std::uint32_t wait = fight ? kFightWaitChance : kWaitChance;
    const std::uint32_t roll = below(100);
    // The quit popup's yes would end the game and the run with it: it is left as it came.
    // (A banner over it takes the front, but its yes still answers.)
    const bool quitAsked = controls.screen().find(kQuitPopup) != std::string::npos ||
                           treeHasClass(director.getRunningScene(), kQuitPopup);
    bool lastingAsked = false;
    for (const char* key : kLastingQuestions) {
        const std::string question = GameManager::getInstance()->getLanguageString(key);
        for (const ExploreControls::Control& control : controls.controls()) {
            lastingAsked = lastingAsked || (!question.empty() && control.name == question);
        }
    }
    const bool sayNo = lastingAsked && below(100) >= kLastingYesChance;
    // A way towards a screen not reached yet, when the screen offers one.
    if (!fight && !quitAsked && !sayNo) {
        if (way && below(100) < kRouteChance) {
            m_routes.taken(*way);
            if (way->kind == ExploreRoutes::Way::Kind::Tap) {
                const ExploreControls::Control& control = controls.controls()[way->control];
                ++m_taps[control.key];
                m_steering.tapped(control.key);
                writeStepHeading("a tap on \"" + oneLine(control.name) + "\" on " + controls.screen() + ", towards " + way->target);
                const ExploreTransport* transport = ExploreTransport::current();
                const long sentBefore = transport != nullptr ? transport->sent() : 0;
                m_upsets->beforeTap(frame, upsetSteps(director, frame));
                // A tap that sends the page a route seeks is the one whose hard order counts most.
                const bool failing = maybeHard(frame, control.key, HardOrder::kArmedFrames, way->target.rfind("page:", 0) == 0) ||
                                     maybeFail(frame);
                const bool holding = !failing && maybeHold(frame, control.key, HardOrder::kArmedFrames);
                play(director, pointLine(Kind::Touch, control.at.x, control.at.y, 0), frame);
                if (!failing && !holding && !maybeHurry(sentBefore, frame, control.key, control.at)) {
                    maybeBackOnShow(controls.screen(), frame);
                }
                return;
            }
            // The whole screen: across the street's width, or up and down a list in the middle.
            using WayKind = ExploreRoutes::Way::Kind;
            const struct {
                WayKind kind;
                const char* name;
                engine::Vec2 from, to;
            } kWholeDrags[] = {
                {WayKind::DragLeft, "left", {1250.f, 400.f}, {0.f, 400.f}},
                {WayKind::DragRight, "right", {30.f, 400.f}, {1280.f, 400.f}},
                {WayKind::DragUp, "up", {640.f, 150.f}, {640.f, 550.f}},
                {WayKind::DragDown, "down", {640.f, 550.f}, {640.f, 150.f}},
            };
            for (const auto& whole : kWholeDrags) {
                if (whole.kind != way->kind) continue;
                writeStepHeading(std::string("a drag ") + whole.name + " over " + controls.screen() + ", towards " + way->target);
                drag(director, frame, whole.from, whole.to);
            }
            return;
        }
    }
    if (roll < back || controls.controls().empty() || quitAsked || sayNo) {
        ScriptLine line;
        line.kind = Kind::Key;
        line.text = "back";
        writeStepHeading("the back key on " + controls.screen());
        play(director, line, frame);
        // Now and then a tap on the screen while it goes (a hub fading out to the town); never
        // while the quit popup stands, nor on the town, whose back key brings it up: its yes under
        // the tap would end the run's game. The chance is drawn all the same, so that the seeds
        // play as before up to there.
        if (!fight && !controls.controls().empty() && below(100) < kTapWhileGoingChance && !quitAsked &&
            controls.screen() != kTown) {
            const ExploreControls::Control& control = controls.controls()[below(controls.controls().size())];
            m_queued.push_back(pointLine(Kind::Touch, control.at.x, control.at.y,
                                         kEarliestGoingTap + static_cast<long>(below(kLatestGoingTap - kEarliestGoingTap + 1))));
        }
        return;
    }
    if (roll < back + wait) {
        const long frames = kShortestWait + static_cast<long>(below(kLongestWait - kShortestWait + 1));
        ScriptLine line;
        line.kind = Kind::Idle;
        writeStepHeading("a wait of " + std::to_string(frames) + " frames on " + controls.screen());
        // A fight's end reports by itself: the order is armed for the rest of the fight.
        if (fight && !maybeHard(frame, {}, kFightArmedFrames)) maybeHold(frame, {}, kFightArmedFrames);
        play(director, line, frame);
        m_nextStepAt = frame + frames;
        return;
    }
    if (roll < back + wait + kDragChance && !controls.dragAreas().empty()) {
        const engine::Rect& area = controls.dragAreas()[below(controls.dragAreas().size())];
        const bool vertical = area.size.height >= area.size.width;
        const float length = (vertical ? area.size.height : area.size.width) * (0.3f + 0.15f * below(100) / 100.f);
        const float sign = below(2) == 0 ? 1.f : -1.f;
        const float x = area.getMidX();
        const float y = area.getMidY();
        writeStepHeading(std::string("a drag ") + (vertical ? (sign > 0 ? "up" : "down") : (sign > 0 ? "right" : "left")) +
                         " on " + controls.screen());
        drag(director, frame, engine::Vec2(x, y),
             vertical ? engine::Vec2(x, y + sign * length) : engine::Vec2(x + sign * length, y));
        return;
    }
    // A tap, the controls weighted so that the ones tapped least and the ones that led to what was
    // not reached before come first (ExploreSteering).
    std::vector<double> weights;
    double total = 0;
    for (const ExploreControls::Control& control : controls.controls()) {
        const auto found = m_taps.find(control.key);
        const double weight = m_steering.weight(control.key, found == m_taps.end() ? 0 : found->second, m_ways);
        weights.push_back(weight);
        total += weight;
    }
    double pick = total * (static_cast<double>(m_random()) / 4294967296.0);
    std::size_t chosen = 0;
    for (; chosen + 1 < weights.size() && pick >= weights[chosen]; ++chosen) pick -= weights[chosen];
    const ExploreControls::Control& control = controls.controls()[chosen];
    ++m_taps[control.key];
    if (!fight) m_steering.tapped(control.key);
    const SessionUpsets::Steps upsets = upsetSteps(director, frame);
    if (!fight && m_upsets->doubleInput(controls, chosen, upsets)) return;
    writeStepHeading("a tap on \"" + oneLine(control.name) + "\" on " + controls.screen());
    const ExploreTransport* transport = ExploreTransport::current();
    const long sentBefore = transport != nullptr ? transport->sent() : 0;
    if (!fight) m_upsets->beforeTap(frame, upsets);
    const bool failing = !fight && (maybeHard(frame, control.key, HardOrder::kArmedFrames) || maybeFail(frame));
    const bool holding = !fight && !failing && maybeHold(frame, control.key, HardOrder::kArmedFrames);
    play(director, pointLine(Kind::Touch, control.at.x, control.at.y, 0), frame);
    if (!fight && !failing && !holding && !maybeHurry(sentBefore, frame, control.key, control.at)) {
        maybeBackOnShow(controls.screen(), frame);
    }
}

void Explorer::drag(engine::Director& director, long frame, engine::Vec2 from, engine::Vec2 to) {
    using Kind = ScriptLine::Kind;
    play(director, pointLine(Kind::Down, from.x, from.y, 0), frame);
    for (int i = 1; i <= kDragMoves; ++i) {
        const float part = static_cast<float>(i) / kDragMoves;
        m_queued.push_back(pointLine(Kind::Move, from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part, 1));
    }
    const ScriptLine last = m_queued.back();
    m_queued.push_back(pointLine(Kind::Up, last.x, last.y, 1));
}

bool Explorer::maybeFail(long frame) {
    ExploreTransport* transport = ExploreTransport::current();
    if (transport == nullptr || !m_hard.idle() || below(100) >= kFailChance) return false;
    ExploreTransport::Failing failing;
    failing.failure = static_cast<ExploreTransport::Failure>(below(3));
    const long frames = kShortestFailing + static_cast<long>(below(kLongestFailing - kShortestFailing + 1));
    failing.until = frame + frames;
    if (failing.failure == ExploreTransport::Failure::Timeout) {
        failing.late = kEarliestTimeout + static_cast<long>(below(kLatestTimeout - kEarliestTimeout + 1));
    }
    transport->fail(failing);
    addComment(kFailingSendings + failingText(frames, failing.failure, failing.late));
    if (below(100) < kFailBackChance) {
        ScriptLine back;
        back.kind = ScriptLine::Kind::Key;
        back.text = "back";
        back.relative = true;
        back.frame = 2 + static_cast<long>(below(static_cast<std::uint32_t>(std::min(frames, 240L))));
        m_queued.push_back(back);
    }
    return true;
}

bool Explorer::maybeHard(long frame, const std::string& control, long armed, bool towardsPage) {
    ExploreTransport* transport = ExploreTransport::current();
    if (transport == nullptr || !m_hard.idle()) return false;
    // A control that sent a page still to be answered after failing arms it mostly; a fight (no
    // control) more often than a tap, its end's report being one request in many frames.
    const bool wanted = m_steering.sendsLacking(control, m_ways, PageWays::Way::AnsweredAfterFailing);
    const std::uint32_t chance = control.empty() ? kFightHardChance
                                 : wanted        ? kHardWantedChance
                                 : towardsPage   ? kHardRouteChance
                                                 : kHardChance;
    if (below(100) >= chance) return false;
    const auto failure = static_cast<ExploreTransport::Failure>(below(3));
    const long late = failure == ExploreTransport::Failure::Timeout
                          ? kEarliestTimeout + static_cast<long>(below(kLatestTimeout - kEarliestTimeout + 1))
                          : 0;
    // Mostly a page still to be answered after failing, so that the run meets each in that way.
    const Takes takes = takesFor(true, control.empty());
    m_hard.arm(*transport, frame, armed, takes.which(), failure, late);
    addComment(kFailingFrom + takes.text() + " of the line above on, armed for " + failingText(armed, failure, late));
    // The tap's own sendings may be the spending ones: it counts as failing.
    return true;
}

bool Explorer::maybeHold(long frame, const std::string& control, long armed) {
    ExploreTransport* transport = ExploreTransport::current();
    if (transport == nullptr || m_holdArmed || !m_hard.idle()) return false;
    const bool wanted = m_steering.sendsLacking(control, m_ways, PageWays::Way::PressedOver);
    if (below(100) >= (control.empty() ? kFightHoldChance : wanted ? kHoldWantedChance : kHoldChance)) return false;
    m_holdFrames = kShortestHold + static_cast<long>(below(kLongestHold - kShortestHold + 1));
    const Takes takes = takesFor(false, control.empty());
    transport->holdFrom(takes.which(), m_holdFrames, frame + armed);
    m_holdArmed = true;
    m_heldSeen = transport->heldFromFrame();
    m_holdArmedUntil = frame + armed;
    addComment(kHoldingFrom + takes.text() + " of the line above on are held for " + std::to_string(m_holdFrames) +
               " frames, armed for " + std::to_string(armed) + " frames");
    return true;
}

std::string Explorer::Takes::text() const {
    if (any) return "any request";
    std::string out = "a spending request but of ";
    if (but.empty()) return out + "none";
    for (const std::string& page : but) out += (&page == &*but.begin() ? "" : ", ") + page;
    return out;
}

bool Explorer::Takes::read(std::string_view comment, Takes& takes, std::string_view& rest) {
    constexpr std::string_view kAny = "any request";
    constexpr std::string_view kBut = "a spending request but of ";
    constexpr std::string_view kEnd = " of the line above on";
    takes = Takes{};
    if (comment.rfind(kAny, 0) == 0) {
        takes.any = true;
        rest = comment.substr(kAny.size());
        return true;
    }
    if (comment.rfind(kBut, 0) != 0) return false;
    const std::size_t end = comment.find(kEnd);
    if (end == std::string_view::npos) return false;
    const std::string_view pages = comment.substr(kBut.size(), end - kBut.size());
    rest = comment.substr(end);
    if (pages == "none") return true;
    for (std::size_t at = 0; at <= pages.size();) {
        const std::size_t comma = std::min(pages.find(", ", at), pages.size());
        takes.but.emplace(pages.substr(at, comma - at));
        at = comma + 2;
    }
    return true;
}

std::function<bool(const std::string&)> Explorer::Takes::which() const {
    if (any) return [](const std::string&) { return true; };
    return [but = but](const std::string& page) { return PageWays::spends(page) && but.count(page) == 0; };
}

Explorer::Takes Explorer::takesFor(bool hard, bool fight) {
    Takes takes;
    const std::uint32_t roll = below(100);
    // Now and then any request (a screen's own read fails as well), or any spending one.
    if (hard && roll < kAnyRequestShare) {
        takes.any = true;
        return takes;
    }
    if (roll < kAnyRequestShare + kAnySpendingShare) return takes;
    for (const auto& [page, counts] : m_ways.counts()) {
        if (!PageWays::spends(page)) continue;
        // In a fight its end's report is sought: a page failed and answered once is met there.
        const bool met = hard ? !m_ways.lacks(page, PageWays::Way::AnsweredAfterFailing) && (fight || m_hard.leftEveryWay(page))
                              : !m_ways.lacks(page, PageWays::Way::PressedOver);
        if (met) takes.but.insert(page);
    }
    return takes;
}

void Explorer::addComment(const std::string& comment) {
    if (!m_failingComment.empty()) m_failingComment += "\n";
    m_failingComment += comment;
}

void Explorer::playMove(engine::Director& director, const HardOrder::Move& move, long frame) {
    writeStepHeading(move.heading);
    if (move.endsFailing) {
        if (ExploreTransport* transport = ExploreTransport::current()) transport->fail(ExploreTransport::Failing{});
        addComment(kFailingEnds);
    }
    for (std::size_t i = 0; i < move.lines.size(); ++i) {
        if (i == 0) {
            play(director, move.lines[i], frame);
        } else {
            m_queued.push_back(move.lines[i]);
        }
    }
    if (move.waitFrames > 0) m_nextStepAt = frame + move.waitFrames;
}

bool Explorer::maybeHurry(long sentBefore, long frame, const std::string& control, engine::Vec2 at) {
    ExploreTransport* transport = ExploreTransport::current();
    if (transport == nullptr || transport->sent() == sentBefore) return false;
    // A page the tap sent that is still to be pressed over is hurried mostly.
    const bool wanted = m_steering.sendsLacking(control, m_ways, PageWays::Way::PressedOver);
    if (below(100) >= (wanted ? kHurryWantedChance : kHurryChance)) return false;
    const long hold = kShortestHold + static_cast<long>(below(kLongestHold - kShortestHold + 1));
    transport->holdSentAfter(sentBefore, frame + hold);
    m_record << kHeldReplies << hold << " frames\n";
    // The back key while they are out, or now and then the same control again (a sweep started
    // a second time while the first is out).
    const long after = 2 + static_cast<long>(below(static_cast<std::uint32_t>(hold - 4)));
    if (below(100) < kAgainShare) {
        m_queued.push_back(pointLine(ScriptLine::Kind::Touch, at.x, at.y, after));
        return true;
    }
    ScriptLine back;
    back.kind = ScriptLine::Kind::Key;
    back.text = "back";
    back.relative = true;
    back.frame = after;
    m_queued.push_back(back);
    return true;
}

void Explorer::maybeBackOnShow(const std::string& screen, long frame) {
    if (m_backOnShow || !m_queued.empty() || below(100) >= kBackOnShowChance) return;
    m_backOnShow = true;
    m_showFrom = screen;
    m_showUntil = frame + kLongestShow;
}

void Explorer::noteReached(const std::string& name) {
    if (name.empty()) return;
    if (m_reached.emplace(name, m_step).second) {
        m_reachedOrder.push_back(name);
        m_steering.noteReached(name);
    }
    // A route's screen met once what it comes after was reached: "X after Y".
    for (const ExploreRoutes::Route& route : m_routes.routes()) {
        if (route.after.empty() || route.target != name || m_reached.count(route.after) == 0) continue;
        const std::string after = ExploreRoutes::nameOf(route);
        if (m_reached.emplace(after, m_step).second) m_reachedOrder.push_back(after);
    }
}

void Explorer::noteScreens(const std::string& screen) {
    for (std::size_t at = 0; at <= screen.size();) {
        const std::size_t slash = std::min(screen.find('/', at), screen.size());
        noteReached(screen.substr(at, slash - at));
        at = slash + 1;
    }
    // A popup over a scene, and the way from the screen of the step before ("A > B").
    if (screen.find('/') != std::string::npos) noteReached(screen);
    if (!m_lastScreen.empty() && m_lastScreen != screen) noteReached(m_lastScreen + " > " + screen);
    m_lastScreen = screen;
}

void Explorer::play(engine::Director& director, const ScriptLine& line, long frame) {
    using Kind = ScriptLine::Kind;
    engine::View* view = director.getView();
    const engine::Vec2 at(line.x, line.y);
    if (line.kind != Kind::Idle && line.kind != Kind::Restart) noteInput(line.kind == Kind::Key && line.text == "back");
    switch (line.kind) {
        case Kind::Touch:
            view->touchBegan(0, at);
            view->touchEnded(0, at);
            break;
        case Kind::Down: view->touchBegan(0, at); break;
        case Kind::Move: view->touchMoved(0, at); break;
        case Kind::Up: view->touchEnded(0, at); break;
        case Kind::Type: engine::ui::Keyboard::getInstance().typeText(line.text); break;
        case Kind::Delete:
            for (long i = 0; i < line.count; ++i) engine::ui::Keyboard::getInstance().deleteBackward();
            break;
        case Kind::Restart:
            m_restartAsked = true;
            m_reinstall = line.text == "reinstall";
            break;
        case Kind::Key:
            if (line.text == "return") {
                engine::ui::Keyboard::getInstance().pressReturn();
            } else {
                view->keyPressed(engine::KeyCode::KEY_BACK);
                view->keyReleased(engine::KeyCode::KEY_BACK);
            }
            break;
        default: break;
    }
    const long at_ = frame - m_base;
    m_record << lineText(line, at_ - m_lastLine) << "\n";
    if (!m_failingComment.empty()) m_record << std::exchange(m_failingComment, {}) << "\n";
    m_record.flush();
    m_lastLine = at_;
}

void Explorer::noteInput(bool back) {
    m_invariants.noteInput(back);
    if (back && m_base >= 0) m_ways.noteBack();
    if (m_plants) m_plants->noteInput(back);
    m_upsets->noteInput();
}

SessionUpsets::Steps Explorer::upsetSteps(engine::Director& director, long frame) {
    SessionUpsets::Steps steps;
    steps.heading = [this](const std::string& what) { writeStepHeading(what); };
    steps.play = [this, &director, frame](const ScriptLine& line) { play(director, line, frame); };
    steps.queue = [this](const ScriptLine& line) { m_queued.push_back(line); };
    steps.note = [this](const std::string& comment) { addComment(comment); };
    return steps;
}

void Explorer::useClock(PinnedClock* clock) {
    m_clock = clock;
    m_upsets->useClock(clock);
    // The next process's clock goes on from where the one before ended.
    if (m_resumed && clock != nullptr) clock->advance(m_resumed->wall - clock->wallSeconds());
}

void Explorer::resume(const RestartState& state) {
    m_step = state.step;
    m_runStartedAt = state.startedAt;
    if (!state.random.empty()) {
        std::istringstream random(state.random);
        random >> m_random;
    }
    for (const auto& [count, key] : state.taps) m_taps[key] = count;
    std::vector<std::string> reached;
    for (const auto& [at, name] : state.reached) {
        if (m_reached.emplace(name, at).second) m_reachedOrder.push_back(name);
        reached.push_back(name);
    }
    m_ways.goOn(state.pages, reached);
    m_invariants.readable().goOn(state.textsMet);
    m_upsets->resumed(state);
    engine::log("explore: the run goes on after its restart at step %ld", state.step);
}

void Explorer::restartNow() {
    // What the last frame stored reaches the disk, as it would before a phone ends the process
    // between frames; nothing after it runs.
    engine::SettingsStore::getInstance().awaitFrameCommit();
    RestartState state;
    state.step = m_step;
    state.line = m_restartLine;
    state.wall = m_clock != nullptr ? m_clock->wallSeconds() : static_cast<std::int64_t>(machineSeconds());
    state.startedAt = m_runStartedAt;
    state.reinstall = m_reinstall;
    std::ostringstream random;
    random << m_random;
    state.random = random.str();
    const SaveData data;
    std::string error;
    if (const std::optional<ServerRecord> record = ServerRecord::read(data.getrecaccessindex(), error)) {
        state.serverGold = record->figure("gold").value_or(-1);
        state.serverDiamonds = record->figure("diamonds").value_or(-1);
    }
    state.tutorial = data.gettutorialcnt();
    state.kept = KeptResults::count();
    const ExploreTransport* transport = ExploreTransport::current();
    m_upsets->fillState(state, transport != nullptr ? transport->failed() : 0);
    for (const auto& [key, count] : m_taps) state.taps.emplace_back(count, key);
    for (const std::string& name : m_reachedOrder) state.reached.emplace_back(m_reached.at(name), name);
    state.pages = m_ways.counts();
    state.textsMet = m_invariants.readable().met();
    const std::string path = m_options.dataFolder + "/" + RestartState::kFile;
    if (!state.write(path)) std::fprintf(stderr, "thornveil: cannot write %s\n", path.c_str());
    if (m_reinstall) {
        // A reinstall: the settings store goes, the device id stays.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_options.dataFolder, ignored)) {
            if (entry.path().filename().string().rfind("settings.db", 0) == 0) std::filesystem::remove(entry.path(), ignored);
        }
    }
    if (m_replay) {
        std::printf("replay: the game closed at line %d%s; it starts again with --resume %s\n", m_restartLine,
                    m_reinstall ? ", reinstalled" : "", path.c_str());
    } else {
        std::printf("explore: the game closed after step %ld%s; it starts again with --resume %s\n", m_step,
                    m_reinstall ? ", reinstalled" : "", path.c_str());
    }
    m_record.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kRestart);
}

void Explorer::writeStepHeading(const std::string& what) {
    m_record << "# step " << m_step << ": " << what << "\n";
}

bool Explorer::afterFrame(engine::Director& director, long frame) {
    if (m_plants) m_plants->afterFrame(director, m_base >= 0);
    // The pages answered count as reached too ("page:worldenter3"): a screen a class shares
    // with another (the world's hub is the guild's) is told by what it asked for.
    if (ExploreTransport* transport = ExploreTransport::current(); transport != nullptr) {
        const std::vector<std::string>& pages = transport->pagesAnswered();
        if (m_base < 0) m_pagesNoted = pages.size();  // the start's pages are not the explorer's
        for (; m_pagesNoted < pages.size(); ++m_pagesNoted) noteReached("page:" + pages[m_pagesNoted]);
        // And each page answered with the scene it was answered on ("page:diause@EnhanceScene").
        const std::vector<std::string> answered = transport->takeAnswered();
        if (m_base >= 0) {
            for (const std::string& page : answered) noteReached("page:" + page + "@" + sceneClassName(director.getRunningScene()));
        }
    }
    for (const std::string& name : m_ways.takeReached()) noteReached(name);
    if (m_base < 0) {
        // A missing text the start looked up is answered as soon as the start is through.
        return true;
    }
    if (m_breached || m_notReplayed) return false;
    m_invariants.holdBalances(m_upsets->loading());
    if (std::optional<ExploreInvariants::Breach> found = m_invariants.afterFrame(director, frame)) {
        breach(director, frame, *found);
        return false;
    }
    if (std::optional<ExploreInvariants::Breach> upset = m_upsets->afterFrame(director, frame, m_invariants.settled())) {
        breach(director, frame, *upset);
        return false;
    }
    if (m_stepsDoneAt < 0 || !m_queued.empty()) return true;
    // The last step's effects are let run until the player can act again (a stored wait left
    // standing is waited out to its end or its breach), and a while longer:
    // the explored run went on to its next step, and what breached may have come in between.
    // And the full load after a restart is waited out to its check, as the explored run waited,
    // unless the start stands on its title: that waits for the player's tap, which no step is
    // left to give.
    const bool onTheTitle = m_upsets->loading() && sceneClassName(director.getRunningScene()) == "IntroScene";
    const bool loadUnderWay = m_upsets->loadPending() && !onTheTitle;
    return !(m_invariants.settled() && !m_invariants.storedWaitStanding() && !loadUnderWay &&
             frame >= m_stepsDoneAt + kTailFrames);
}

void Explorer::breach(engine::Director& director, long frame, const ExploreInvariants::Breach& what) {
    m_breached = true;
    if (m_replay) {
        std::printf("replay: breach at frame %ld of the steps\n", frame - m_base);
    } else {
        std::printf("explore: breach: seed %u, step %ld, frame %ld\n", *m_options.seed, m_step, frame);
        m_record << "# breach after step " << m_step << ": " << what.invariant << ": " << oneLine(what.evidence) << "\n";
        m_record.flush();
    }
    std::printf("breach-invariant: %s\nbreach-evidence: %s\nbreach-stack: %s\n", what.invariant.c_str(),
                what.evidence.c_str(), m_invariants.stack().text().c_str());
    std::fflush(stdout);
    engine::log("explore: breach of \"%s\": %s", what.invariant.c_str(), what.evidence.c_str());
    const std::string& script = m_replay ? m_options.replay : m_options.record;
    BreachScreenshot::write(director, BreachScreenshot::pathFor(script));
}

int Explorer::exitCode() const {
    if (!m_summaryPrinted && !m_replay) {
        m_summaryPrinted = true;
        for (const std::string& name : m_reachedOrder) std::printf("reached: %s at step %ld\n", name.c_str(), m_reached.at(name));
        for (const std::string& line : m_ways.summary()) std::printf("%s\n", line.c_str());
        // The known unreadable texts passed over, each as first met.
        for (const ReadableTexts::Met& met : m_invariants.readable().met()) {
            std::printf("unreadable, known: %s | %s (%ld looks): %s\n", met.known.screen.c_str(), met.known.text.c_str(),
                        met.times, met.evidence.c_str());
        }
        // A run started again after restarts counts from its first start.
        const double minutes = m_resumed ? (machineSeconds() - m_runStartedAt) / 60.0
                                         : std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startedAt).count() / 60.0;
        std::printf("explore: seed %u: %ld steps in %.2f minutes, %.0f steps a minute\n", m_options.seed.value_or(0),
                    m_step, minutes, minutes > 0 ? static_cast<double>(m_step) / minutes : 0.0);
    }
    if (m_breached) return kBreach;
    if (m_notReplayed) return kNotReplayed;
    if (m_noBreachPrinted) return kNoBreach;
    m_noBreachPrinted = true;
    if (!m_replay) {
        const ExploreTransport* transport = ExploreTransport::current();
        std::printf("explore: seed %u: %ld steps, %ld balance checks, %ld gear lists, %ld balance labels compared, %ld town "
                    "visits, %ld sendings failed, no breach\n",
                    m_options.seed.value_or(0), m_step, m_invariants.recordChecks(), m_invariants.gearListChecks(),
                    m_invariants.shownChecks(), m_invariants.townVisits(), transport != nullptr ? transport->failed() : 0L);
        std::printf("explore: seed %u: %s\n", m_options.seed.value_or(0), m_upsets->summary().c_str());
    } else {
        std::printf("replay: no breach (%ld balance checks, %ld balance labels compared)\n", m_invariants.recordChecks(),
                    m_invariants.shownChecks());
    }
    return kNoBreach;
}
