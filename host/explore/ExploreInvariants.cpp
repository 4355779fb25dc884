#include "ExploreInvariants.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <regex>

#include "BalanceLabels.h"
#include "ExploreControls.h"
#include "ExploreTransport.h"
#include "FaultLogLines.h"
#include "NodeClassName.h"
#include "ServerRecord.h"
#include "StoredWaitWatch.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/WholeNumberText.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#if defined(__SANITIZE_ADDRESS__)
#define EXPLORE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EXPLORE_SANITIZED 1
#endif
#endif

namespace {

// How far the town may grow between its first visit and a later one.
constexpr double kNodeGrowth = 1.25;
constexpr std::size_t kNodeSlack = 150;
constexpr double kTextureGrowth = 1.25;
constexpr std::size_t kTextureSlack = 60;
#ifdef EXPLORE_SANITIZED
// The sanitizer holds freed memory back for a while: the process grows whatever the game does.
constexpr std::size_t kResidentSlack = std::size_t{768} << 20;
#else
constexpr std::size_t kResidentSlack = std::size_t{96} << 20;
#endif

std::size_t countNodes(const engine::Node* node) {
    if (node == nullptr) return 0;
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

bool waitShown(const engine::Director& director) {
    return treeHasClass(director.getRunningScene(), "ServerLoadingPopup") ||
           treeHasClass(director.getRunningScene(), "NewServerLoadingPopup");
}

// The cached textures something besides the cache holds: the cache keeps the rest until a scene
// change or memory pressure drops them, which is no growth of what the game holds.
std::size_t texturesInUse() {
    const std::string info = engine::TextureCache::getInstance().getCachedTextureInfo();
    std::size_t count = 0;
    for (std::size_t at = info.find(", refs "); at != std::string::npos; at = info.find(", refs ", at + 1)) {
        if (std::strtoul(info.c_str() + at + 7, nullptr, 10) > 1) ++count;
    }
    return count;
}

bool hasOwnOverlay(const engine::Director& director) {
    const engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr) return false;
    for (const engine::Node* child : scene->getChildren()) {
        if (nodeClassName(child) == kOwnOverlay) return true;
    }
    return false;
}

// The scenes the game keeps one of on a stack: the town, and each kind of hub.
constexpr const char* kOnlyOnce[] = {"MainScene", "GuildScene"};

std::size_t residentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}


std::string figures(std::size_t nodes, std::size_t textures, std::size_t bytes) {
    return std::to_string(nodes) + " nodes, " + std::to_string(textures) + " textures in use, " +
           std::to_string(bytes >> 20) + " MiB resident";
}

}  // namespace

namespace {

// The category of a gear list request ("gear2" with "category=N") the server answered, or 0 for any
// other: a list that failed leaves the device with the list it read before, of any category.
int gearListCategory(const ExploreTransport::Request& request) {
    if (request.page != "gear2" || !request.answered) return 0;
    const std::size_t at = ("&" + request.form).find("&category=");
    if (at == std::string::npos) return 0;
    return std::atoi(request.form.c_str() + at + 9);
}

}  // namespace

bool ExploreInvariants::unresolved(const std::string& text) {
    // The table's key families: "globalstr12", "globalstr3-4", "stageTitle5", ...
    static const std::regex key(
        "(globalstr[0-9]+(-[0-9]+)?|(itemname|material|gearpassive|stageDropItem|caveText|caveLock|guildShopName|"
        "stageTitle|stageHelpText)[0-9]+)");
    static const std::regex placeholder(".*(%[0-9]*[dsf@]|\\{[0-9]\\}).*");
    return std::regex_match(text, key) || std::regex_match(text, placeholder);
}

