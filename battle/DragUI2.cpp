/*
 * Turns pointer events on a hand card into an aiming arrow and, on release, into a call to the
 * player's OnSkill. OnBeginDrag decides whether the drag counts at all (began_), fixes the start
 * point and fetches the arrow; Aim then redraws the arrow for that start point and the current
 * pointer. OnEndDrag removes the arrow, checks height and turn, and reads the card's hand index
 * from the name of its slot. What the card acts on comes from the roster's Target at the moment of
 * release.
 */
#include "battle/DragUI2.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "combat/Player.h"
#include "core/startup/GameMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectLayout.h"

float DragUI2::DragAngle(engine::Vector2 from, engine::Vector2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The angle between the drag and the upward direction (0, 1).
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // A drag of no length would divide by zero below, and a non-finite one has no direction.
    if (len < 1e-15 || !std::isfinite(len)) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const double c = std::clamp(static_cast<double>(dy) / len, -1.0, 1.0);
    const float theta = static_cast<float>(std::acos(c) * 57.29578);
    // acos only covers 0 to 180 and cannot tell left from right, so drags to the right are
    // mirrored: (-10, 0) gives 90, (10, 0) gives 360 - 90 = 270.
    return dx > 0 ? 360 - theta : theta;
}

void DragUI2::Awake() {
    _outline = gameObject()->FindChild("Texiao");
    if (_outline) _outline->SetActive(false);
}

void DragUI2::OnPointerEnter(engine::PointerEventData&) {
    if (_outline) _outline->SetActive(true);
}

void DragUI2::OnPointerExit(engine::PointerEventData&) {
    if (_outline) _outline->SetActive(false);
}

float DragUI2::CanvasScale() const {
    auto node = engine::RectLayout::Of(gameObject());
    // The fallback of 1 keeps the result above zero, because Aim divides by it.
    return node && node->scaleFactor > 0 ? node->scaleFactor : 1.0f;
}

void DragUI2::OnBeginDrag(engine::PointerEventData& e) {
    const auto& hub = FightScene::Hooks();
    // With no popup hook set, the drag counts as allowed.
    began_ = !(hub.popupOpen && hub.popupOpen());
    if (!began_) return;
    if (hub.cardDrag) hub.cardDrag(gameObject(), true);
    // Without an arrow Aim does nothing, but the release can still cast.
    _point = hub.pointUi ? hub.pointUi(gameObject()) : nullptr;
    if (auto node = engine::RectLayout::Of(gameObject()))
        _dragStartPos = {node->screen.x + node->screen.width * 0.5f, node->screen.y + node->screen.height * 0.5f};
    else
        _dragStartPos = e.pressPosition;
    Aim(e.position);
}

void DragUI2::OnDrag(engine::PointerEventData& e) {
    if (!began_) return;
    Aim(e.position);
}

void DragUI2::Aim(engine::Vector2 pointer) {
    engine::GameObject* arrow = _point.get();
    if (!arrow) return;
    arrow->transform()->SetLocalEulerAngles({0, 0, DragAngle(_dragStartPos, pointer)});
    // The arrow hangs at the card's centre; its parts are placed in its own
    // units (the card may be drawn smaller than its template).
    auto node = engine::RectLayout::Of(arrow);
    // Converts screen pixels to the arrow's own units: with scaleFactor 2 and scale 0.5, 100
    // pixels become 100 / 2 / 0.5 = 100 units.
    const float perPixel = node && node->scaleFactor > 0 && node->scale.x > 0 && node->scale.y > 0
                               ? 1.0f / node->scaleFactor
                               : 1.0f;
    const float kx = node && node->scale.x > 0 ? perPixel / node->scale.x : perPixel;
    const float ky = node && node->scale.y > 0 ? perPixel / node->scale.y : perPixel;
    const engine::Vector2 d{(pointer.x - _dragStartPos.x) * kx, (pointer.y - _dragStartPos.y) * ky};
    if (engine::GameObject* top = arrow->FindChild("top"))
        if (engine::RectTransform* r = top->transform()->rect()) r->anchoredPosition = d;
    engine::GameObject* body = arrow->FindChild("body");
    if (!body) return;
    if (engine::RectTransform* r = body->transform()->rect())
        r->sizeDelta = {256, std::hypot(pointer.x - _dragStartPos.x, pointer.y - _dragStartPos.y) / CanvasScale()};
    // The shaft is drawn as a trail of beads from the card to the head.
    const auto beads = body->Children();
    for (size_t i = 0; i < beads.size(); ++i)
        if (engine::RectTransform* r = beads[i]->transform()->rect()) {
            // Dividing by the count plus one keeps beads off both ends: four beads sit at 0.2,
            // 0.4, 0.6 and 0.8 of the way.
            const float t = static_cast<float>(i + 1) / static_cast<float>(beads.size() + 1);
            r->anchoredPosition = {d.x * t, d.y * t};
        }
}

void DragUI2::OnEndDrag(engine::PointerEventData& e) {
    const auto& hub = FightScene::Hooks();
    if (hub.cardDrag) hub.cardDrag(gameObject(), false);
    if (!began_) return;
    began_ = false;
    // The arrow goes before any of the checks below, so a release that casts nothing removes it
    // too.
    if (_point) engine::Destroy(_point.get());
    _point.reset();
    GameMgr* game = GameMgr::GetMe();
    // The line scales with the canvas: at scale 2 the pointer must be at 368 * 2 = 736 pixels or
    // higher.
    if (!Casts(e.position.y, CanvasScale(), game && game->canEnter)) return;
    engine::GameObject* slot = gameObject()->parent();
    const std::string prefix = "skill bg";
    // The slot's name carries the card's number, as FightScene::UpdateCurSkills looks it up:
    // "skill bg3" gives 3, which is hand index 2. Renaming the slots breaks casting.
    if (!slot || slot->name.rfind(prefix, 0) != 0) return;
    const std::string rest = slot->name.substr(prefix.size());
    int n = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole rest of the name must be a number; an empty rest or "3x" casts nothing.
    if (ec != std::errc() || p != rest.data() + rest.size()) return;
    RoleMgr* roster = RoleMgr::GetMe();
    if (!roster->Player) return;
    engine::GameObject* target = roster->Target.get();
    // With no target under a parent, OnSkill gets the index alone; otherwise it gets the parent's
    // name and the target's name first.
    if (!target || !target->parent()) {
        roster->Player->OnSkill(n - 1);
        return;
    }
    roster->Player->OnSkill(target->parent()->name, target->name, std::to_string(n - 1));
}

ENGINE_REGISTER_COMPONENT(DragUI2);
