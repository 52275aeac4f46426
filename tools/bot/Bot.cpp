#include "tools/bot/Bot.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/NodeKinds.h"
#include "engine/GameObject.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/EventSceneUI.h"
#include "screens/NodeSceneUI.h"
#include "screens/PraySceneUI.h"
#include "screens/RestSceneUI.h"
#include "screens/SceneUI.h"
#include "screens/Shop1UI.h"
#include "screens/TrainSceneUI.h"
#include "services/AdVideoUI.h"

using engine::GameObject;

namespace {

// Frames between two looks at the screen.
constexpr int kThinkFrames = 6;
// A person's pace: a screen that comes up is read before anything on it is
// touched, and a pointer takes a moment to travel between two clicks. Without
// these waits a run would pass in a fraction of the time a player needs.
constexpr int kReadFrames = 150;   // 2.5 s
constexpr int kActionFrames = 40;  // 0.67 s
// Looks in a row without anything to do before the bot tries the Back key.
constexpr int kIdleLooksBeforeBack = 600;
// Stamina a rest or training choice leaves for the rest of the chapter.
constexpr int kStaminaReserve = 4;
// A fight still running after this long (ten game minutes; the longest
// fights the bot plays to an end take a few minutes) is a stalemate.
constexpr int64_t kStalemateFrames = int64_t{10} * 60 * 60;
// Skips in a row that change nothing on the map: the stamina is spent and
// the boss is not on the table, so a player would give the run up.
constexpr int kFutileSkips = 3;

GameObject* Canvas() { return GameObject::Find("Canvas"); }

// An active object below root by path, else nullptr.
GameObject* Active(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    GameObject* o = root->FindChild(path);
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::string TextAt(GameObject* root, std::string_view path) {
    std::string t;
    if (GameObject* o = Active(root, path)) engine::ScriptDriver::TextOf(o, t);
    return t;
}

bool Clickable(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->GetComponent<engine::Button>();
    return b && b->interactable;
}

// The kind of a node type as its map card reads it; nothing for a type
// without a kind word.
std::optional<SceneType> KindOf(const std::string& type) {
    const NodeKind* row = FindNodeKind(type, NodeWordOrder::card);
    return row ? std::optional<SceneType>(row->kind) : std::nullopt;
}

// The kind as the bot's trace and its map signature show it.
std::string KindName(std::optional<SceneType> kind, const std::string& type) {
    return kind ? std::string(NodeKindRow(*kind).word) : type;
}

}  // namespace

Bot::Bot(Options options, std::function<bool()> step) : options_(std::move(options)), step_(std::move(step)) {}

int Bot::ChooseNode(const std::vector<std::optional<SceneType>>& kinds, float hpFraction) {
    if (kinds.empty()) return -1;
    using T = SceneType;
    // Health low: rest or pray first, then anything that is not a fight.
    static const T kLow[] = {T::rest, T::pray, T::fish, T::eventlist, T::shop, T::post, T::grave};
    static const T kHigh[] = {T::common, T::elite, T::boss, T::eventlist, T::grave, T::fish,
                              T::post,   T::train, T::shop, T::pray,      T::rest};
    auto pick = [&](const T* order, size_t n) {
        for (size_t k = 0; k < n; ++k)
            for (size_t i = 0; i < kinds.size(); ++i)
                if (kinds[i] == order[k]) return int(i);
        return -1;
    };
    int i = hpFraction < 0.45f ? pick(kLow, std::size(kLow)) : pick(kHigh, std::size(kHigh));
    return i >= 0 ? i : 0;
}

bool Bot::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!step_()) return false;
        ++result_.frames;
    }
    return true;
}

bool Bot::Click(GameObject* obj, const char* why) {
    engine::Scene* scene = engine::Scene::Active();
    engine::Vector2 at;
    if (!scene || !obj || !engine::ScriptDriver::AimAt(obj, at)) return false;
    if (options_.trace) engine::Log::Info(std::string("bot: ") + why + " (" + obj->name + ")");
    scene->input().PointerDown(at, obj);
    if (!Frames(1)) return false;
    scene->input().PointerUp(at, obj);
    return Frames(1);
}

bool Bot::ClosePopups() {
    GameObject* canvas = Canvas();
    // The rules text shown at the start of a first run.
    if (GameObject* close = Active(canvas, "question scene/center/close")) return Click(close, "close the help");
    return false;
}