void ExploreInvariants::noteLog(std::string_view line, bool started) {
    if (m_logged) return;
    switch (FaultLogLines::of(line)) {
        case FaultLogLines::Kind::None:
            return;
        case FaultLogLines::Kind::Fault:
            if (started) m_logged = Breach{"no engine error line", std::string(line)};
            return;
        case FaultLogLines::Kind::UnresolvedText:
            m_logged = Breach{"every text resolved", std::string(line)};
            return;
    }
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::afterFrame(engine::Director& director, long frame) {
    if (m_answered) return std::nullopt;
    std::optional<Breach> breach = [&]() -> std::optional<Breach> {
        if (m_logged) return m_logged;
        m_stack.afterFrame(director);
        if (auto stack = checkStack()) return stack;
        if (const WayBackWatch::Seen back = m_wayBack.afterFrame(director); back.verdict == WayBackWatch::Verdict::Elsewhere) {
            return Breach{"a way back lands where the player came from", back.evidence};
        }
        if (director.getSceneCount() > kDeepestStack) {
            return Breach{"bounded: the scene stack",
                          std::to_string(director.getSceneCount()) + " scenes on the director's stack"};
        }
        const engine::HttpClient& http = engine::HttpClient::getInstance();
        const bool requestsOut = http.pendingRequests() > 0 || http.exchangesOut() > 0;
        const bool wait = waitShown(director);
        m_waitSince = wait ? (m_waitSince < 0 ? frame : m_waitSince) : -1;
        m_idleWaitSince = wait && !requestsOut ? (m_idleWaitSince < 0 ? frame : m_idleWaitSince) : -1;
        const bool transition = director.getTransition() != nullptr;
        m_transitionSince = transition ? (m_transitionSince < 0 ? frame : m_transitionSince) : -1;
        if (m_waitSince >= 0 && frame - m_waitSince > kStuckFrames) {
            return Breach{"never stuck: a wait ends", "a request's wait has held " + sceneClassName(director.getRunningScene()) +
                                                          " for " + std::to_string(frame - m_waitSince) + " frames, " +
                                                          std::to_string(http.pendingRequests()) + " requests pending"};
        }
        if (m_idleWaitSince >= 0 && frame - m_idleWaitSince > kIdleWaitFrames) {
            return Breach{"never stuck: no wait without a request",
                          "a request's wait has stood in " + sceneClassName(director.getRunningScene()) + " for " +
                              std::to_string(frame - m_idleWaitSince) + " frames with no request out"};
        }
        {
            const SaveData data;
            StoredWaitWatch::Seen seen;
            seen.code = data.getwhatserverloading();
            seen.replies = data.getnowloadingcnt();
            seen.repliesWaited = data.getfullloadingcnt();
            seen.reload = data.getreloadonoff();
            seen.waitShown = wait;
            seen.requestsOut = requestsOut;
            seen.transition = director.getTransition() != nullptr;
            seen.reloadAsked = treeHasClass(director.getRunningScene(), "ReloadPopup");
            seen.screen = sceneClassName(director.getRunningScene());
            if (auto left = m_storedWait.afterFrame(seen, frame)) return Breach{"never stuck: the stored wait ends", *left};
        }
        if (m_transitionSince >= 0 && frame - m_transitionSince > kTransitionFrames) {
            return Breach{"never stuck: a transition ends", "a transition has run " +
                                                                std::to_string(frame - m_transitionSince) + " frames"};
        }
        m_settled = !wait && !transition && !requestsOut;

        // Every reply handed to the game, however soon it came, is followed by a comparison.
        const ExploreTransport* transport = ExploreTransport::current();
        const long completions = transport != nullptr ? transport->completions() : 0;
        const bool replied = completions != m_completionsSeen;
        if (replied) {
            m_completionsSeen = completions;
            m_gearListCategory = gearListCategory(transport->lastCompleted());
            m_recordPending = true;
            m_recordDueAt = -1;
            m_textsDue = true;
        }
        if (!transition) {
            if (auto shown = checkShown(director, frame)) return shown;
        }

        const std::string screen = ExploreControls::screenOf(director);
        if (screen != m_screen) {
            m_screen = screen;
            m_screenSince = frame;
            m_textsDue = true;
        } else if (frame - m_screenSince > kLeaveFrames) {
            return Breach{"never stuck: every screen can be left",
                          screen + " has stood in front for " + std::to_string(frame - m_screenSince) + " frames"};
        }

        if (auto unreadable = m_readable.afterFrame(director, frame, screen, m_settled, replied)) {
            // With the line the known list would take for it.
            return Breach{kReadable, unreadable->evidence + " on " + unreadable->screen + " (a known text's line: \"" +
                                         unreadable->screen + " | " + ReadableTexts::lineText(unreadable->text) + "\")"};
        }

        const void* scene = director.getRunningScene();
        if (scene != m_scene) {
            m_scene = scene;
            m_townEnteredAt = sceneClassName(director.getRunningScene()) == "MainScene" ? frame : -1;
        }
        if (!m_settled) {
            // The comparison waits for the wait's end, and a few frames more.
            m_recordDueAt = -1;
            return std::nullopt;
        }
        // Measured with its own overlays and nothing over it (not even a popup being made), and
        // built whole: the town builds over its first frames.
        if (m_townEnteredAt >= 0 && frame - m_townEnteredAt >= kTownSettleFrames &&
            sceneClassName(director.getRunningScene()) == "MainScene" && !director.isBuildingOverFrames() &&
            !popupOver(director.getRunningScene())) {
            m_townEnteredAt = -1;
            if (auto town = checkTown(director)) return town;
        }
        // A screen a reply opens may be built over frames and credit what it shows once shown;
        // a request whose runner gave up is under way while its reload popup stands (its retry
        // sends the first sending's key, and the server answers it as it answered that).
        m_reloadAsked = treeHasClass(director.getRunningScene(), "ReloadPopup");
        if (m_recordPending && (director.isBuildingOverFrames() || m_reloadAsked)) m_recordDueAt = -1;
        if (m_recordPending && !director.isBuildingOverFrames() && !m_reloadAsked) {
            if (m_recordDueAt < 0) m_recordDueAt = frame + kRecordFrames;
            if (frame >= m_recordDueAt) {
                m_recordPending = false;
                m_recordDueAt = -1;
                m_textsDue = true;
                if (auto record = checkRecord()) return record;
            }
        }
        if (m_textsDue) {
            m_textsDue = false;
            if (auto texts = checkTexts(director)) return texts;
        }
        return std::nullopt;
    }();
    if (breach) m_answered = true;
    return breach;
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkStack() {
    for (const char* name : kOnlyOnce) {
        if (m_stack.count(name) >= 2) {
            return Breach{"bounded: one town and one hub of each kind on the stack",
                          std::to_string(m_stack.count(name)) + " of " + name + " on the director's stack: " + m_stack.text()};
        }
    }
    return std::nullopt;
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkRecord() {
    const SaveData data;
    const int userIndex = data.getrecaccessindex();
    if (userIndex <= 0) return std::nullopt;
    std::string error;
    const std::optional<ServerRecord> record = ServerRecord::read(userIndex, error);
    if (!record) return Breach{"balances follow the server", "the server's record cannot be read: " + error};
    ++m_recordChecks;
    if (record->mismatches.size() > m_mismatchesSeen) {
        return Breach{"the server refuses no price or item", record->mismatches[m_mismatchesSeen]};
    }
    // A level gained on the server brings its rewards to the device with the level's popup,
    // which sets the level there: until then the balances differ by them.
    if (const std::optional<double> level = record->figure("level"); level && *level > data.getmainlv()) {
        ++m_recordsDeferred;
        return std::nullopt;
    }
    // A gear list just read holds what the server holds of its category (200 entries at most).
    if (m_gearListCategory > 0) {
        const std::optional<double> listed = record->figure("gearList" + std::to_string(m_gearListCategory));
        const int device = data.getrecgearcount();
        if (listed) ++m_gearListChecks;
        if (listed && device != std::min(*listed, 200.0)) {
            return Breach{"balances follow the server",
                          "the device lists " + std::to_string(device) + " gear of category " +
                              std::to_string(m_gearListCategory) + ", the server " + std::to_string(static_cast<int>(*listed))};
        }
    }
    // Each balance the record holds that the device stores.
    using Balance = BalanceLabels::Balance;
    for (const Balance balance : {Balance::Gold, Balance::Diamonds, Balance::Tickets}) {
        const std::optional<double> server = record->figure(BalanceLabels::nameOf(balance));
        if (!server) continue;
        // Tickets below the cap grow by the clock, and the device's clock runs with the frames
        // while the local server's stands pinned: they are compared when none is to come.
        const std::optional<double> fullIn = record->figure("ticketsFullIn");
        if (balance == Balance::Tickets && (!fullIn || *fullIn > 0)) continue;
        const double device = BalanceLabels::storedFigure(balance);
        if (device == std::floor(*server)) continue;
        char text[200];
        std::snprintf(text, sizeof text, "the device holds %.0f %s, the server %.0f", device, BalanceLabels::nameOf(balance),
                      std::floor(*server));
        return Breach{"balances follow the server", text};
    }
    return std::nullopt;
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkShown(engine::Director& director, long frame) {
    using Balance = BalanceLabels::Balance;
    for (const Balance balance : {Balance::Tickets, Balance::Gold, Balance::Diamonds}) {
        const double stored = BalanceLabels::storedFigure(balance);
        StoredSince& since = m_stored[static_cast<int>(balance)];
        if (since.frame < 0 || since.figure != stored) since = StoredSince{stored, frame};
    }
    // A label that differs from the stored balance, a second after the balance was stored and a
    // second after it came in front, shows what the device no longer holds.
    std::map<const void*, long> stillOff;
    for (const BalanceLabels::Shown& shown : BalanceLabels::read(director)) {
        ++m_shownChecks;
        const double stored = BalanceLabels::storedFigure(shown.balance);
        if (BalanceLabels::figureOf(shown.text) == stored) continue;
        const auto was = m_shownOffSince.find(shown.label);
        const long offSince = was == m_shownOffSince.end() ? frame : was->second;
        stillOff.emplace(shown.label, offSince);
        const long storedSince = m_stored[static_cast<int>(shown.balance)].frame;
        if (frame - offSince < kShownFrames || frame - storedSince < kShownFrames) continue;
        char text[300];
        std::snprintf(text, sizeof text, "%s shows %s \"%s\" for %ld frames, the device stores %.0f", m_screen.c_str(),
                      BalanceLabels::nameOf(shown.balance), shown.text.c_str(), frame - offSince, stored);
        return Breach{"balances shown as stored", text};
    }
    m_shownOffSince = std::move(stillOff);
    return std::nullopt;
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkTown(engine::Director& director) {
    ++m_townVisits;
    const TownFigures now{countNodes(director.getRunningScene()), texturesInUse(), residentBytes()};
    const auto [firstVisit, isFirst] = m_firstTown.emplace(hasOwnOverlay(director), now);
    if (isFirst) return std::nullopt;
    const TownFigures& first = firstVisit->second;
    const bool grown = static_cast<double>(now.nodes) > first.nodes * kNodeGrowth + kNodeSlack ||
                       static_cast<double>(now.textures) > first.textures * kTextureGrowth + kTextureSlack ||
                       now.residentBytes > first.residentBytes + kResidentSlack;
    if (!grown) return std::nullopt;
    return Breach{"bounded: the town's figures", "visit " + std::to_string(m_townVisits) + ": " +
                                                     figures(now.nodes, now.textures, now.residentBytes) +
                                                     "; the first visit: " +
                                                     figures(first.nodes, first.textures, first.residentBytes)};
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkTexts(engine::Director& director) {
    for (const engine::DrawItem& item : director.getRenderer()->getDrawList()) {
        if (item.kind != engine::DrawKind::LABEL || item.opacity == 0 || item.text.empty()) continue;
        if (unresolved(item.text)) return Breach{"every text resolved", "a label reads \"" + item.text + "\""};
    }
    return std::nullopt;
}
