/*
 * Moves a card face or equipment icon with the pointer and hands the drop to the backpack screen.
 * BeginDrag records the start position and press point, Drag places the widget relative to them,
 * and Settle puts it back before either ending calls the screen. The drop itself is therefore
 * decided by Pack2Cur or Cur2Pack, not by where the widget was left.
 */
#include "screens/DragUI.h"

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectLayout.h"
#include "screens/Backpack1UI.h"
#include "screens/Card1UI.h"
#include "screens/Weapon1UI.h"

using engine::GameObject;

namespace {
bool ParentNameHas(const GameObject* o, const char* word) {
    const GameObject* p = o->parent();
    return p && p->name.find(word) != std::string::npos;
}
}  // namespace

void DragUI::Awake() {
    _outline = gameObject()->FindChild("Texiao");
    ShowOutline(false);
}

void DragUI::ShowOutline(bool shown) {
    if (GameObject* o = _outline.get()) o->SetActive(shown);
}

// Where a widget sits is told by a part of its parent's name, so renaming the slots in the
// template changes what can be dragged.
bool DragUI::IsHandCard() const { return GetComponent<Card1UI>() && ParentNameHas(gameObject(), "skill bg"); }

bool DragUI::InWornSlot() const { return GetComponent<Weapon1UI>() && ParentNameHas(gameObject(), "weapon bg"); }

void DragUI::BeginDrag(engine::PointerEventData& data) {
    if (SceneMgr::SingleDesUi) return;
    _oldPos = transform()->localPosition();
    hasOldPos_ = true;
    pressAt_ = data.pressPosition;
    if (IsHandCard()) return;
    if (Card1UI* face = GetComponent<Card1UI>()) {
        face->isDrag = true;
        face->HideDes();
    } else if (Weapon1UI* icon = GetComponent<Weapon1UI>()) {
        icon->isDrag = true;
        icon->HideDes();
        Backpack1UI* screen = Backpack1UI::_instance.get();
        if (InWornSlot() && screen && screen->back) screen->back->transform()->SetAsLastSibling();
    }
    // Done after the step for back, so if the two are siblings the widget's parent ends up last.
    if (GameObject* p = gameObject()->parent()) p->transform()->SetAsLastSibling();
}

void DragUI::Drag(engine::PointerEventData& data) {
    if (SceneMgr::SingleDesUi || IsHandCard() || !hasOldPos_) return;
    // The widget follows the pointer: screen pixels turned into the units of
    // the widget's parent.
    float perUnit = 1;
    if (GameObject* p = gameObject()->parent())
        if (std::optional<engine::RectLayout::Node> node = engine::RectLayout::Of(p))
            perUnit = node->scaleFactor * node->scale.x;
    if (perUnit == 0) return;
    // Measured from the press point, not from the previous event, so rounding doesn't add up. With
    // scaleFactor 2 and scale.x 1, a move of 30 pixels shifts the widget 15 units.
    const engine::Vector2 moved = data.position - pressAt_;
    transform()->SetLocalPosition({_oldPos.x + moved.x / perUnit, _oldPos.y + moved.y / perUnit, 0});
}

bool DragUI::Settle() {
    if (IsHandCard()) return false;
    bool wasDragging = false;
    if (Card1UI* face = GetComponent<Card1UI>()) {
        wasDragging = face->isDrag;
        face->isDrag = false;
    } else if (Weapon1UI* icon = GetComponent<Weapon1UI>()) {
        wasDragging = icon->isDrag;
        icon->isDrag = false;
    }
    Backpack1UI* screen = Backpack1UI::_instance.get();
    auto backDown = [&] {
        if (InWornSlot() && screen && screen->back) screen->back->transform()->SetAsFirstSibling();
    };
    auto goBack = [&] {
        if (hasOldPos_) transform()->SetLocalPosition(_oldPos);
    };
    if (SceneMgr::SingleDesUi) {
        // An open single description cancels the drop: a widget marked as dragged still returns to
        // its place, but the false result keeps the screen from being called.
        if (wasDragging) {
            goBack();
            backDown();
        }
        return false;
    }
    backDown();
    goBack();
    return screen != nullptr;
}

void DragUI::EndDrag() {
    // Settle returns true only when the screen exists, which makes this dereference valid.
    if (Settle()) Backpack1UI::_instance->Pack2Cur(gameObject());
}

void DragUI::EndDrag2() {
    if (Settle()) Backpack1UI::_instance->Cur2Pack(gameObject());
}

ENGINE_REGISTER_COMPONENT(DragUI);