bool Bot::OnTitle(GameObject* screen) {
    if (started_) {
        // Back at the title after a run began: the run is over for the bot.
        finished_ = true;
        if (result_.ending.empty()) result_.ending = "back at the title";
        return true;
    }
    if (GameObject* b = Active(screen, "menu/btn2"); Clickable(b)) return Click(b, "new game");
    return false;
}

bool Bot::OnChoice(GameObject* screen) {
    // The hero first, then the difficulty by the arrows, then start.
    GameObject* hero = Active(screen, "center/heroes/Content/" + options_.hero);
    if (!hero) {
        result_.ending = "no hero " + options_.hero + " on the choice screen";
        finished_ = true;
        return true;
    }
    if (GameObject* frame = hero->FindChild("texiao"); frame && !frame->activeSelf()) {
        if (++heroTries_ > 3) {
            result_.ending = "hero " + options_.hero + " is locked";
            finished_ = true;
            return true;
        }
        return Click(hero, "pick the hero");
    }
    // The secret hero is played with a use that a video earns: its tile
    // offers the video while no use is left.
    if (GameObject* video = Active(hero, "movie"); Clickable(video) && videoTries_ < 3) {
        ++videoTries_;
        return Click(video, "watch a video for the secret hero");
    }
    if (!talentsSeen_) {
        talentsSeen_ = true;
        if (GameObject* b = Active(screen, "center/gift"); Clickable(b)) return Click(b, "open the talents");
    }
    if (GameObject* start = Active(screen, "center/jixu"); Clickable(start)) {
        // A locked hero shows its frame too, but the start leaves nobody.
        if (++startTries_ > 3) {
            result_.ending = "hero " + options_.hero + " is locked";
            finished_ = true;
            return true;
        }
        started_ = true;
        return Click(start, "start the run");
    }
    return false;
}

bool Bot::OnVideo(GameObject* screen) {
    // Watched to its end: closing it early earns nothing.
    if (TextAt(screen, "center/Text") != AdVideoUI::kRewardText) return false;
    if (GameObject* close = Active(screen, "center/close"); Clickable(close)) return Click(close, "close the video");
    return false;
}

void Bot::EarnHero(PlayerData& player, const std::string& hero) {
    if (hero == CommonConfig::secretHero) return;
    if (hero == "h_6") player.hero5 = std::max(player.hero5, 1);  // a run won at nightmare
    if (hero == "h_8") player.Level = std::max(player.Level, 40);  // talent level 40
    if (hero == "h_9") player.hero7 = std::max(player.hero7, 1);  // a run won in the abyss
    if (const RoleData* row = JsonDataMgr::GetRoleDataByName(hero))
        player.GameRoundNum = std::max(player.GameRoundNum, row->unlock);
}

int Bot::PointsLeft(const std::string& shown) {
    // "剩余点数：<color='#00ff00'>N</color>/M": the first number after the tag.
    const std::string plain = engine::RichText::Strip(shown);
    const size_t at = plain.find_first_of("0123456789");
    return at == std::string::npos ? 0 : std::atoi(plain.c_str() + at);
}

bool Bot::OnTalents(GameObject* screen) {
    // Stats first, then the starting gold, pieces and cards; the post talent
    // needs a card picked and is left alone.
    static const char* const kOrder[] = {"gift2", "gift3", "gift4", "gift1", "gift5", "gift6"};
    const int points = PointsLeft(TextAt(screen, "center/panel/left"));
    // A click that bought nothing (the talent is full or too dear) moves on.
    if (lastTalent_ >= 0 && points == pointsBefore_) talentTry_ = lastTalent_ + 1;
    lastTalent_ = -1;
    for (; points > 0 && talentTry_ < int(std::size(kOrder)); ++talentTry_) {
        GameObject* plus = Active(screen, std::string("center/panel/") + kOrder[talentTry_] + "/jia");
        if (!Clickable(plus)) continue;
        lastTalent_ = talentTry_;
        pointsBefore_ = points;
        return Click(plus, "buy a talent");
    }
    if (GameObject* close = Active(screen, "center/close"); Clickable(close)) return Click(close, "close the talents");
    return false;
}

