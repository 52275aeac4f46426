#pragma once
#include <memory>

class BaseRole;
class BaseSkill;
struct SkillData;

// The remembered last cast of a combatant, repeated by multicast.
class PreSkill {
public:
    std::weak_ptr<BaseRole> _role;
    std::shared_ptr<BaseSkill> _skill;
    const SkillData* _mode = nullptr;
    std::weak_ptr<BaseRole> _target;
    int _pos = 0;
    float _damageEx = 0;
    bool _isHeroPos = false;

    PreSkill(std::shared_ptr<BaseSkill> skill, const SkillData* mode, std::weak_ptr<BaseRole> target, int pos,
             float damageEx, bool isHeroPos, std::weak_ptr<BaseRole> role)
        : _role(std::move(role)), _skill(std::move(skill)), _mode(mode), _target(std::move(target)), _pos(pos),
          _damageEx(damageEx), _isHeroPos(isHeroPos) {}

    // Repeats the cast as a multicast repeat.
    void OnCast();
};
