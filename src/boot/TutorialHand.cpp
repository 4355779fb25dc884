/*
 * Runs a two-way pulse in which scale and drift change together, the parity of m_phase choosing
 * the direction; init builds both sprites at the starting scale and update then redraws them from
 * the stored values.
 */
#include "boot/TutorialHand.h"

#include "engine/base/CreateNode.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kSmallest = 0.8f;
constexpr float kLargest = 1.f;
constexpr double kPulseStep = 0.007;
// Where the hand's picture stands from the glow's centre before it drifts.
constexpr float kHandX = 20.f;
constexpr float kHandY = -25.f;

}  // namespace

TutorialHand* TutorialHand::create(const std::string& glow) { return engine::createNode<TutorialHand>(glow); }

bool TutorialHand::init(const std::string& glow) {
    if (!engine::Node::init()) return false;
    m_glow = engine::Sprite::create(glow);
    addChild(m_glow, 0);
    m_hand = engine::Sprite::create("Tutorial/tutorialhand.png");
    m_hand->setPosition(kHandX, kHandY);
    addChild(m_hand, 1);
    m_glow->setScale(m_scale);
    m_hand->setScale(m_scale);
    scheduleUpdate();
    return true;
}

void TutorialHand::pointAt(float x, float y) {
    setPosition(x, y);
    setVisible(true);
}

void TutorialHand::update(float) {
    if (m_phase % 2 == 0) {
        m_scale = static_cast<float>(static_cast<double>(m_scale) + kPulseStep);
        if (m_scale > kLargest) {
            m_scale = kLargest;
            m_phase += 1;
        }
        m_dx += 1;
        m_dy -= 1;
    }
    // A second test rather than an else, so the frame that reaches the top also takes the first
    // step down: the 29th growing step gives 1.003, is clamped to 1.0 and leaves at 0.993, while
    // m_dx goes from 28 to 29 and back. The 29 shrinking steps bring m_dx to 0 again, so the drift
    // does not build up.
    if (m_phase % 2 != 0) {
        m_scale = static_cast<float>(static_cast<double>(m_scale) - kPulseStep);
        if (m_scale < kSmallest) {
            m_scale = kSmallest;
            m_phase += 1;
        }
        m_dx -= 1;
        m_dy += 1;
    }
    m_glow->setScale(m_scale);
    m_hand->setScale(m_scale);
    m_hand->setPosition(kHandX + static_cast<float>(m_dx), kHandY + static_cast<float>(m_dy));
}
