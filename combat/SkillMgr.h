#pragma once
#include <map>
#include <memory>
#include <vector>

// One battle position: the positions of the other side nearest first, and the
// rings around it on its own board.
struct PosProperty {
    std::vector<int> wofang;
    std::vector<int> difang;
    std::vector<int> fanwei1;
    std::vector<int> fanwei2;
    std::vector<int> fanwei3;
    std::vector<int> fanwei4;

    // The ring 1..4, or nothing for any other number.
    const std::vector<int>* Ring(int number) const;
};

// The position table, built once from the position configuration and shared by
// every fight.
class SkillMgr {
public:
    static SkillMgr* GetMe();

    // Builds the table once; later calls do nothing.
    void Init();
    // The row of a position, or nothing.
    const PosProperty* Find(int number) const;
    bool Built() const { return PosProperties != nullptr; }
    // Forgets the table, so the next Init reads the configuration again (tests).
    void Reset() { PosProperties.reset(); }

    std::unique_ptr<std::map<int, PosProperty>> PosProperties;
};
