/*
 * Plays keyed offsets, alpha and scale on a target object and calls methods by name at cue times.
 * Fields turns the template into key and cue lists, Awake records the position that move keys are
 * offset from, and Update advances time_, poses the target through Apply and then hands the
 * crossed interval to Fire. Keys have to be written in rising time order, since nothing sorts
 * them.
 */
#include "engine/ui/UiAnimator.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// [[t, a], ...] or [[t, a, b], ...]; malformed entries are skipped with a line.
std::vector<UiAnimator::Key> ReadKeys(FieldReader& f, const char* key, int values) {
    // values is how many numbers follow the time, so a move key has three entries and an alpha key
    // two. An absent list gives no keys, and Apply then leaves that property alone.
    std::vector<UiAnimator::Key> keys;
    const auto raw = f.Raw(key);
    if (!raw) return keys;
    if (!raw->IsArray()) {
        f.Problem(key, "is not a list of keys");
        return keys;
    }
    for (std::size_t i = 0; i < raw->size(); ++i) {
        json::Node entry = raw->at(i);
        if (!entry.IsArray() || int(entry.size()) != values + 1) {
            f.Problem(key, "holds a key of the wrong length");
            continue;
        }
        bool numbers = true;
        for (std::size_t n = 0; n < entry.size(); ++n) numbers = numbers && entry.at(n).IsNumber();
        if (!numbers) {
            f.Problem(key, "holds a key that is not numbers");
            continue;
        }
        UiAnimator::Key k;
        k.time = entry.at(0).AsFloat();
        k.a = entry.at(1).AsFloat();
        if (values > 1) k.b = entry.at(2).AsFloat();
        keys.push_back(k);
    }
    return keys;
}

// Linear between the keys around t; the first and last keys hold outside them.
void Sample(const std::vector<UiAnimator::Key>& keys, float t, float& a, float& b) {
    // Without keys a and b keep what the caller put in them.
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& k0 = keys[i - 1];
        const auto& k1 = keys[i];
        if (t <= k1.time) {
            float span = k1.time - k0.time;
            // With keys [0, 0] and [0.2, 1], t = 0.05 gives u = 0.25 and a = 0.25. Two keys at the
            // same time make a jump: the first holds up to and including that time, the second
            // after it.
            float u = span > 0 ? (t - k0.time) / span : 1.0f;
            a = k0.a + (k1.a - k0.a) * u;
            b = k0.b + (k1.b - k0.b) * u;
            return;
        }
    }
    a = keys.back().a;
    b = keys.back().b;
}

}  // namespace

void UiAnimator::Fields(FieldReader& f) {
    f("duration", duration);
    f("speed", speed);
    f("loop", loop);
    f("target", target);
    move = ReadKeys(f, "move", 2);
    alpha = ReadKeys(f, "alpha", 1);
    scale = ReadKeys(f, "scale", 1);
    if (const auto raw = f.Raw("events")) {
        if (!raw->IsArray()) f.Problem("events", "is not a list");
        for (std::size_t i = 0; raw->IsArray() && i < raw->size(); ++i) {
            json::Node e = raw->at(i);
            auto time = e.IsObject() ? e.find("time") : std::nullopt;
            auto method = e.IsObject() ? e.find("method") : std::nullopt;
            if (!time || !time->IsNumber() || !method || !method->GetString()) {
                f.Problem("events", "holds an entry without a time and a method");
                continue;
            }
            events.push_back({time->AsFloat(), *method->GetString()});
        }
    }
}

GameObject* UiAnimator::Target() const {
    // With no live target the animator works on its own object.
    if (GameObject* t = target.get()) return t;
    return gameObject();
}

void UiAnimator::Awake() {
    if (GameObject* t = Target()) {
        // Taken once, before the first Apply moves the target. Restart does not take it again, so
        // repeated plays do not drift.
        startPos_ = {t->transform()->localPosition().x, t->transform()->localPosition().y};
        haveStart_ = true;
    }
    Apply();
}

void UiAnimator::Restart() {
    // Only the pose goes back here; cues at time 0 fire in the next Update that moves the play
    // head, because it starts from 0.
    time_ = 0;
    Apply();
}

void UiAnimator::Update() {
    // The duration test also protects the wrap loop below, which would not end if it subtracted 0
    // each pass.
    if (speed == 0 || duration <= 0) return;
    // A finished one-shot clip stays pinned at duration and stops here until Restart.
    if (!loop && time_ >= duration) return;
    float from = time_;
    float to = time_ + Time::deltaTime() * speed;
    if (loop) {
        // Events of every pass that this frame crossed, then wrap.
        while (to >= duration) {
            // With duration 1, time_ 0.9 and a step of 0.3, this fires the cues in (0.9, 1], then
            // wraps to 0.2 and fires those from 0 to 0.2 below.
            Fire(from, duration);
            if (!IsAlive()) return;
            from = 0;
            to -= duration;
        }
        time_ = to;
        Apply();
        Fire(from, to);
        return;
    }
    if (to > duration) to = duration;
    time_ = to;
    // The pose is set before the cues fire, so a called method sees the target as it stands at the
    // new time.
    Apply();
    Fire(from, to);
}

void UiAnimator::Fire(float from, float to) {
    for (const Cue& cue : events) {
        // The start is excluded and the end included, so a cue exactly on a frame boundary fires
        // once. A cue at 0 would then be lost, hence the second case; its to > 0 stops a double
        // call when a wrap lands exactly on 0.
        bool crossed = (cue.time > from && cue.time <= to) || (from == 0 && cue.time == 0 && to > 0);
        if (!crossed) continue;
        // A cue may destroy the object (a popup removing itself).
        for (Component* c : gameObject()->GetComponents<Component>()) {
            // A method called on one component may have destroyed a later one in this list.
            if (!engine::IsAlive(c)) continue;
            c->Invoke(cue.method);
        }
        if (!IsAlive()) return;
    }
}

void UiAnimator::Apply() {
    GameObject* t = Target();
    if (!t) return;
    if (!move.empty() && haveStart_) {
        float x = 0, y = 0;
        Sample(move, time_, x, y);
        // Keys move x and y only; z is carried over from the current position.
        Vector3 p = t->transform()->localPosition();
        t->transform()->SetLocalPosition({startPos_.x + x, startPos_.y + y, p.z});
    }
    if (!alpha.empty()) {
        float a = 1, unused = 0;
        Sample(alpha, time_, a, unused);
        if (CanvasGroup* group = t->GetComponent<CanvasGroup>()) group->alpha = a;
    }
    if (!scale.empty()) {
        float s = 1, unused = 0;
        Sample(scale, time_, s, unused);
        t->transform()->SetLocalScale({s, s, 1});
    }
}

ENGINE_REGISTER_COMPONENT(UiAnimator);

}  // namespace engine
