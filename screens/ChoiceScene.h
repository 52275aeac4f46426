#pragma once
#include <string>

#include "core/config/RoleRecords.h"
#include "core/state/GameData.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The hero and difficulty choice (template "choose scene"): hero tiles with
// their unlock conditions, the selected hero's stats and gift skills, the
// difficulty below the profile's bound, talents, codex, the start-of-run
// gift, and the start of the run.
class ChoiceScene : public engine::Component {
public:
    static engine::Handle<ChoiceScene> instance;
    static ChoiceScene* GetMe() { return instance.get(); }

    engine::Handle<engine::Button> btn1;  // talents, "center/gift"
    engine::Handle<engine::Button> btn2;  // start, "center/jixu"
    engine::Handle<engine::Button> btn3;  // back to the title, "center/close"
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::Text> strength, agility, intellect, luck;
    engine::Handle<engine::GameObject> gift1, gift2;
    RoleData _hero;
    bool _heroSet = false;
    int _gameNum = 0;
    // The working copy of the talents, edited by the talent panel.
    ::GameGiftData GameGiftData;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    // The Back key does what the close button does.
    void Update() override;

    void Init();
    void UpdateUi(const RoleData& data);
    void UpdateGift();
    void UpdateGift(const RoleData& data);
    void UpdateSelect(const RoleData& data);
    void ShowStr();
    void OnLeft();
    void OnRight();
    void Tianfu();
    void Tuichu();
    void Jixu();
    void Ad();
    void AdCallback();
    // A completed video of the secret hero: one more use, and the network
    // time for the video window.
    void AdCallback2();
    // The secret hero's video button on its tile.
    void SecretHeroVideo();

    // The difficulty's name; "" outside 0..6.
    static std::string DifficultyName(int difficulty);
    // The talent points left with these talent levels and this account level.
    static int PointsLeft(const ::GameGiftData& gifts, int level);
    // The working copy: the saved talents, with cards padded to 3 entries,
    // nocardtype to 3 zeros, and every talent of the table present.
    static ::GameGiftData WorkingCopy(const std::optional<::GameGiftData>& saved);
    // Whether the hero may start a run now (the tiles' unlock conditions).
    static bool CanUse(const RoleData& hero);

private:
    // Creates the run with the working copy of the talents.
    void CreateRun(const std::string& heroName);
    void ThinPools();
    // Gold, then the equipment and cards of gift5 and gift6.
    void PayTalents();
    void PayItemTalents();
};
