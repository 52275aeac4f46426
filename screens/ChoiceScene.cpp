/*
 * Runs the screen where a hero and a difficulty are picked, then builds a new run from them. Awake
 * copies the saved talents, builds the hero tiles and selects the first hero; UpdateUi stores a
 * selected hero in _hero and redraws its stats, gift skills and mark. Until Jixu the talents live
 * in the working copy GameGiftData. Jixu checks the hero's conditions, creates the run, then fills
 * its card and equipment pools and pays the talents, in that order, because the later steps write
 * into the run.
 */
#include "screens/ChoiceScene.h"

#include <algorithm>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PlayerUI.h"
#include "screens/ScreenMusic.h"
#include "screens/SkillIconUI.h"
#include "screens/UiFind.h"
#include "services/AdMgr.h"
#include "services/HttpMgr.h"

engine::Handle<ChoiceScene> ChoiceScene::instance;

namespace {

PlayerData* Player() {
    return FileMgr::GameData && FileMgr::GameData->PlayerData ? &*FileMgr::GameData->PlayerData : nullptr;
}

int Gift(const GameGiftData& g, const std::string& key) {
    const int* v = g.gifts.Get(key);
    return v ? *v : 0;
}

float Quality(const RoleData& r, const char* key) {
    const float* v = r.Quality.Get(std::string(key));
    return v ? *v : 0;
}

// With 20 under key and 3 under add the text reads 20(+3/级). With addOnlyWhenPositive an add of 0
// or less leaves just the 20.
std::string StatText(const RoleData& r, const char* key, const char* add, bool addOnlyWhenPositive) {
    std::string s = "<size=30>" + ui::NumberText(Quality(r, key)) + "</size>";
    if (!addOnlyWhenPositive || Quality(r, add) > 0)
        s += "<size=30><color=#1BFF00>(+" + ui::NumberText(Quality(r, add)) + "/级)</color> </size>";
    return s;
}

}  // namespace

void ChoiceScene::Fields(engine::FieldReader& f) {
    f("content", content);
    f("strength", strength);
    f("agility", agility);
    f("intellect", intellect);
    f("luck", luck);
    f("gift1", gift1);
    f("gift2", gift2);
}

// Missing talents get a 0 entry and short lists are filled up: cards holding one name gains two
// blank ones. Longer lists and talents already saved stay as they are.
GameGiftData ChoiceScene::WorkingCopy(const std::optional<::GameGiftData>& saved) {
    ::GameGiftData copy;
    if (saved) copy = *saved;
    // Every talent of the table reads 0 when the save lacks it.
    for (const GiftData& row : JsonDataMgr::SceneConfig.gift_config)
        if (!copy.gifts.contains(row.Number)) copy.gifts[row.Number] = 0;
    while (copy.cards.size() < 3) copy.cards.push_back("");
    while (copy.nocardtype.size() < 3) copy.nocardtype.push_back(0);
    return copy;
}

void ChoiceScene::Awake() {
    GameGiftData = WorkingCopy(FileMgr::GameData ? FileMgr::GameData->GameGiftData : std::nullopt);
    engine::GameObject* go = gameObject();
    btn1 = ui::Find<engine::Button>(go, "center/gift");
    btn2 = ui::Find<engine::Button>(go, "center/jixu");
    btn3 = ui::Find<engine::Button>(go, "center/close");
    ui::Wire(go, "center/nandu/zuo", [this] { OnLeft(); });
    ui::Wire(go, "center/nandu/you", [this] { OnRight(); });
    ui::Wire(go, "center/tujian", [] { SceneMgr::BookScene(); });
    ui::Wire(go, "center/movie", [this] { Ad(); });
    ui::Wire(go, "center/battle", [] { SceneMgr::BattleSceneUi(); });
    if (btn1) btn1->onClick.AddListener([this] { Tianfu(); });
    if (btn2) btn2->onClick.AddListener([this] { Jixu(); });
    if (btn3) btn3->onClick.AddListener([this] { Tuichu(); });
    ui::SetText(go, "center/movie/Text (1)", "游戏中获得一个礼物");
    PlayerData* player = Player();
    // A gift already waiting hides the button, so CanRound is not raised again from here while it
    // is above 0.
    if (player && player->CanRound > 0) ui::SetShown(go, "center/movie", false);
    instance = this;
    _gameNum = player ? player->difficulty : 0;
    Init();
    ShowStr();
    UpdateGift();
    PlayScreenMusic("scene");
    AdMgr::PreLoad();
    // The handler runs for videos of AdScene::Choose, the scene SecretHeroVideo asks for.
    AdMgr::SetRewardHandler(AdScene::Choose, this, [this] { AdCallback2(); });
}

void ChoiceScene::Init() {
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config)
        if (row.Type == "hero" && row.Name != "h_10") SceneMgr::PlayerUI(content.get(), row);
    // Runs after the tiles exist, since UpdateSelect marks the matching one. The first row is
    // taken without the filter above, so the table has to begin with a hero that has a tile for a
    // mark to show.
    if (!JsonDataMgr::RoleConfig.hero_config.empty()) UpdateUi(JsonDataMgr::RoleConfig.hero_config.front());
}

