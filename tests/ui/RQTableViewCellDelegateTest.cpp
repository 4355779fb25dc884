/*
 * Calls the two highlight methods through base-class pointers on three rows: one whose overrides
 * recolour a label, one that keeps the base versions, and one whose overrides have no label to
 * work on. The label must take the highlight colour and then get its own colour back, and the
 * other two rows must accept both calls quietly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "ui/RQTableViewCellDelegate.h"

namespace {

// A row that recolours its text while it is the centre cell, as the lobby's quest row does.
class HighlightingRow final : public RQTableViewCellDelegate {
public:
    explicit HighlightingRow(engine::Label* text) : m_text(text) {}
    void changeLabelColor(engine::Color4B color) override {
        if (m_text) m_text->setTextColor(color);
    }
    void combackLabelColor() override {
        if (m_text) m_text->setTextColor(m_normal);
    }

private:
    engine::RefPtr<engine::Label> m_text;
    // Restoring writes this fixed colour, not the one found on the label beforehand, so the test
    // gives the label the same value first.
    engine::Color4B m_normal = engine::Color4B(120, 200, 255, 255);
};

class PlainRow final : public RQTableViewCellDelegate {};

TEST(RQTableViewCellDelegate, OnlyCellsThatOverrideReactToTheHighlight) {
    engine::RefPtr<engine::Label> text = engine::Label::createWithTTF("Quest", "fonts/nanum.otf", 20.f);
    text->setTextColor(engine::Color4B(120, 200, 255, 255));
    std::unique_ptr<RQTableViewCellDelegate> rows[] = {std::make_unique<HighlightingRow>(text.get()),
                                                       std::make_unique<PlainRow>(),
                                                       std::make_unique<HighlightingRow>(nullptr)};
    for (auto& row : rows) row->changeLabelColor(engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(text->getTextColor(), engine::Color4B(0, 0, 0, 255));
    for (auto& row : rows) row->combackLabelColor();
    EXPECT_EQ(text->getTextColor(), engine::Color4B(120, 200, 255, 255));
}

}  // namespace