bool Bot::OnMap(GameObject* screen) {
    shopTried_.clear();
    choicesTried_.clear();
    if (BagSignature() != lastBag_) {
        if (GameObject* pack = Active(screen, "right down/Pack"); Clickable(pack)) {
            packMoves_ = 0;
            packTried_.clear();
            lastBag_ = BagSignature();
            return Click(pack, "open the backpack");
        }
    }
    GameObject* row = Active(screen, "sceneUI");
    if (!row) return false;
    std::vector<std::optional<SceneType>> kinds;
    std::vector<std::string> names;
    std::vector<GameObject*> enters;
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* card = row->GetChild(i);
        if (!card || !card->activeInHierarchy()) continue;
        auto* ui = card->GetComponent<SceneUI>();
        GameObject* enter = Active(card, "enter");
        if (!ui || !Clickable(enter)) continue;
        kinds.push_back(KindOf(ui->_sceneGameData.type));
        names.push_back(KindName(kinds.back(), ui->_sceneGameData.type));
        enters.push_back(enter);
    }
    const float hp = float(std::atof(TextAt(screen, "leftup/bloodbar/blood_num/hp").c_str()));
    const float maxHp = float(std::atof(TextAt(screen, "leftup/bloodbar/blood_num/maxhp").c_str()));
    // A card entered with nothing changed on the map (no stamina, a node the
    // game refused) is not tried again until the map changes.
    std::string state = TextAt(screen, "down/num") + "|" + TextAt(screen, "leftup/tili/Text");
    for (const std::string& k : names) state += "|" + k;
    if (state != mapState_) {
        mapState_ = state;
        refused_.clear();
        futileSkips_ = 0;
    } else if (lastPick_ >= 0) {
        refused_.push_back(lastPick_);
    }
    lastPick_ = -1;
    std::vector<std::optional<SceneType>> open;
    std::vector<int> index;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (std::find(refused_.begin(), refused_.end(), int(i)) != refused_.end()) continue;
        open.push_back(kinds[i]);
        index.push_back(int(i));
    }
    const int pick = ChooseNode(open, maxHp > 0 ? hp / maxHp : 1.0f);
    if (pick < 0) {
        // Every card was refused: skip the first one that can be skipped.
        if (++futileSkips_ > kFutileSkips) {
            result_.ending = "out of stamina";
            finished_ = true;
            return true;
        }
        for (int i = 0; i < row->childCount(); ++i)
            if (GameObject* skip = Active(row->GetChild(i), "close"); Clickable(skip)) {
                refused_.clear();
                return Click(skip, "skip a node");
            }
        return false;
    }
    lastPick_ = index[size_t(pick)];
    ++result_.nodes;
    if (FileMgr::GameData && FileMgr::GameData->SceneData) result_.chapter = FileMgr::GameData->SceneData->scene;
    return Click(enters[size_t(lastPick_)], ("enter " + names[size_t(lastPick_)]).c_str());
}

bool Bot::Drag(GameObject* from, GameObject* to, const char* why) {
    engine::Scene* scene = engine::Scene::Active();
    engine::Vector2 a, b;
    if (!scene || !from || !to || !engine::ScriptDriver::AimAt(from, a) || !engine::ScriptDriver::AimAt(to, b))
        return false;
    if (options_.trace) engine::Log::Info(std::string("bot: ") + why + " (" + from->name + " -> " + to->name + ")");
    scene->input().PointerDown(a, from);
    if (!Frames(1)) return false;
    constexpr int kMoves = 10;
    for (int i = 1; i <= kMoves; ++i) {
        scene->input().PointerMove(engine::Vector2::Lerp(a, b, float(i) / float(kMoves)));
        if (!Frames(1)) return false;
    }
    scene->input().PointerUp(b);
    return Frames(1);
}

bool Bot::KeepsAStrike(const std::vector<std::optional<EquipProperty>>& worn, int place, const EquipProperty& piece) {
    if (place != 0 && place != 1) return true;  // not a hand
    std::optional<EquipProperty> hands[2];
    for (size_t h = 0; h < 2 && h < worn.size(); ++h) hands[h] = worn[h];
    auto strikes = [&] { return (hands[0] && hands[0]->mode) || (hands[1] && hands[1]->mode); };
    if (!strikes()) return true;
    // The backpack's rule: a two-handed piece frees both hands, a one-handed
    // one puts a two-handed piece in the pair back into the bag.
    for (auto& h : hands)
        if (piece.type == EquipType::twohand || (h && h->type == EquipType::twohand)) h.reset();
    hands[place] = piece;
    return strikes();
}

