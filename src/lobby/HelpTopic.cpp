/*
 * Holds the help topics as a constant table of text keys and turns one row into finished texts.
 * textsOf finds the row, picks the variant for the town, looks the keys up in the current language
 * and then fills in reset times. Nothing is cached, so each call follows the current language.
 */
#include "lobby/HelpTopic.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"

namespace {

// The values are positional, so a new field in the middle of HelpTopic would shift every longer
// row. Values left out take the defaults of the class.
constexpr HelpTopic kTopics[] = {
    {1, "globalstr702", "globalstr703", 4},
    {2, "globalstr704", "globalstr705"},
    {3, "globalstr706", "globalstr707"},
    {4, "globalstr708", "globalstr709", 4, 1, "globalstr1953", "globalstr1954"},
    {5, "globalstr710", "globalstr711"},
    {6, "globalstr712", "globalstr713"},
    {7, "globalstr714", "globalstr715", 4, 1, "globalstr1955", "globalstr1956"},
    {8, "globalstr716", "globalstr717", 4, 1, "globalstr1959", "globalstr1960"},
    {9, "globalstr718", "globalstr719", 4, 1, "globalstr1957", "globalstr1958"},
    {10, "globalstr720", "globalstr721", 4},
    {11, "globalstr722", "globalstr723", 0, 1, "globalstr1963", "globalstr1964", nullptr, nullptr, 12, "globalstr1215"},
    {12, "globalstr734", "globalstr725", 0, 1, "globalstr734", "globalstr1962", nullptr, nullptr, 0, nullptr,
     "globalstr1664"},
    {13, "globalstr726", "globalstr727"},
    {14, "globalstr728", "globalstr729"},
    {15, "globalstr730", "globalstr731", 0, 1, "globalstr1995", "globalstr1996"},
    {16, "globalstr732", "globalstr733", 0, 1, nullptr, nullptr, nullptr, nullptr, 17, "globalstr1215"},
    {17, "globalstr734", "globalstr735", 24},
    {18, "globalstr1474", "globalstr1475", 0, 1, nullptr, nullptr, "globalstr2114", "globalstr2115"},
    {19, "globalstr1519", "globalstr1520", 4},
    {20, "globalstr1482", "globalstr1483", 24, 2},
    {21, "globalstr1493", "globalstr1494"},
    {22, "globalstr1529", "globalstr1530", 0, 1, nullptr, nullptr, "globalstr2105", "globalstr2106"},
    {23, "globalstr1739", "globalstr1740"},
    {24, "globalstr1752", "globalstr1753"},
    {25, "globalstr1754", "globalstr1755"},
    {26, "globalstr1771", "globalstr1772", 0, 1, nullptr, nullptr, nullptr, nullptr, 28, "globalstr1789"},
    {27, "globalstr1776", "globalstr1777"},
    {28, "globalstr1789", nullptr},
    {29, "globalstr1852", "globalstr1912"},
    {30, "globalstr1856", "globalstr1857"},
    {31, "globalstr1874", "globalstr1875"},
    {32, "globalstr1927", "globalstr1928", 0, 1, nullptr, nullptr, "globalstr2111", "globalstr2112"},
    {33, "globalstr1929", "globalstr1930"},
    {34, "globalstr2108", "globalstr2109"},
};

// A null key gives an empty text, as for the body of topic 28.
std::string textOf(const char* key) { return key ? GameManager::getInstance()->getLanguageString(key) : std::string(); }

}  // namespace

// Searches by the number in the row, not by position. The pointer refers to the static table and
// stays valid.
const HelpTopic* HelpTopic::find(int number) {
    for (const HelpTopic& topic : kTopics) {
        if (topic.number == number) return &topic;
    }
    return nullptr;
}

HelpTopic::Texts HelpTopic::textsOf(int number, int lobbyMode) {
    Texts texts;
    const HelpTopic* topic = find(number);
    if (!topic) return texts;
    const char* title = topic->titleKey;
    const char* body = topic->bodyKey;
    const char* second = topic->secondBodyKey;
    // The variant's body key decides: without one the row's normal texts stay. Topic 18 has only a
    // world-guild variant, so the cross-server town shows its normal title and body. A variant
    // also drops the second body, as with topic 12 in the cross-server town.
    if (lobbyMode == kCrossServerTown && topic->crossBodyKey) {
        title = topic->crossTitleKey;
        body = topic->crossBodyKey;
        second = nullptr;
    } else if (lobbyMode == kWorldGuildTown && topic->worldBodyKey) {
        title = topic->worldTitleKey;
        body = topic->worldBodyKey;
        second = nullptr;
    }
    texts.title = textOf(title);
    texts.body = textOf(body);
    if (second) texts.body += "\n\n" + textOf(second);
    if (topic->resetHour != 0) {
        // The body is a resource text: its conversions are filled, never handed to printf.
        const std::string reset = GameManager::getInstance()->getRemainTimeGlobalText(topic->resetHour);
        // Filling comes after the variant and second body are settled, so it covers the whole
        // text. Topic 20 receives the same reset text twice.
        texts.body = topic->resetConversions == 2 ? TextFormat::fill(texts.body, {reset, reset})
                                                  : TextFormat::fill(texts.body, {reset});
    }
    texts.link = topic->link;
    // A std::string must not be assigned a null pointer, so a missing caption leaves the key
    // empty.
    if (topic->linkCaptionKey) texts.linkCaptionKey = topic->linkCaptionKey;
    return texts;
}
