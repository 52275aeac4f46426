/*
 * Shows the player's bag, hand cards and worn pieces, and changes them when something is dropped,
 * discarded or raised. The backpack data is the one source: an action edits it first and then
 * calls UpdateUi, which brings the faces in line with it. Faces that still match are reused
 * through Keeps and KeepFirst, the rest are destroyed and made again. Drops onto a slot enter at
 * Pack2Cur, which picks the action from the name of curTarget; worn pieces go back through
 * Cur2Pack. The two-hand markers are not part of UpdateUi, so code that changes worn weapons must
 * see to them too.
 */
#include "screens/Backpack1UI.h"

#include <algorithm>
#include <charconv>

#include "battle/RoleMgr.h"
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "screens/Card1UI.h"
#include "screens/DragUI.h"
#include "screens/EquipBackUI.h"
#include "screens/UiFind.h"
#include "screens/Weapon1UI.h"
#include "services/MusicMgr.h"

using engine::GameObject;

engine::Handle<Backpack1UI> Backpack1UI::_instance;

namespace {
// Slot objects are numbered from 1 in their names (skill bg1 to skill bg7), while the data lists
// and the index parameters count from 0.
constexpr int kHandSlots = 7;
constexpr int kWornSlots = 5;
// Limits the icons drawn, not the pieces the bag may hold.
constexpr int kShownEquips = 16;

BackpackData* Bag() {
    // Null while there is no game data or no backpack in it; the Update methods then show an empty
    // bag and the actions do nothing.
    return FileMgr::GameData && FileMgr::GameData->BackpackData ? &*FileMgr::GameData->BackpackData : nullptr;
}

::Player* RosterPlayer() {
    RoleMgr* roster = RoleMgr::GetMe();
    return roster && roster->Player ? roster->Player.get() : nullptr;
}

bool HasWeaponUp(::Player* player) { return player && player->CardSpecials().Isweaponup(); }

void Sound(std::string_view clip) {
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayAudioByName(clip);
}

bool IsTwoHand(const std::optional<EquipProperty>& piece) { return piece && piece->type == EquipType::twohand; }

// Does worn slot i take a piece of this kind?
bool SlotTakes(EquipType kind, int i, bool weaponUp) {
    // Slots 0 and 1 take weapons, 2 clothes, 3 and 4 ornaments. With weaponUp, 3 and 4 turn into
    // weapon slots, and clothes and ornaments fit nowhere: an ornament for slot 3 is accepted
    // without it and refused with it.
    switch (kind) {
        case EquipType::twohand:
        case EquipType::onehand: return i == 0 || i == 1 || (weaponUp && (i == 3 || i == 4));
        case EquipType::clothes: return !weaponUp && i == 2;
        case EquipType::ornament: return !weaponUp && (i == 3 || i == 4);
        case EquipType::none: return true;
    }
    return false;
}

// The first card-bag stack of the same card as c (any level), or nullptr.
const BackCard* SameCardStack(const BackpackData& bag, const SkillData& c) {
    for (const auto& [key, stack] : bag.cards)
        if (stack.SkillData.Card == c.Card) return &stack;
    return nullptr;
}

// How many copies a raise of c takes from a stack of count; 0 when it cannot be paid.
int RaiseCost(const SkillData& c, int count) {
    // Having exactly the needed number is enough. A card of any other level falls through to 0, so
    // it has no raise to pay for.
    if (c.Level == 1 && count >= CommonConfig::cardLevel2Need) return CommonConfig::cardLevel2Need;
    if (c.Level == 2 && count >= CommonConfig::cardLevel3Need) return CommonConfig::cardLevel3Need;
    return 0;
}

void DestroyChildren(GameObject* obj, const char* keep = nullptr) {
    if (!obj) return;
    for (GameObject* c : obj->Children())
        if (!keep || c->name != keep) engine::Destroy(c);
}

// Puts the index-th item of a bag list in its cell.
void Place(GameObject* item, int index, engine::Vector2 start, engine::Vector2 step, int columns, float scale) {
    // Cells fill row by row. With 3 columns, index 7 lands in column 1 of row 2, at start.x +
    // step.x and start.y + 2 * step.y. A column count of 0 or less is taken as 1, since the
    // divisions below need a divisor.
    const int cols = std::max(1, columns);
    item->transform()->SetLocalPosition(
        {start.x + step.x * static_cast<float>(index % cols), start.y + step.y * static_cast<float>(index / cols), 0});
    item->transform()->SetLocalScale({scale, scale, 1});
}
}  // namespace

