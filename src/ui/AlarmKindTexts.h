#pragma once

#include <cstdint>
#include <string>

// The message banner's texts, kind by kind, in the current language: each looked up once a
// language and text table, since banners are raised on frames that are busy already. A new
// process's state forgets what was kept.
class AlarmKindTexts final {
public:
    // The text of a kind (1 to 210) from its key "globalstr<number>" in the current language
    // (empty where the table has none).
    static const std::string& text(int kind, int number, const std::string& key);
    static void forget();

    AlarmKindTexts() = delete;

private:
    struct Kept {
        int number = 0;  // 0: nothing kept
        int language = 0;
        std::uint64_t table = 0;  // the text table's stamp it was read at
        std::string text;
    };
    static constexpr int kSlots = 211;
    static Kept* slots();
};
