#include "ExploreInvariants.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <regex>

#include "ExploreControls.h"
#include "FaultLogLines.h"
#include "NodeClassName.h"
#include "ServerRecord.h"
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

// A popup over the scene, shown or still being made (hidden while it is built over frames).
bool popupOver(const engine::Director& director) {
    const engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr) return false;
    for (const engine::Node* child : scene->getChildren()) {
        const std::string name = nodeClassName(child);
        if (name.size() >= 5 && name.compare(name.size() - 5, 5, "Popup") == 0) return true;
    }
    return false;
}

std::size_t residentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// A text key of the game's table shown as it is, or a placeholder left in a text.
bool unresolved(const std::string& text) {
    static const std::regex key("(globalstr|itemname|material|gearpassive|stageDropItem|caveText|caveLock|guildShopName)[0-9]+");
    static const std::regex placeholder(".*(%[0-9]*[dsf@]|\\{[0-9]\\}).*");
    return std::regex_match(text, key) || std::regex_match(text, placeholder);
}

std::string figures(std::size_t nodes, std::size_t textures, std::size_t bytes) {
    return std::to_string(nodes) + " nodes, " + std::to_string(textures) + " textures in use, " +
           std::to_string(bytes >> 20) + " MiB resident";
}

}  // namespace

void ExploreInvariants::noteLog(std::string_view line) {
    if (m_logged) return;
    switch (FaultLogLines::of(line)) {
        case FaultLogLines::Kind::None:
            return;
        case FaultLogLines::Kind::Fault:
            m_logged = Breach{"no engine error line", std::string(line)};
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
        if (director.getSceneCount() > kDeepestStack) {
            return Breach{"bounded: the scene stack",
                          std::to_string(director.getSceneCount()) + " scenes on the director's stack"};
        }
        const engine::HttpClient& http = engine::HttpClient::getInstance();
        const bool requestsOut = http.pendingRequests() > 0 || http.exchangesOut() > 0;
        if (requestsOut) m_requestsSinceCheck = true;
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
        if (m_transitionSince >= 0 && frame - m_transitionSince > kTransitionFrames) {
            return Breach{"never stuck: a transition ends", "a transition has run " +
                                                                std::to_string(frame - m_transitionSince) + " frames"};
        }
        m_settled = !wait && !transition && !requestsOut;

        const std::string screen = ExploreControls::screenOf(director);
        if (screen != m_screen) {
            m_screen = screen;
            m_screenSince = frame;
            m_textsDue = true;
        } else if (frame - m_screenSince > kLeaveFrames) {
            return Breach{"never stuck: every screen can be left",
                          screen + " has stood in front for " + std::to_string(frame - m_screenSince) + " frames"};
        }

        const void* scene = director.getRunningScene();
        if (scene != m_scene) {
            m_scene = scene;
            m_townEnteredAt = sceneClassName(director.getRunningScene()) == "MainScene" ? frame : -1;
        }
        if (!m_settled) return std::nullopt;
        // Measured bare (no popup over it, not even one being made) and built whole: the town
        // builds over its first frames.
        if (m_townEnteredAt >= 0 && frame - m_townEnteredAt >= kTownSettleFrames && screen == "MainScene" &&
            !director.isBuildingOverFrames() && !popupOver(director)) {
            m_townEnteredAt = -1;
            if (auto town = checkTown(director)) return town;
        }
        if (m_requestsSinceCheck) {
            m_requestsSinceCheck = false;
            m_textsDue = true;
            if (auto record = checkRecord()) return record;
            // The top bar is written again on the town's next tick of its values.
            m_shownDueAt = frame + kShownFrames;
        }
        if (m_shownDueAt >= 0 && frame >= m_shownDueAt) {
            m_shownDueAt = -1;
            if (screen == "MainScene") {
                if (auto shown = checkShown(director)) return shown;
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
    const double gold = std::floor(data.getmygoldvalue());
    const int diamonds = data.getmydiavalue();
    if (gold != std::floor(record->gold) || diamonds != record->diamonds) {
        char text[200];
        std::snprintf(text, sizeof text, "the device holds %.0f gold and %d diamonds, the server %.0f and %d", gold,
                      diamonds, std::floor(record->gold), record->diamonds);
        return Breach{"balances follow the server", text};
    }
    return std::nullopt;
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkShown(engine::Director& director) {
    const SaveData data;
    GameManager* manager = GameManager::getInstance();
    const std::string gold = manager->insert_separator(WholeNumberText::of(data.getmygoldvalue()), ',', 3);
    const std::string diamonds = manager->insert_separator(std::to_string(data.getmydiavalue()), ',', 3);
    bool goldShown = false;
    bool diamondsShown = false;
    for (const engine::DrawItem& item : director.getRenderer()->getDrawList()) {
        if (item.kind != engine::DrawKind::LABEL || item.opacity == 0) continue;
        goldShown = goldShown || item.text == gold;
        diamondsShown = diamondsShown || item.text == diamonds;
    }
    if (goldShown && diamondsShown) return std::nullopt;
    return Breach{"balances follow the server", "the town's top bar does not show the stored " +
                                                    std::string(goldShown ? "" : "gold " + gold) +
                                                    (goldShown || diamondsShown ? "" : " and ") +
                                                    (diamondsShown ? "" : "diamonds " + diamonds)};
}

std::optional<ExploreInvariants::Breach> ExploreInvariants::checkTown(engine::Director& director) {
    ++m_townVisits;
    const TownFigures now{countNodes(director.getRunningScene()), texturesInUse(), residentBytes()};
    if (!m_firstTown) {
        m_firstTown = now;
        return std::nullopt;
    }
    const TownFigures& first = *m_firstTown;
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