// Reads the number that ends a slot or button name: "skill up3" with the word "skill up" gives 3.
// The digits must follow the word directly and reach the end of the name, so "skill up3 x" and a
// bare "skill up" give nothing, as does a number too large for int. A minus sign is accepted, so
// callers check the range themselves.
std::optional<int> Backpack1UI::NumberAfter(const std::string& name, const std::string& word) {
    const std::size_t at = name.find(word);
    if (at == std::string::npos) return std::nullopt;
    const char* begin = name.data() + at + word.size();
    const char* end = name.data() + name.size();
    int n = 0;
    auto [stop, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return n;
}

void Backpack1UI::Fields(engine::FieldReader& f) {
    f("curEquipPack", curEquipPack);
    f("curSkillPack", curSkillPack);
    f("skillUpPack", skillUpPack);
    f("equipPack", equipPack);
    f("skillPack", skillPack);
    f("enableUi1", enableUi1);
    f("enableUi2", enableUi2);
    f("enableUi3", enableUi3);
    f("enableUi4", enableUi4);
    f("enableUi5", enableUi5);
    // Start, step, columns and scale of each list go to Place, which turns an item's index into
    // its cell.
    f("equipStart", equipStart);
    f("equipStep", equipStep);
    f("equipColumns", equipColumns);
    f("equipScale", equipScale);
    f("skillStart", skillStart);
    f("skillStep", skillStep);
    f("skillColumns", skillColumns);
    f("skillScale", skillScale);
}

void Backpack1UI::Awake() {
    _instance = this;
    GameObject* root = gameObject();
    ui::Wire(root, "right up/key word", [] { SceneMgr::KeyWordUi(); });
    exit = ui::Wire(root, "right up/Close", [this] { Tuichu(); });
    back = root->FindChild("center/equips_overtake");
    if (GameObject* area = back.get()) {
        area->AddComponent<EquipBackUI>();
        area->transform()->SetAsFirstSibling();
    } else {
        engine::Log::Error("Pack scene: no bag area center/equips_overtake");
    }
    if (GameObject* ups = skillUpPack.get()) {
        for (int n = 1; n <= kHandSlots; ++n) {
            GameObject* btn = ups->FindChild("skill up" + std::to_string(n));
            if (!btn) continue;
            // The click handler holds a handle, not the raw pointer, so a button that is gone by
            // then arrives as null and Click_levelup returns.
            engine::Handle<GameObject> b(btn);
            ui::Wire(btn, "", [this, b] { Click_levelup(b.get()); });
        }
    }
    // A dragged item is under the pointer all the time: the slot beneath it
    // is the one that must see the pointer.
    if (engine::Scene* scene = engine::Scene::Active()) {
        // The setting belongs to the scene's input and not to this screen, so the old value is
        // noted for OnDestroy to put back.
        hadExcludeDrag_ = scene->input().excludeDragTarget;
        scene->input().excludeDragTarget = true;
    }
    // Runs after the wiring above, and UpdateEnable has to be called separately because UpdateUi
    // leaves the markers alone.
    UpdateUi();
    UpdateEnable();
}

void Backpack1UI::OnEnable() { BackKey::Listen(this); }

void Backpack1UI::Update() {
    if (BackKey::Released(this)) Tuichu();
}

void Backpack1UI::OnDestroy() {
    if (engine::Scene* scene = engine::Scene::Active()) scene->input().excludeDragTarget = hadExcludeDrag_;
}

// The close button and the back key both leave the screen here.
void Backpack1UI::Tuichu() { SceneMgr::MainScene(false); }

// ---- building the screen ---------------------------------------------------------

void Backpack1UI::UpdateUi() {
    ui::SetText(gameObject(), "center/price/Text", FileMgr::GetGoldStr());
    UpdateCurSkills();
    UpdateCurWeapons();
    UpdateEquipPack();
    UpdateSkillPack();
    UpdateSkillUp();
}

// A face is kept only while nothing else holds it: not under the pointer,
// pressed or dragged, no detail popup open, the only live child of its slot
// besides those the slot keeps.
bool Backpack1UI::Keeps(const Shown& shown, const GameObject* parent) const {
    // Checks the face itself only. Whether it is the sole live child is left to the callers, which
    // compare LiveChildren with the faces they know. The parent test catches a face that has been
    // moved out of its slot or list, and an open detail popup makes every face count as held.
    const GameObject* face = shown.face.get();
    if (!face || face->parent() != parent || SceneMgr::SingleDesUi) return false;
    if (engine::Scene* scene = engine::Scene::Active()) {
        const engine::InputRouter& in = scene->input();
        for (const GameObject* o : {in.hovered(), in.pressTarget(), in.dragTarget()})
            if (o && o->IsChildOf(face)) return false;
    }
    return true;
}

namespace {
bool SameFace(const std::string& card, const std::string& key, int count, const std::optional<EquipProperty>& piece,
              const std::string& card2, const std::string& key2, int count2, const std::optional<EquipProperty>& piece2) {
    // Fields that a kind of face does not use keep their defaults on both sides and so compare
    // equal: equipment differs only by piece, card stacks by card, key and count.
    return card == card2 && key == key2 && count == count2 && piece == piece2;
}

// The live children of a slot, those named keep left out.
std::vector<GameObject*> LiveChildren(const GameObject* obj, const char* keep = nullptr) {
    std::vector<GameObject*> out;
    // Children no longer alive are passed over, so a face destroyed earlier does not make a slot
    // look occupied by something foreign.
    for (int i = 0; i < obj->childCount(); ++i)
        if (GameObject* c = obj->GetChild(i); c->IsAlive() && (!keep || c->name != keep)) out.push_back(c);
    return out;
}
}  // namespace

// Keeps the longest run of faces, counted from the front, that already match what is wanted,
// destroys the other children and returns the length of that run; the caller makes the rest from
// there. Only a front run can stay because a face's cell follows from its place in the list. With
// A, B, C shown and A, C wanted, the result is 1: B and C go, and C is made anew in the second
// cell.
std::size_t Backpack1UI::KeepFirst(GameObject* list, std::vector<Shown>& shown, const std::vector<Shown>& wanted) const {
    // The list must hold the faces made for it, in their order, and nothing else.
    std::vector<GameObject*> live = LiveChildren(list);
    std::vector<GameObject*> made;
    for (const Shown& s : shown)
        if (GameObject* f = s.face.get()) made.push_back(f);
    std::size_t kept = 0;
    // A face missing, added or out of order leaves kept at 0, and the whole list is rebuilt.
    if (live == made) {
        // An entry without a face ends the run, so the next update tries again to make it.
        while (kept < shown.size() && kept < wanted.size() && shown[kept].face && Keeps(shown[kept], list) &&
               SameFace(shown[kept].card, shown[kept].key, shown[kept].count, shown[kept].piece, wanted[kept].card,
                        wanted[kept].key, wanted[kept].count, wanted[kept].piece))
            ++kept;
    }
    // Must come before the sweep below, which spares whatever is still recorded in shown.
    shown.resize(kept);
    for (GameObject* c : list->Children()) {
        bool keep = false;
        for (const Shown& s : shown) keep = keep || s.face.get() == c;
        if (!keep) engine::Destroy(c);
    }
    return kept;
}

void Backpack1UI::UpdateCurSkills() {
    const BackpackData* bag = Bag();
    for (int n = 1; n <= kHandSlots; ++n) {
        GameObject* slot = curSkillPack ? curSkillPack->FindChild("skill bg" + std::to_string(n)) : nullptr;
        if (!slot) continue;
        Shown& shown = hand_[n - 1];
        const bool wanted = bag && n <= static_cast<int>(bag->curSkills.size()) && bag->curSkills[n - 1];
        // The slot is left untouched only if it shows the same card number and holds that face
        // alone; a second live child, such as a dropped face, forces a rebuild.
        if (wanted && Keeps(shown, slot) && shown.card == bag->curSkills[n - 1]->Number &&
            LiveChildren(slot) == std::vector<GameObject*>{shown.face.get()})
            continue;
        DestroyChildren(slot);
        // The record is cleared before the new face is made, so an empty slot or a failed CardUI
        // call leaves nothing that Keeps could accept later.
        shown = {};
        if (!wanted) continue;
        if (GameObject* face = SceneMgr::CardUI(slot, BackCard{*bag->curSkills[n - 1], 0})) {
            face->AddComponent<DragUI>();
            shown.face = face;
            shown.card = bag->curSkills[n - 1]->Number;
        }
    }
}

void Backpack1UI::UpdateCurWeapons() {
    const BackpackData* bag = Bag();
    for (int n = 1; n <= kWornSlots; ++n) {
        GameObject* slot = curEquipPack ? curEquipPack->FindChild("weapon bg" + std::to_string(n)) : nullptr;
        // Worn slots are expected to be numbered without gaps: the first one missing ends the
        // loop, while the hand loop skips a missing slot and goes on.
        if (!slot) break;
        Shown& shown = worn_[n - 1];
        const bool wanted = bag && n <= static_cast<int>(bag->curEquips.size()) && bag->curEquips[n - 1];
        // The child named Image belongs to the slot. It is left out of the comparison here and
        // spared by DestroyChildren below.
        if (wanted && Keeps(shown, slot) && shown.piece == bag->curEquips[n - 1] &&
            LiveChildren(slot, "Image") == std::vector<GameObject*>{shown.face.get()})
            continue;
        DestroyChildren(slot, "Image");
        shown = {};
        if (!wanted) continue;
        if (GameObject* icon = SceneMgr::EquipUI(slot, *bag->curEquips[n - 1])) {
            icon->AddComponent<DragUI>();
            shown.face = icon;
            shown.piece = bag->curEquips[n - 1];
        }
    }
}

void Backpack1UI::UpdateEquipPack() {
    GameObject* list = equipPack.get();
    if (!list) return;
    const BackpackData* bag = Bag();
    // With 20 pieces in the bag, the first 16 get icons.
    const int count = bag ? std::min(static_cast<int>(bag->equips.size()), kShownEquips) : 0;
    std::vector<Shown> wanted(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) wanted[i].piece = bag->equips[i];
    for (int i = static_cast<int>(KeepFirst(list, equips_, wanted)); i < count; ++i) {
        // The entry is added before the icon is known to exist, so equips_[i] stays in step with
        // bag->equips[i]. A piece whose icon fails leaves its cell blank, unlike a card stack,
        // which gives its cell up.
        Shown& shown = equips_.emplace_back();
        GameObject* icon = SceneMgr::EquipUI(list, bag->equips[i]);
        if (!icon) continue;
        icon->name = "equip (" + std::to_string(i + 1) + ")";  // scripts tell the pieces apart
        Place(icon, i, equipStart, equipStep, equipColumns, equipScale);
        icon->AddComponent<DragUI>();
        shown.face = icon;
        shown.piece = bag->equips[i];
    }
}

void Backpack1UI::UpdateSkillPack() {
    GameObject* list = skillPack.get();
    if (!list) return;
    const BackpackData* bag = Bag();
    // Both vectors are filled in the same loop, so wanted[k] describes *stacks[k]. The pointers
    // lead into bag->cards and hold only as long as no stack is removed.
    std::vector<Shown> wanted;
    std::vector<const BackCard*> stacks;
    if (bag)
        for (const auto& [key, stack] : bag->cards) {
            Shown& w = wanted.emplace_back();
            w.card = stack.SkillData.Number;
            w.key = key;
            w.count = stack.Count;
            stacks.push_back(&stack);
        }
    // A stack whose face could not be made takes no cell, as before.
    int cell = 0;
    const std::size_t kept = KeepFirst(list, cards_, wanted);
    for (std::size_t k = 0; k < kept; ++k)
        if (cards_[k].face) ++cell;
    for (std::size_t k = kept; k < wanted.size(); ++k) {
        Shown& shown = cards_.emplace_back();
        GameObject* face = SceneMgr::CardUI(list, *stacks[k]);
        if (!face) continue;
        face->name = wanted[k].key;  // scripts tell the stacks apart
        // The cell counter moves only for faces that were made: if the second of three stacks
        // fails, the third takes cell 1.
        Place(face, cell++, skillStart, skillStep, skillColumns, skillScale);
        face->AddComponent<DragUI>();
        // This copies an empty face along with the rest, so the face has to be set after it.
        shown = wanted[k];
        shown.face = face;
    }
}

void Backpack1UI::UpdateSkillUp() {
    const BackpackData* bag = Bag();
    for (int n = 1; n <= kHandSlots; ++n) {
        GameObject* btn = skillUpPack ? skillUpPack->FindChild("skill up" + std::to_string(n)) : nullptr;
        if (!btn) continue;
        // Hidden first, so each early exit below leaves the button off; it comes back only for a
        // card whose raise the bag can pay.
        btn->SetActive(false);
        if (!bag || n > static_cast<int>(bag->curSkills.size()) || !bag->curSkills[n - 1]) continue;
        const SkillData& c = *bag->curSkills[n - 1];
        if (const BackCard* stack = SameCardStack(*bag, c)) btn->SetActive(RaiseCost(c, stack->Count) > 0);
    }
}

void Backpack1UI::UpdateEnable() {
    // All four start hidden, since a piece that has left its slot gives no signal of its own here.
    for (GameObject* m : {enableUi1.get(), enableUi2.get(), enableUi3.get(), enableUi4.get()})
        if (m) m->SetActive(false);
    const BackpackData* bag = Bag();
    auto worn = [&](int i) -> const std::optional<EquipProperty>& {
        // The lambda returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const std::optional<EquipProperty> none;
        return bag && i < static_cast<int>(bag->curEquips.size()) ? bag->curEquips[i] : none;
    };
    auto show = [](const engine::Handle<GameObject>& m) {
        if (m) m->SetActive(true);
    };
    // The numbers cross over: a two-handed piece in slot 0 shows enableUi2 and one in slot 1 shows
    // enableUi1. Slots 3 and 4 do the same with enableUi4 and enableUi3, but only with weapon-up,
    // when they hold weapons.
    if (IsTwoHand(worn(0))) show(enableUi2);
    if (IsTwoHand(worn(1))) show(enableUi1);
    if (HasWeaponUp(RosterPlayer())) {
        show(enableUi5);
        if (IsTwoHand(worn(3))) show(enableUi4);
        if (IsTwoHand(worn(4))) show(enableUi3);
    }
}

// ---- raising a card ----------------------------------------------------------------

void Backpack1UI::Click_levelup(GameObject* btn) {
    if (!btn) return;
    std::optional<int> n = NumberAfter(btn->name, "skill up");
    BackpackData* bag = Bag();
    if (!n || !bag || *n < 1 || *n > static_cast<int>(bag->curSkills.size()) || !bag->curSkills[*n - 1]) return;
    // A copy, because the slot is overwritten below while the stack search and the cost still need
    // the card at its old level.
    const SkillData c = *bag->curSkills[*n - 1];
    const std::size_t cut = c.Number.rfind('_');
    if (cut == std::string::npos) return;
    // Only the part after the last underscore is replaced: a level 1 card numbered "a_b_1" becomes
    // "a_b_2". When the table has no such row nothing has been changed yet, and the method just
    // returns.
    const std::string next = c.Number.substr(0, cut + 1) + std::to_string(c.Level + 1);
    const SkillData* row = JsonDataMgr::GetSkillDataByName(next);
    if (!row) return;
    bag->curSkills[*n - 1] = *row;
    if (const BackCard* stack = SameCardStack(*bag, c)) {
        // The card is copied and the number of copies fixed before the loop, because RemoveCard
        // may take away the very stack that the pointer leads to.
        const SkillData paid = stack->SkillData;
        const int copies = RaiseCost(c, stack->Count);
        for (int k = 0; k < copies; ++k) FileMgr::RemoveCard(paid);
    }
    Sound("upgrade");
    UpdateUi();
}

// ---- drops -----------------------------------------------------------------------------

void Backpack1UI::Pack2Cur(GameObject* t) {
    GameObject* slot = curTarget.get();
    if (!slot || !t) return;
    // The name of the slot decides the action, and its number is turned into an index: "weapon
    // bg3" leads to index 2. A slot with any other name ignores the drop.
    if (slot->name == "drop") {
        DeleteTarget(t);
    } else if (std::optional<int> n = NumberAfter(slot->name, "skill bg")) {
        Card2Skill(t, *n - 1);
    } else if (std::optional<int> m = NumberAfter(slot->name, "weapon bg")) {
        Equip2Weapon(t, *m - 1);
    }
}

void Backpack1UI::DeleteTarget(GameObject* t) {
    BackpackData* bag = Bag();
    if (!bag) return;
    if (Card1UI* face = t->GetComponent<Card1UI>()) {
        FileMgr::RemoveCard(face->cardData);
    } else if (Weapon1UI* icon = t->GetComponent<Weapon1UI>()) {
        // Removes the first equal piece only, so duplicates stay. A piece that is not in the bag
        // list, such as one being worn, is not found and nothing is removed.
        auto it = std::find(bag->equips.begin(), bag->equips.end(), icon->equipProperty);
        if (it != bag->equips.end()) bag->equips.erase(it);
    }
    UpdateUi();
}

void Backpack1UI::Card2Skill(GameObject* t, int index) {
    Card1UI* face = t->GetComponent<Card1UI>();
    BackpackData* bag = Bag();
    // A filled hand slot refuses the card; there is no swap as there is for worn pieces.
    if (!face || !bag || index < 0 || index >= kHandSlots || index >= static_cast<int>(bag->curSkills.size()) ||
        bag->curSkills[index])
        return;
    // Copied out first, since the face that holds it is destroyed further down.
    const SkillData card = face->cardData;
    bag->curSkills[index] = card;
    FileMgr::RemoveCard(card);
    engine::Destroy(t);
    UpdateUi();
}

void Backpack1UI::Equip2Weapon(GameObject* t, int index) {
    Weapon1UI* icon = t->GetComponent<Weapon1UI>();
    BackpackData* bag = Bag();
    ::Player* player = RosterPlayer();
    if (!icon || !bag || !player || index < 0 || index >= static_cast<int>(bag->curEquips.size())) return;
    const EquipProperty p = icon->equipProperty;
    if (std::find(bag->equips.begin(), bag->equips.end(), p) == bag->equips.end()) return;  // worn already
    const bool weaponUp = HasWeaponUp(player);
    if (!SlotTakes(p.type, index, weaponUp)) return;

    auto& worn = bag->curEquips;
    // Sends a slot's piece back to the bag and empties the slot; a slot that is empty or beyond
    // the list is left alone.
    auto toBag = [&](int slot) {
        if (slot >= static_cast<int>(worn.size()) || !worn[slot]) return;
        bag->equips.push_back(*worn[slot]);
        worn[slot].reset();
    };
    // Slots 0 and 1 form one pair of hands, 3 and 4 the other; slot 2 has no partner. A two-handed
    // piece clears both slots of its pair. A one-handed piece sends back only two-handed ones:
    // dropped on slot 1 while slot 0 holds a two-hander, it leaves slot 0 empty, but a one-hander
    // in slot 0 would stay.
    std::optional<std::pair<int, int>> pair;
    if (index == 0 || index == 1) pair = {0, 1};
    if (index == 3 || index == 4) pair = {3, 4};
    if (pair && p.type == EquipType::twohand) {
        toBag(pair->first);
        toBag(pair->second);
    } else if (pair && p.type == EquipType::onehand) {
        // The first slot needs no bounds check, as it is never above index, which was checked; the
        // second may lie past the end.
        if (IsTwoHand(worn[pair->first])) toBag(pair->first);
        if (pair->second < static_cast<int>(worn.size()) && IsTwoHand(worn[pair->second])) toBag(pair->second);
    }
    // Whatever is still in the target slot is swapped out, for instance another one-hander. After
    // a two-handed drop toBag has already emptied it.
    std::optional<EquipProperty> displaced = std::move(worn[index]);
    worn[index] = p;
    // Searched for again because toBag may have grown the list, which can invalidate an earlier
    // iterator. The piece is sure to be found: it was there at the check above and pieces have
    // only been added since.
    bag->equips.erase(std::find(bag->equips.begin(), bag->equips.end(), p));
    if (displaced) bag->equips.push_back(std::move(*displaced));

    engine::Destroy(t);
    UpdateUi();
    // Reads the worn list, so it has to follow the changes above.
    UpdateEnable();
    Sound("weapon");
}

void Backpack1UI::Cur2Pack(GameObject* t) {
    if (!curEquipBack || !t || !t->parent()) return;
    // The slot is known only through the icon's parent, so the icon must still hang under its worn
    // slot at this point. A face under any other parent, such as a hand slot, is ignored.
    if (std::optional<int> n = NumberAfter(t->parent()->name, "weapon bg")) Weapon2Equip(t, *n - 1);
}

void Backpack1UI::Weapon2Equip(GameObject* t, int index) {
    Weapon1UI* icon = t->GetComponent<Weapon1UI>();
    BackpackData* bag = Bag();
    if (!icon || !bag || index < 0 || index >= static_cast<int>(bag->curEquips.size())) return;
    const EquipProperty p = icon->equipProperty;
    if (!FileMgr::AddEquip(p)) return;  // a full bag: its toast, the piece stays worn
    // The slot is emptied only after the bag has accepted the piece, so a refusal neither loses
    // nor doubles it.
    engine::Destroy(t);
    bag->curEquips[index].reset();
    UpdateUi();
    if (::Player* player = RosterPlayer()) {
        if (p.type == EquipType::twohand) {
            // The markers are hidden directly instead of through UpdateEnable. With weapon-up, a
            // two-hander leaving slot 3 or 4 clears enableUi3 and enableUi4; in the other cases
            // enableUi1 and enableUi2 go.
            const bool upper = HasWeaponUp(player) && index > 1;
            GameObject* first = upper ? enableUi3.get() : enableUi1.get();
            GameObject* second = upper ? enableUi4.get() : enableUi2.get();
            for (GameObject* m : {first, second})
                if (m) m->SetActive(false);
        }
        Sound("weapon");
    }
}

ENGINE_REGISTER_COMPONENT(Backpack1UI);
