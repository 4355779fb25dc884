/*
 * Plants one chosen fault in a running session. parse turns the option's name into a plant;
 * beforeFrame then makes the fault that needs the server, and afterFrame the other four, each once
 * its condition holds. noteInput adds to a count that afterFrame takes and clears, so a frame's
 * inputs must be noted before its afterFrame. Once m_done is set, by a plant made or by setDone,
 * neither plants again.
 */
#include "UpsetPlants.h"

#include "NodeClassName.h"
#include "ServerControl.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "lobby/MainScene.h"

namespace {

// parse looks names up here, while usage spells them out by hand: a new kind needs both, and its
// case in afterFrame's switch.
constexpr struct {
    const char* name;
    UpsetPlants::Kind kind;
} kKinds[] = {
    {"restart-stage-behind", UpsetPlants::Kind::RestartStageBehind},
    {"told-reset-late", UpsetPlants::Kind::ToldResetLate},
    {"defaults-after-refusal", UpsetPlants::Kind::DefaultsAfterRefusal},
    {"failed-after-lost", UpsetPlants::Kind::FailedAfterLost},
    {"two-inputs-town", UpsetPlants::Kind::TwoInputsTown},
};

// The town has stood this long after a restart when its stage is set back: after its full load.
constexpr long kTownFrames = 1200;

// Searches depth first, a node before its children, for the first visible label with text. A
// hidden node rules out its whole subtree.
engine::Label* frontLabel(engine::Node* node) {
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(node); label != nullptr && !label->getString().empty()) return label;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Label* found = frontLabel(child)) return found;
    }
    return nullptr;
}

}  // namespace

bool UpsetPlants::parse(const std::string& option, std::optional<UpsetPlants>& plant) {
    for (const auto& known : kKinds) {
        if (option == known.name) {
            plant.emplace(known.kind);
            return true;
        }
    }
    return false;
}

const char* UpsetPlants::usage() {
    return "restart-stage-behind, told-reset-late, defaults-after-refusal, failed-after-lost, two-inputs-town";
}

void UpsetPlants::beforeFrame(const ServerControl& control) {
    if (m_kind != Kind::ToldResetLate || m_done) return;
    // Set before the call, so a failed attempt is logged once and not tried again at the next
    // frame.
    m_done = true;
    std::string error;
    if (!control.spoil("/current_servertime.php", "numbers", -1, error, 5)) {
        engine::log("explore: the server cannot be told to spoil its time: %s", error.c_str());
        return;
    }
    engine::log("explore: the server tells its resets 5 s away (a planted fault)");
}

void UpsetPlants::afterFrame(engine::Director& director, long frame, bool resumed, bool refused, bool lost) {
    const int inputs = std::exchange(m_inputs, 0);
    // Kept from frame to frame: a refusal may come during a transition or before a label shows,
    // and the plant then waits.
    m_refused = m_refused || refused;
    m_lost = m_lost || lost;
    if (m_done) return;
    switch (m_kind) {
        case Kind::RestartStageBehind: {
            const bool town = resumed && sceneClassName(director.getRunningScene()) == "MainScene";
            // A town first seen at frame 300 is due from frame 1500; another scene in front starts
            // the count anew.
            m_townSince = town ? (m_townSince < 0 ? frame : m_townSince) : -1;
            SaveData data;
            // Stage 1 has none before it to go back to, so the plant waits for a higher one.
            if (m_townSince < 0 || frame - m_townSince < kTownFrames || data.getnowstage() <= 1) return;
            m_done = true;
            data.setnowstage(data.getnowstage() - 1);
            engine::log("explore: after the restart the device holds the stage before the server's (a planted fault)");
            return;
        }
        case Kind::DefaultsAfterRefusal:
        case Kind::FailedAfterLost: {
            const bool defaults = m_kind == Kind::DefaultsAfterRefusal;
            if (!(defaults ? m_refused : m_lost) || director.getTransition() != nullptr) return;
            engine::Label* label = frontLabel(director.getRunningScene());
            if (label == nullptr) return;
            m_done = true;
            label->setString(defaults ? "No. 0" : "Failed");
            engine::log(defaults ? "explore: after a refusal a label reads a rank of 0 (a planted fault)"
                                 : "explore: after a reply lost once applied a label reads \"Failed\" (a planted fault)");
            return;
        }
        case Kind::TwoInputsTown:
            // Two inputs during a transition are not saved up: their count is already cleared, and
            // a later frame needs two of its own.
            if (inputs < 2 || director.getTransition() != nullptr) return;
            m_done = true;
            engine::log("explore: two inputs in one frame push a town over the town (a planted fault)");
            director.pushScene(MainScene::createScene());
            return;
        case Kind::ToldResetLate:
            return;
    }
}