bool Bot::OnShop(GameObject* screen) {
    // Each offer the bot can pay for is tried once a visit: cards first,
    // then pieces; potions only when the hero is hurt.
    struct Row {
        const char* row;
        const char* widget;
    };
    static const Row kRows[] = {{"card", "skill"}, {"weapon", "weapon"}, {"medic", "medic button"}};
    const float gold = float(std::atof(TextAt(screen, "center/price/Text").c_str()));
    for (const Row& r : kRows) {
        if (std::string(r.row) == "medic" && HeroHealth() >= 0.6f) continue;
        for (int k = 1; k <= 5; ++k) {
            const std::string key = std::string(r.row) + std::to_string(k);
            if (std::find(shopTried_.begin(), shopTried_.end(), key) != shopTried_.end()) continue;
            GameObject* slot = Active(screen, std::string("center/") + r.row + "/" + std::to_string(k));
            GameObject* offer = slot ? Active(slot, r.widget) : nullptr;
            const float price = float(std::atof(TextAt(slot, "price/Text").c_str()));
            if (!offer || price <= 0 || price > gold) continue;
            GameObject* buy = Active(screen, std::string("center/") + r.row + "/buy");
            if (!Clickable(buy)) continue;
            shopTried_.push_back(key);
            return Click(offer, "choose an offer") && Click(buy, ("buy " + key).c_str());
        }
    }
    if (GameObject* leave = Active(screen, "center/leave"); Clickable(leave)) return Click(leave, "leave the shop");
    return false;
}

int Bot::BagSignature() {
    if (!FileMgr::GameData || !FileMgr::GameData->BackpackData) return 0;
    const BackpackData& bp = *FileMgr::GameData->BackpackData;
    int n = int(bp.equips.size()) * 1000;
    for (const auto& [name, card] : bp.cards) n += 1 + card.Count;
    return n;
}

bool Bot::OnPack(GameObject* screen) {
    auto close = [&] {
        lastBag_ = BagSignature();
        GameObject* b = Active(screen, "right up/Close");
        return Clickable(b) && Click(b, "close the backpack");
    };
    if (!FileMgr::GameData || !FileMgr::GameData->BackpackData || ++packMoves_ > 24) return close();
    const BackpackData& bp = *FileMgr::GameData->BackpackData;
    // Copies merged into a hand card's next level.
    for (int n = 1; n <= 7; ++n)
        if (GameObject* up = Active(screen, "center/skill panel/skill ups/skill up" + std::to_string(n)); Clickable(up))
            return Click(up, "merge copies");
    // Bag cards into empty hand places.
    GameObject* cardList = Active(screen, "center/card bag/list");
    for (size_t k = 0; k < bp.curSkills.size() && k < 7 && cardList; ++k) {
        if (bp.curSkills[k]) continue;
        for (int i = 0; i < cardList->childCount(); ++i) {
            GameObject* card = cardList->GetChild(i);
            const std::string move = "card " + (card ? card->name : "") + " " + std::to_string(k);
            if (!card || !card->activeInHierarchy() ||
                std::find(packTried_.begin(), packTried_.end(), move) != packTried_.end())
                continue;
            packTried_.push_back(move);
            return Drag(card, Active(screen, "center/skill relays/" + std::to_string(k + 1)), "card into the hand");
        }
    }
    // A bag piece worth more than the worn one of its place goes on.
    for (size_t i = 0; i < bp.equips.size(); ++i) {
        const EquipProperty& piece = bp.equips[i];
        std::vector<int> places;
        switch (piece.type) {
            case EquipType::twohand: places = {0}; break;
            case EquipType::onehand: places = {0, 1}; break;
            case EquipType::clothes: places = {2}; break;
            case EquipType::ornament: places = {3, 4}; break;
            default: break;
        }
        for (int place : places) {
            if (size_t(place) >= bp.curEquips.size()) continue;
            const std::optional<EquipProperty>& worn = bp.curEquips[size_t(place)];
            if (worn && worn->price >= piece.price) continue;
            if (!KeepsAStrike(bp.curEquips, place, piece)) continue;
            const std::string move = "equip " + piece.number + " " + std::to_string(place);
            if (std::find(packTried_.begin(), packTried_.end(), move) != packTried_.end()) continue;
            packTried_.push_back(move);
            GameObject* icon = Active(screen, "center/equip bag/list/equip (" + std::to_string(i + 1) + ")");
            return Drag(icon, Active(screen, "center/equip relays/" + std::to_string(place + 1)), "wear a piece");
        }
    }
    return close();
}