void ChoiceScene::UpdateUi(const RoleData& data) {
    _hero = data;
    _heroSet = true;
    if (strength) strength->SetText(StatText(data, "Strength", "Strength_add", false));
    if (agility) agility->SetText(StatText(data, "Agility", "Agility_add", false));
    if (intellect) intellect->SetText(StatText(data, "Intellect", "Intellect_add", false));
    // The table spells these keys Lucky and Luck_add; a hero without growth in luck shows only the
    // base value.
    if (luck) luck->SetText(StatText(data, "Lucky", "Luck_add", true));
    UpdateGift(data);
    UpdateSelect(data);
}

void ChoiceScene::UpdateGift(const RoleData& data) {
    auto show = [&](engine::GameObject* slot, const char* key) {
        if (!slot) return;
        SkillIconUI* icon = slot->GetComponent<SkillIconUI>();
        if (!icon) icon = slot->AddComponent<SkillIconUI>();
        const std::string* name = data.Gift.Get(std::string(key));
        if (const SkillData* skill = name ? JsonDataMgr::GetSkillDataByName(*name) : nullptr) icon->UpdateUi(*skill);
    };
    show(gift1.get(), "Gift1");
    show(gift2.get(), "Gift2");
    PlayerData* player = Player();
    const int* finished = player ? player->Heroes.Get(data.Name) : nullptr;
    // The second gift looks locked until the profile's Heroes count for this hero is above 0; no
    // entry counts as locked.
    if (gift2) ui::SetShown(gift2.get(), "lock", !(finished && *finished > 0));
}

void ChoiceScene::UpdateSelect(const RoleData& data) {
    if (!content) return;
    for (engine::GameObject* tile : content->Children()) {
        PlayerUI* ui = tile->GetComponent<PlayerUI>();
        ui::SetShown(tile, "texiao", ui && ui->roleData.Name == data.Name);
    }
}

// Each talent level costs its row's Cost: at level 10, gift1 at 3 with Cost 2 and nothing else
// leaves 10 - 6 = 4. A talent without a row costs nothing. The result is not clamped and can be
// negative.
int ChoiceScene::PointsLeft(const ::GameGiftData& gifts, int level) {
    int points = level;
    for (int i = 1; i <= 8; ++i) {
        std::string key = "gift" + std::to_string(i);
        const GiftData* row = JsonDataMgr::GetGiftDataByName(key);
        points -= Gift(gifts, key) * (row ? row->Cost : 0);
    }
    return points;
}

void ChoiceScene::UpdateGift() {
    PlayerData* player = Player();
    int points = PointsLeft(GameGiftData, player ? player->Level : 0);
    if (btn1) ui::SetShown(btn1->gameObject(), "Image", points > 0);
}

std::string ChoiceScene::DifficultyName(int difficulty) {
    static const char* const kNames[] = {"简单", "普通", "困难", "炼狱", "噩梦", "深渊", "天灾"};
    return difficulty >= 0 && difficulty <= 6 ? kNames[difficulty] : "";
}

void ChoiceScene::ShowStr() {
    engine::GameObject* go = gameObject();
    ui::SetText(go, "center/nandu/Text", DifficultyName(_gameNum));
    ui::SetShown(go, "center/nandu/zuo", _gameNum != 0);
    PlayerData* player = Player();
    // difficultyLock is an exclusive bound: with 3, difficulties 0 to 2 can be chosen and the
    // right arrow goes away at 2.
    ui::SetShown(go, "center/nandu/you", !(player && player->difficultyLock == _gameNum + 1));
}

void ChoiceScene::OnLeft() {
    _gameNum = std::max(_gameNum - 1, 0);
    ShowStr();
}

void ChoiceScene::OnRight() {
    PlayerData* player = Player();
    int n = _gameNum + 1;
    // The cap of 6 holds even when difficultyLock is larger, because DifficultyName has no name
    // beyond it.
    if (n <= 6 && player && n < player->difficultyLock) {
        _gameNum = n;
        ShowStr();
    }
}

void ChoiceScene::Tianfu() { SceneMgr::TianfuUi(); }

void ChoiceScene::Tuichu() { SceneMgr::LoginScene(); }

void ChoiceScene::Ad() { AdCallback(); }

void ChoiceScene::AdCallback() {
    if (PlayerData* player = Player()) player->CanRound += 1;
    ui::SetShown(gameObject(), "center/movie", false);
}

// Uses the flag CostText sets and drops its text, so the start check and the tiles follow the same
// conditions.
bool ChoiceScene::CanUse(const RoleData& hero) {
    bool available = false;
    PlayerUI::CostText(hero, available);
    return available;
}

