#pragma once

#include <string>
#include <vector>

#include "core/ObjGoldMakeGangWha.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// The gold mine's enhancement steps ("Button/_library2.txt", list "GoldMakeList"). The game never
// loads it, so every query answers 0 or empty text. Queries look only at the first row whose
// step is 1; slots are numbered 1 to 4 and any other slot answers 0.
class GoldMakeGangWhaManager final : public engine::Ref {
public:
    static GoldMakeGangWhaManager* pGoldMakeGangWhaManagerInstance_;
    static GoldMakeGangWhaManager* getInstance();

    GoldMakeGangWhaManager() = default;
    ~GoldMakeGangWhaManager() override;
    virtual bool init() { return true; }

    void createList();
    // Makes the list's records ahead on the background loader, for the next createList.
    static void prepareList();
    void erase();
    const std::vector<ObjGoldMakeGangWha*>& getGangWhaArray() const { return m_steps; }

    int getGanhwaItem(int slot) const;
    int getGanhwaItemCount(int slot) const;
    int getGanhwaSton(int slot) const;
    int getGanhwaStonCount(int slot) const;
    int getItemPrice() const;
    // "code_count" pairs joined by ",", taking a pair only when both numbers are 1 or more.
    std::string getGangwhaItems() const;
    std::string getGangwhaStons() const;
    // Takes the step's materials and stones out of the two material bags.
    void removeLevelUpItems();
    int getStep() const { return 0; }
    bool bCheckMaxLevel() const { return false; }

    int GetIntFromDictionary(std::string key, engine::Dictionary* dictionary);
    std::string GetStringFromDictionary(std::string key, engine::Dictionary* dictionary);
    double GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary);
    bool GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary);

private:
    struct Slot {
        int item, itemCount, ston, stonCount;
    };
    const ObjGoldMakeGangWha* stepRow() const;
    static bool slotOf(const ObjGoldMakeGangWha& row, int slot, Slot& out);

    std::vector<ObjGoldMakeGangWha*> m_steps;
};