float Bot::HeroHealth() const {
    if (!FileMgr::GameData || !FileMgr::GameData->HeroData) return 1.0f;
    const std::optional<CurChangeValue>& h = FileMgr::GameData->HeroData->CurChangeValue;
    return h && h->maxHp > 0 ? h->curHp / h->maxHp : 1.0f;
}

bool Bot::OnFight(GameObject* screen) {
    if (!inFight_) {
        inFight_ = true;
        fightStart_ = result_.frames;
        ++result_.fights;
    }
    // A fight that neither side wins in this long is a stalemate that a
    // player would leave by the flight button.
    if (!fled_ && result_.frames - fightStart_ >= kStalemateFrames)
        if (GameObject* run = Active(screen, "up/run"); Clickable(run)) {
            fled_ = true;
            return Click(run, "flee a fight that does not end");
        }
    GameObject* autoFight = Active(screen, "up/auto fight");
    if (autoFight && TextAt(screen, "up/auto fight/Text") == "自动战斗" && Clickable(autoFight))
        return Click(autoFight, "auto fight on");
    return false;
}

bool Bot::OnCardChoice(GameObject* screen) {
    // The first card offered (a reward or an unlock), then OK; none offered: close.
    GameObject* row = Active(screen, "center/Image/skill card/bg");
    GameObject* first = row && row->childCount() > 0 ? row->GetChild(0) : nullptr;
    if (first && !Active(first, "Texiao")) return Click(first, "pick a card");
    if (GameObject* ok = Active(screen, first ? "center/Image/queding" : "center/Image/close"); Clickable(ok))
        return Click(ok, first ? "take the card" : "close the cards");
    return false;
}

bool Bot::OnSettlement(GameObject* screen) {
    // The loss mark: a lost fight, or the flight from a stalemate, after
    // which the bot gives the run up (the node it could not win stays).
    if (Active(screen, "center/lose")) {
        result_.ending = fled_ ? "fled a fight that did not end" : "lost a fight";
        finished_ = true;
        return true;
    }
    if (GameObject* b = Active(screen, "center/button"); Clickable(b)) return Click(b, "leave the settlement");
    return false;
}

bool Bot::OnRunEnd(GameObject* screen) {
    result_.won = true;
    result_.ending = "the run end";
    if (GameObject* ad = Active(screen, "center/ad"); Clickable(ad)) return Click(ad, "take the bonus");
    if (GameObject* b = Active(screen, "center/button"); Clickable(b)) return Click(b, "leave the run end");
    return false;
}

bool Bot::OnNodeScreen(GameObject* screen) {
    // Each choice is tried at most once a visit, in the order a careful
    // player would take them; a choice the game refuses (stamina or gold
    // short) just shows a toast. Then the close button leaves the node.
    std::vector<int> order;
    if (screen->GetComponent<RestSceneUI>()) {
        // Heal while hurt, then a level; the card copy only when healthy.
        order = HeroHealth() < 0.9f ? std::vector<int>{1, 3} : std::vector<int>{3, 2};
    } else if (screen->GetComponent<TrainSceneUI>()) {
        order = {1, 2, 3};  // the three stats; no sparring fight
    } else if (screen->GetComponent<PraySceneUI>()) {
        order = {2};  // luck for gold
    } else {
        // An event: its first choice that is offered, once.
        for (int n = 1; n <= 4; ++n)
            if (Clickable(Active(screen, "center/Image/choose" + std::to_string(n)))) {
                order = {n};
                break;
            }
        if (!choicesTried_.empty()) order.clear();
    }
    // Stamina is kept for the nodes still to come: a rest or training choice
    // is taken only while its price leaves a few points on the map's counter.
    const bool paysStamina = screen->GetComponent<RestSceneUI>() || screen->GetComponent<TrainSceneUI>();
    const int stamina = PointsLeft(TextAt(Canvas(), "main scene/leftup/tili/Text"));
    for (int n : order) {
        if (std::find(choicesTried_.begin(), choicesTried_.end(), n) != choicesTried_.end()) continue;
        choicesTried_.push_back(n);
        const std::string choice = "center/Image/choose" + std::to_string(n);
        if (paysStamina && stamina - PointsLeft(TextAt(screen, choice + "/cost")) < kStaminaReserve) continue;
        GameObject* b = Active(screen, choice);
        if (Clickable(b)) return Click(b, ("node choice " + std::to_string(n)).c_str());
    }
    if (GameObject* close = Active(screen, "center/Image/close"); Clickable(close)) return Click(close, "leave the node");
    return false;
}