void ChoiceScene::Jixu() {
    if (!_heroSet) return;
    PlayerData* player = Player();
    if (!player) return;
    if (!CanUse(_hero)) {
        SceneMgr::MessageBox3Ui(_hero.Desname + "没有满足使用条件");
        return;
    }
    // The use is spent only once CanUse has passed; AdCallback2 is where one is added.
    if (_hero.Name == CommonConfig::secretHero) player->secretHero -= 1;
    player->difficulty = _gameNum;
    player->DeadDatasCur = player->DeadDatas;
    // ThinPools and PayTalents write into CurGameRoundData and return without effect when there is
    // none, so the run has to be created first.
    CreateRun(_hero.Name);
    ThinPools();
    PayTalents();
    if (PlayerData* p = Player()) p->taked = 0;
    SceneMgr::MainScene(false);
}

// Draws the run's own card and equipment pools. Each entry is kept or dropped by a separate even
// chance, so 200 cards leave about 100 and the number varies between runs. Difficulties 4 and 5
// thin the cards only, 6 thins both, and below 4 the full tables are copied.
void ChoiceScene::ThinPools() {
    if (!FileMgr::GameData || !FileMgr::GameData->CurGameRoundData) return;
    CurGameRoundData& round = *FileMgr::GameData->CurGameRoundData;
    const auto& cards = JsonDataMgr::SkillConfig.card_config;
    const auto& equips = JsonDataMgr::EquipConfig.weapon_config;
    round.card_config.clear();
    if (_gameNum >= 4) {
        for (const CardData& c : cards)
            if (engine::Random::Range(0.0f, 1.0f) < 0.5f) round.card_config.push_back(c);
    } else {
        round.card_config = cards;
    }
    round.weapon_config.clear();
    if (_gameNum >= 6) {
        for (const EquipData& e : equips)
            if (engine::Random::Range(0.0f, 1.0f) < 0.5f) round.weapon_config.push_back(e);
    } else {
        round.weapon_config = equips;
    }
}

void ChoiceScene::PayTalents() {
    if (!FileMgr::GameData || !FileMgr::GameData->CurGameRoundData) return;
    CurGameRoundData& round = *FileMgr::GameData->CurGameRoundData;
    if (const GiftData* g1 = JsonDataMgr::GetGiftDataByName("gift1"))
        round.Gold += float(Gift(GameGiftData, "gift1")) * g1->Reward.Num;
    // This gift skill is worth 200 gold once, even if both slots name it; the break stops a second
    // payment.
    for (const auto& [slot, skill] : _hero.Gift)
        if (skill == "b_2012_1") {
            round.Gold += 200;
            break;
        }
    PayItemTalents();
}

void ChoiceScene::OnEnable() { BackKey::Listen(this); }

void ChoiceScene::Update() {
    // The hall of fame, a detail popup or a box over the choice keeps it.
    if (BackKey::Released(this) && BackKey::Uncovered(this)) Tuichu();
}

ENGINE_REGISTER_COMPONENT(ChoiceScene);

// ---- the run's creation -------------------------------------------------------

void ChoiceScene::CreateRun(const std::string& heroName) {
    // The working copy becomes the profile's talents with the new run.
    FileMgr::NewCurGameData(GameGiftData, heroName);
}

void ChoiceScene::PayItemTalents() {
    auto roll = [](const char* key) {
        const GiftData* g = JsonDataMgr::GetGiftDataByName(key);
        return g ? g->Reward.Other : std::string();
    };
    // A full bag refuses with its toast; what does not fit is lost.
    if (int n = Gift(GameGiftData, "gift5"); n > 0)
        for (const EquipProperty& piece : DropMgr::GetWeaponList(roll("gift5"), n, 0)) FileMgr::AddEquip(piece);
    if (int n = Gift(GameGiftData, "gift6"); n > 0)
        for (const SkillData& card : DropMgr::GetCardList(roll("gift6"), n, true)) FileMgr::AddCard(card);
}

// ---- the secret hero's videos --------------------------------------------------

void ChoiceScene::SecretHeroVideo() {
    AdMgr* ads = AdMgr::GetMe();
    // The limit is tested before the video starts; the count goes up in AdCallback2, after it.
    if (ads && !ads->SecretHeroVideoAllowed()) {
        SceneMgr::MessageBox3Ui("该广告达到每日上限!");
        return;
    }
    if (ads) ads->ShowAd(AdScene::Choose);
}

void ChoiceScene::AdCallback2() {
    // The window is counted at the network time; the routine stops with
    // this screen, and then the window stays as it was.
    if (HttpMgr* http = HttpMgr::GetMe())
        StartCoroutine(http->Get(
            [](engine::DateTime now) {
                // The reply comes later, so AdMgr is looked up again here instead of being
                // captured.
                if (AdMgr* ads = AdMgr::GetMe()) ads->CountSecretHeroVideo(now);
            },
            nullptr));
    // Granted at once, without waiting for the time request or depending on its success.
    if (PlayerData* player = Player()) player->secretHero += 1;
    if (content)
        for (engine::GameObject* tile : content->Children())
            if (PlayerUI* ui = tile->GetComponent<PlayerUI>()) ui->UpdateUi2();
}