bool Bot::OnReward(GameObject* screen) {
    static const char* const kSections[] = {"Gold", "Card", "weapon", "Medic", "Quality"};
    for (const char* s : kSections)
        if (GameObject* b = Active(screen, std::string("center/") + s + "/Button"); Clickable(b))
            return Click(b, "take the reward");
    return false;
}

bool Bot::Act() {
    GameObject* canvas = Canvas();
    if (!canvas) return false;
    if (ClosePopups()) return true;
    // The screen on top: the last active child of the canvas.
    GameObject* top = nullptr;
    for (int i = canvas->childCount(); i-- > 0;) {
        GameObject* c = canvas->GetChild(i);
        // Toasts, the wait panel and the auto-fight overlay lie over a screen
        // without taking it.
        if (c && c->activeInHierarchy() && c->name != "Message3" && c->name != "message4 scene" &&
            c->name != "auto fight") {
            top = c;
            break;
        }
    }
    if (!top) return false;
    const std::string name = top->name;
    if (name != SceneMgr::kFightTemplate && inFight_) {
        inFight_ = false;
        if (options_.trace)
            engine::Log::Info("bot: the fight took " + std::to_string((result_.frames - fightStart_) / 60) + " s");
    }
    if (name != lastScreen_) {
        if (options_.trace) engine::Log::Info("bot: screen " + name);
        lastScreen_ = name;
        // The fight runs by itself; every other screen is read first.
        if (name != SceneMgr::kFightTemplate) return Frames(kReadFrames);
    }
    if (name == "start scene") return OnTitle(top);
    if (name == "choose scene") return OnChoice(top);
    if (name == "ad video") return OnVideo(top);
    if (name == "Gift scene") return OnTalents(top);
    if (name == "main scene") return OnMap(top);
    if (name == SceneMgr::kFightTemplate) return OnFight(top);
    if (name == "card choose") return OnCardChoice(top);
    if (name == Shop1UI::kTemplate) return OnShop(top);
    if (name == "Pack scene") return OnPack(top);
    if (name == "weapon get") {
        if (GameObject* ok = Active(top, "center/queding"); Clickable(ok)) return Click(ok, "take the pieces");
        return false;
    }
    if (name == "exp") return OnSettlement(top);
    if (name == NodeSceneUI::kTemplate) return OnNodeScreen(top);
    if (name == "reward scene") return OnReward(top);
    if (name == "end") return OnRunEnd(top);
    if (name == "message1 scene" || name == "message2 scene") {
        if (GameObject* ok = Active(top, "center/Image/queding"); Clickable(ok)) return Click(ok, "confirm the box");
        return false;
    }
    bool known = false;
    for (const std::string& s : result_.unknownScreens) known = known || s == name;
    if (!known) result_.unknownScreens.push_back(name);
    return false;
}

Bot::Result Bot::Play() {
    while (!finished_) {
        if (result_.frames >= options_.maxFrames) {
            result_.stuck = true;
            result_.ending = "stuck on \"" + lastScreen_ + "\"";
            break;
        }
        if (!Frames(kThinkFrames)) {
            result_.ending = "the program stopped";
            break;
        }
        if (Act()) {
            idle_ = 0;
            if (!Frames(kActionFrames)) {
                result_.ending = "the program stopped";
                break;
            }
            continue;
        }
        // The Back key on the map would offer to quit the run.
        if (++idle_ >= kIdleLooksBeforeBack && lastScreen_ != "main scene") {
            idle_ = 0;
            if (engine::Scene* scene = engine::Scene::Active()) {
                if (options_.trace) engine::Log::Info("bot: nothing to do on \"" + lastScreen_ + "\": Back");
                scene->input().KeyDown(engine::kBackKey);
                Frames(1);
                scene->input().KeyUp(engine::kBackKey);
            }
        }
    }
    if (FileMgr::GameData && FileMgr::GameData->SceneData && result_.chapter == 0)
        result_.chapter = FileMgr::GameData->SceneData->scene;
    return result_;
}
