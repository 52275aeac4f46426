/*
 * Draws one frame of a scene: first the world objects outside the canvases, then each root canvas
 * over them in sorting order. Both halves share the view and the layout computed at the start of
 * Draw, so the drawing methods rely on Draw having set them. DrawUi walks a canvas tree in child
 * order and hands objects without a rect transform to DrawWorldGroup, which hands rect objects
 * found below them back to DrawUi. Alpha is passed down through these calls, while the clip
 * rectangles are kept on a stack. Textures for raw images are cached between frames and dropped
 * when unused.
 */
#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/sdl/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TextMesh.h"

namespace engine::sdl {
namespace {

// The added 0.5 rounds to the nearest step: 0.5 becomes 128. The extra alpha is multiplied in
// before clamping, so a product above 1 ends at 255.
Rgba ToRgba(const Color& c, float alpha = 1.0f) {
    auto u8 = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a * alpha)};
}

// t is not clamped; values outside 0 to 1 would run past the two colours.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The anchors are numbered row by row in a grid of three columns: 5 gives column 2 (5 % 3) and row
// 1 (5 / 3). TextAnchor, HAlign and VAlign have to keep matching enumerator orders.
HAlign HOf(TextAnchor a) { return static_cast<HAlign>(static_cast<int>(a) % 3); }
VAlign VOf(TextAnchor a) { return static_cast<VAlign>(static_cast<int>(a) / 3); }

// The types listed here, in OrderOf and in DrawWorld belong together. A new kind of renderer has
// to be added to all three, or it is not collected, sorts as 0, or is collected and draws nothing.
bool IsWorldRenderer(const Component* c) {
    return dynamic_cast<const SpriteRenderer*>(c) || dynamic_cast<const TextMesh*>(c) ||
           dynamic_cast<const LineRenderer*>(c) || dynamic_cast<const ParticleEmitter*>(c);
}

int OrderOf(const Component* c) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) return s->sortingOrder;
    if (auto* t = dynamic_cast<const TextMesh*>(c)) return t->sortingOrder;
    if (auto* l = dynamic_cast<const LineRenderer*>(c)) return l->sortingOrder;
    if (auto* p = dynamic_cast<const ParticleEmitter*>(c)) return p->sortingOrder;
    return 0;
}

// Fits a picture of the given aspect inside the rect, centred.
SDL_FRect FitAspect(const SDL_FRect& r, float w, float h) {
    // An empty picture or rect would divide by zero or give a useless scale, so the rect comes
    // back unchanged. A 50 x 50 picture in a 200 x 100 rect gets the scale 2 and is drawn 100 x
    // 100, 50 in from the left.
    if (w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float s = std::min(r.w / w, r.h / h);
    SDL_FRect out{0, 0, w * s, h * s};
    out.x = r.x + (r.w - out.w) * 0.5f;
    out.y = r.y + (r.h - out.h) * 0.5f;
    return out;
}

}  // namespace

// The cache owns its SDL textures; the map entries hold bare pointers that nothing else releases.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, raw] : raw_) Graphics::DestroyTexture(raw.texture);
}

SceneRenderer::View SceneRenderer::ViewOf(const Camera* camera, float width, float height) {
    View v;
    v.width = width;
    v.height = height;
    // orthographicSize is half the height of the view in world units. With the default of 5, a
    // 1080 pixel high target shows 10 units at 108 pixels each. A missing camera leaves the view's
    // center at its initial value.
    float size = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 5.0f;
    v.pixelsPerUnit = height / (2 * size);
    if (camera) {
        Vector3 p = camera->transform()->position();
        v.center = {p.x, p.y};
    }
    return v;
}

// In a view 1080 high, a rect at y 100 with height 50 has its top edge at 1080 - 150 = 930.
SDL_FRect SceneRenderer::ToDraw(const Rect& r) const {
    // Layout rectangles have their origin at the lower left, y up.
    return {r.x, view_.height - (r.y + r.height), r.width, r.height};
}

void SceneRenderer::Draw(Scene& scene, Graphics& g) {
    ++frame_;
    const float w = static_cast<float>(g.Width()), h = static_cast<float>(g.Height());
    // Has to run before any drawing: DrawUi and Place read their rectangles and origins from this
    // layout.
    layout_.Compute({w, h});
    const Camera* camera = Camera::main();
    view_ = ViewOf(camera, w, h);
    g.BeginFrame();
    g.Clear(ToRgba(camera ? camera->backgroundColor : Color::black()));
    sequence_ = 0;
    clips_.clear();
    // The renderer keeps its clip rectangle between calls, so one left over would cut this frame's
    // world.
    SDL_RenderSetClipRect(g.Renderer(), nullptr);

    // The world outside the canvases.
    std::vector<WorldItem> world;
    std::vector<GameObject*> canvases;
    for (GameObject* root : scene.Roots()) {
        if (!root->IsAlive() || !root->activeInHierarchy()) continue;
        root->Walk(false, [&](const GameObject* o) {
            auto* obj = const_cast<GameObject*>(o);
            if (obj->GetComponent<Canvas>()) {
                canvases.push_back(obj);
                return true;
            }
            return true;
        });
    }
    // Roots that belong to a canvas are left to the canvas pass; collecting them here too would
    // draw their world renderers twice.
    for (GameObject* root : scene.Roots())
        if (root->IsAlive() && root->activeInHierarchy() && !RectLayout::CanvasRootOf(root)) CollectWorld(*root, world, true);
    DrawWorldItems(world, 1.0f, g);

    // The canvases (roots only; nested canvases draw in their tree's order).
    std::vector<GameObject*> roots;
    // A nested canvas has another object as its canvas root and is reached through that root's
    // tree, so listing it here would draw it twice.
    for (GameObject* c : canvases)
        if (RectLayout::CanvasRootOf(c) == c) roots.push_back(c);
    // Stable, so canvases of equal sortingOrder keep the order in which the walk found them, and
    // the later one covers the earlier.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    for (GameObject* root : roots) DrawUi(*root, 1.0f, g);
    SDL_RenderSetClipRect(g.Renderer(), nullptr);

    // Textures of raw images not drawn for a while are let go.
    for (auto it = raw_.begin(); it != raw_.end();) {
        // A texture last used in frame 10 is kept through frame 130 and released in frame 131. An
        // entry whose source object is gone goes at once, since its key is then only an old
        // address.
        if (it->second.used + 120 < frame_ || it->second.source.expired()) {
            Graphics::DestroyTexture(it->second.texture);
            it = raw_.erase(it);
        } else {
            ++it;
        }
    }
}

// Adds the object's renderers before those of its children, so parents come first among equal
// sorting orders. An inactive object hides everything below it. With stopAtCanvas set, canvases
// and their subtrees are left out.
void SceneRenderer::CollectWorld(GameObject& obj, std::vector<WorldItem>& out, bool stopAtCanvas) {
    if (!obj.IsAlive() || !obj.activeSelf()) return;
    if (stopAtCanvas && obj.GetComponent<Canvas>()) return;
    for (const auto& c : obj.components())
        if (c->IsAlive() && c->enabled() && IsWorldRenderer(c.get()))
            out.push_back({c.get(), OrderOf(c.get()), sequence_++});
    for (GameObject* child : obj.Children())
        if (!stopAtCanvas || !child->rectTransform() || !RectLayout::CanvasRootOf(child)) CollectWorld(*child, out, stopAtCanvas);
}

void SceneRenderer::DrawWorldItems(std::vector<WorldItem>& items, float alpha, Graphics& g) {
    // Only the sorting order is compared; the stable sort keeps ties in the order of collection,
    // so later items cover earlier ones.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& it : items) DrawWorld(*it.component, alpha, g);
}

// Draws an object and its subtree from back to front: its own widgets, then its children in order.
// The alpha passed in is the product of the groups above.
void SceneRenderer::DrawUi(GameObject& obj, float alpha, Graphics& g) {
    if (!obj.IsAlive() || !obj.activeSelf()) return;
    // Alphas multiply down the tree: a group of 0.5 inside a group of 0.5 draws at 0.25. With
    // ignoreParentGroups set, the group's own 0.5 is used alone.
    if (const CanvasGroup* group = obj.GetComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (alpha <= 0.001f) return;
    const RectLayout::Node* node = layout_.Get(&obj);

    // An object without a rect transform has no rectangle to fill or clip to, so it is drawn as a
    // world group of its own.
    if (!obj.rectTransform()) {
        DrawWorldGroup({&obj}, alpha, g);
        return;
    }
    // Comes before the clip is set, so an object's own rectangle limits its children and not its
    // own widgets.
    if (node) DrawWidgets(obj, *node, alpha, g);

    // A rect mask, and a scroll view's viewport, show their subtree only
    // inside their rectangle.
    bool clipped = false;
    if (node) {
        bool clips = false;
        if (const RectMask2D* m = obj.GetComponent<RectMask2D>(); m && m->enabled()) clips = true;
        // A scroll view without a viewport clips its own subtree. One with a viewport leaves that
        // to the viewport object, which is recognised through its parent below.
        if (const ScrollRect* sr = obj.GetComponent<ScrollRect>(); sr && sr->enabled() && !sr->viewport.get()) clips = true;
        if (GameObject* parent = obj.parent())
            if (const ScrollRect* sr = parent->GetComponent<ScrollRect>(); sr && sr->viewport.get() == &obj) clips = true;
        if (clips) {
            SDL_FRect r = ToDraw(node->screen);
            SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                       static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
            // Only the innermost rectangle is given to SDL, so each one on the stack is already
            // cut down by those around it. An inner mask can therefore narrow the visible area but
            // never widen it.
            if (!clips_.empty()) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&c, &clips_.back(), &both)) both = {0, 0, 0, 0};
                c = both;
            }
            clips_.push_back(c);
            SDL_RenderSetClipRect(g.Renderer(), c.w > 0 && c.h > 0 ? &c : &clips_.back());
            clipped = true;
            // Nothing below can show. The rectangle just pushed is taken off again here, because
            // this return skips the pop at the end of the method.
            if (c.w <= 0 || c.h <= 0) {
                clips_.pop_back();
                SDL_RenderSetClipRect(g.Renderer(), clips_.empty() ? nullptr : &clips_.back());
                return;
            }
        }
    }
    // Neighbouring world children form one group, sorted among themselves.
    std::vector<GameObject*> run;
    // For the children world A, world B, rect C, world D, the groups are A with B, then C, then D.
    // A high sorting order can lift A over B but not over C.
    for (GameObject* child : obj.Children()) {
        if (!child->rectTransform()) {
            run.push_back(child);
            continue;
        }
        if (!run.empty()) DrawWorldGroup(run, alpha, g);
        run.clear();
        DrawUi(*child, alpha, g);
    }
    if (!run.empty()) DrawWorldGroup(run, alpha, g);
    // Gives the clip back to the enclosing mask, or turns it off when there is none, so that the
    // siblings drawn next are not cut by this one.
    if (clipped) {
        clips_.pop_back();
        SDL_RenderSetClipRect(g.Renderer(), clips_.empty() ? nullptr : &clips_.back());
    }
}

// Draws the world renderers below the given roots, sorted together across all of them. Rect
// objects found on the way are put aside and drawn after every world item of the group.
void SceneRenderer::DrawWorldGroup(const std::vector<GameObject*>& roots, float alpha, Graphics& g) {
    std::vector<WorldItem> items;
    std::vector<GameObject*> uiInside;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.IsAlive() || !o.activeSelf()) return;
        if (o.rectTransform()) {
            // The descent ends here: DrawUi walks this object's children itself, so going on would
            // draw them twice.
            uiInside.push_back(&o);
            return;
        }
        for (const auto& c : o.components())
            if (c->IsAlive() && c->enabled() && IsWorldRenderer(c.get()))
                items.push_back({c.get(), OrderOf(c.get()), sequence_++});
        for (GameObject* child : o.Children()) collect(*child);
    };
    for (GameObject* r : roots) collect(*r);
    DrawWorldItems(items, alpha, g);
    for (GameObject* ui : uiInside) DrawUi(*ui, alpha, g);
}

namespace {
// The part of a plain (sprite-less) filled image that its fill amount covers:
// horizontal and vertical fills from their origin; radial fills, which a
// plain rectangle cannot show, as a bar rising from the bottom.
SDL_FRect FilledShare(const SDL_FRect& dst, const engine::Image& img) {
    // For a rect at x 100 with width 200, a horizontal amount of 0.25 gives a width of 50. It
    // starts at 100, or at 250 when fillOrigin is 1.
    const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    SDL_FRect part = dst;
    if (img.fillMethod == engine::Image::FillMethod::Horizontal) {
        part.w = dst.w * amount;
        if (img.fillOrigin == 1) part.x = dst.x + dst.w - part.w;
    } else {
        // Vertical fills with origin 1 keep the upper edge and grow downwards. The other cases
        // here move y so that the lower edge stays in place, because y points down in draw space.
        part.h = dst.h * amount;
        if (!(img.fillMethod == engine::Image::FillMethod::Vertical && img.fillOrigin == 1))
            part.y = dst.y + dst.h - part.h;
    }
    return part;
}
}  // namespace

void SceneRenderer::DrawWidgets(GameObject& obj, const RectLayout::Node& node, float alpha, Graphics& g) {
    const SDL_FRect dst = ToDraw(node.screen);
    if (dst.w <= 0 || dst.h <= 0) return;
    // Widgets are drawn in component order, so a later one covers an earlier one on the same
    // object.
    for (const auto& comp : obj.components()) {
        if (!comp->IsAlive() || !comp->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp.get())) {
            Rgba tint = ToRgba(img->DrawColor(), img->fadeAlpha * alpha);
            if (tint.a == 0) continue;
            if (img->sprite.empty()) {
                // A plain filled bar (a level or progress bar) shows its share.
                g.FillRect(img->type == engine::Image::Type::Filled ? FilledShare(dst, *img) : dst, tint);
                continue;
            }
            const sdl::Picture& pic = g.GetImage(img->sprite);
            // A missing picture has no real proportions to keep, so it gets the whole rect.
            SDL_FRect r = img->preserveAspect && !pic.missing ? FitAspect(dst, float(pic.width), float(pic.height)) : dst;
            if (img->type == engine::Image::Type::Filled) {
                // The fill method is converted by number, so the enumerators of Image::FillMethod
                // and sdl::FillMethod have to stay in the same order.
                g.DrawImageFilled(pic, r, tint, static_cast<FillMethod>(static_cast<int>(img->fillMethod)), img->fillOrigin,
                                  img->fillAmount, img->fillClockwise);
            } else {
                g.DrawImage(pic, r, tint);
            }
        } else if (auto* raw = dynamic_cast<const RawImage*>(comp.get())) {
            Rgba tint = ToRgba(raw->DrawColor(), raw->fadeAlpha * alpha);
            if (tint.a == 0) continue;
            SDL_Texture* tex = nullptr;
            int tw = 0, th = 0;
            // A texture object with a size takes precedence; the name is looked up only without
            // one.
            if (raw->texture && raw->texture->width > 0 && raw->texture->height > 0) {
                tex = TextureFor(raw->texture, g);
                tw = raw->texture->width;
                th = raw->texture->height;
            } else if (!raw->textureName.empty()) {
                const sdl::Picture& pic = g.GetImage(raw->textureName);
                if (pic.missing) {
                    g.DrawPlaceholder(pic.name, dst, tint);
                    continue;
                }
                tex = pic.texture;
                tw = pic.width;
                th = pic.height;
            }
            // Reached when neither source is set, and also when TextureFor finds too few pixels;
            // the rect is then filled with the tint alone.
            if (!tex) {
                g.FillRect(dst, tint);
                continue;
            }
            const Rect& uv = raw->uvRect;
            // uvRect counts from the bottom and texture rows from the top. For a texture 100 high,
            // y 0 with height 0.5 selects rows 50 to 99, the lower half.
            SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround((1 - uv.y - uv.height) * th)),
                         static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
            g.DrawTextureRegion(tex, src, dst, tint);
        } else if (auto* text = dynamic_cast<const Text*>(comp.get())) {
            if (text->text.empty()) continue;
            // The fade and the groups' alpha go to DrawText separately and are not mixed into the
            // base colour.
            float a = text->fadeAlpha * alpha;
            TextStyle base;
            base.size = text->fontSize;
            base.color = ToRgba(text->DrawColor());
            base.bold = text->fontStyle == Text::FontStyle::Bold || text->fontStyle == Text::FontStyle::BoldAndItalic;
            LayoutOptions o;
            o.width = dst.w;
            o.height = dst.h;
            o.h = HOf(text->alignment);
            o.v = VOf(text->alignment);
            o.wrap = text->wrap;
            o.lineSpacing = text->lineSpacing;
            // Turns font units into pixels: the canvas scale times the object's vertical scale.
            // The sign is dropped, as a mirrored object still needs a positive text size.
            float scale = node.scaleFactor * std::fabs(node.scale.y);
            if (text->bestFit) {
                // Shrinks the text until it fits the rect (down to half size).
                for (int i = 0; i < 6; ++i) {
                    // Width counts only without wrapping, and half a pixel of excess is let
                    // through. Each miss multiplies the scale by 0.88; after six misses it is
                    // about 0.46 of the start, and that size is drawn without being measured
                    // again.
                    const TextLayout& l = g.Layout(text->text, base, o, text->supportRichText, scale);
                    if (l.height <= dst.h + 0.5f && (o.wrap || l.width <= dst.w + 0.5f)) break;
                    scale *= 0.88f;
                }
            }
            g.DrawText(text->text, base, o, dst.x, dst.y, a, text->supportRichText, scale);
        }
    }
}

// Finds where an object's origin lies in draw space. Inside a canvas it comes from the layout,
// outside from the transform and the camera's view. False means that a canvas object has no layout
// node; at, unitScale and rotation are then not set.
bool SceneRenderer::Place(const GameObject& obj, SDL_FPoint& at, Vector2& unitScale, float& rotation) const {
    if (RectLayout::CanvasRootOf(&obj)) {
        const RectLayout::Node* n = layout_.Get(&obj);
        if (!n) return false;
        // The node's origin is in canvas units with y up, so it is scaled to pixels first and then
        // flipped.
        at = {n->origin.x * n->scaleFactor, view_.height - n->origin.y * n->scaleFactor};
        unitScale = n->scale;
    } else {
        at = view_.ToScreen(obj.transform()->position());
        Vector3 s = obj.transform()->lossyScale();
        unitScale = {s.x, s.y};
    }
    rotation = obj.transform()->rotation();
    return true;
}

// Draws a single renderer. In each branch, sizes in world units become pixels through the object's
// scale times the view's pixels per unit.
void SceneRenderer::DrawWorld(const Component& c, float alpha, Graphics& g) {
    const GameObject& obj = *c.gameObject();
    SDL_FPoint at;
    Vector2 scale;
    float rotation = 0;
    if (!Place(obj, at, scale, rotation)) return;
    const float ppu = view_.pixelsPerUnit;

    if (auto* sr = dynamic_cast<const SpriteRenderer*>(&c)) {
        Rgba tint = ToRgba(sr->color, alpha);
        if (tint.a == 0) return;
        const sdl::Picture* pic = sr->sprite.empty() ? nullptr : &g.GetImage(sr->sprite);
        Vector2 size = sr->size;
        // An unset size on either axis takes both from the picture: 200 pixels at 100 pixels per
        // unit make 2 units. Without a picture the sprite is one unit square.
        if (size.x <= 0 || size.y <= 0) {
            float ppuSprite = sr->pixelsPerUnit > 0 ? sr->pixelsPerUnit : 100;
            size = pic ? Vector2(pic->width / ppuSprite, pic->height / ppuSprite) : Vector2(1, 1);
        }
        // Sizes stay positive even under a negative scale; the mirroring is done by the flip flags
        // below.
        const float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
        if (w < 0.01f || h < 0.01f) return;
        // The pivot counts from the lower left and the rect from its upper left. A pivot of (0.5,
        // 0) puts the middle of the lower edge on the object's position.
        SDL_FRect dst{at.x - sr->pivot.x * w, at.y - (1 - sr->pivot.y) * h, w, h};
        DrawOptions o;
        // A flip flag and a negative scale cancel each other out.
        o.flipX = sr->flipX != (scale.x < 0);
        o.flipY = sr->flipY != (scale.y < 0);
        // The angle changes sign, and the pivot's y is turned round, because y points down in draw
        // space.
        o.angle = -rotation;
        o.pivot = {sr->pivot.x, 1 - sr->pivot.y};
        if (!pic && sr->disc >= 0) {
            g.FillDiscSector(dst, sr->disc, tint);
        } else if (!pic) {
            g.FillRect(dst, tint);
        } else {
            g.DrawImage(*pic, dst, tint, o);
        }
    } else if (auto* tm = dynamic_cast<const TextMesh*>(&c)) {
        if (tm->text.empty()) return;
        TextStyle base;
        base.size = tm->fontSize;
        // The text's own alpha fades its coloured runs too.
        base.color = ToRgba({tm->color.r, tm->color.g, tm->color.b, 1});
        base.bold = tm->bold;
        const float textAlpha = alpha * std::clamp(tm->color.a, 0.0f, 1.0f);
        // A line is fontSize * characterSize / 10 world units high.
        const float pixelsPerPoint = tm->characterSize / 10.0f * std::fabs(scale.y) * ppu;
        // Text less than two pixels high is skipped before the cost of a layout. For scale, a
        // fontSize of 40 with characterSize 1 at 108 pixels per unit comes to 432 pixels.
        if (pixelsPerPoint * tm->fontSize < 2) return;
        LayoutOptions o;
        o.wrap = false;
        o.h = HOf(tm->alignment);
        // Laid out first without a width to learn the text's own size. That size then becomes the
        // box, so lines are aligned against each other and not against some outer rect.
        const TextLayout& l = g.Layout(tm->text, base, o, true, pixelsPerPoint);
        o.width = l.width;
        o.height = l.height;
        // The anchor's column and row, 0 to 2, become shares of 0, 0.5 and 1: a right anchor moves
        // the text left by its whole width. The result is rounded to whole pixels.
        const float ax = static_cast<int>(HOf(tm->anchor)) * 0.5f, ay = static_cast<int>(VOf(tm->anchor)) * 0.5f;
        g.DrawText(tm->text, base, o, std::round(at.x - ax * l.width), std::round(at.y - ay * l.height), textAlpha,
                   true, pixelsPerPoint);
    } else if (auto* lr = dynamic_cast<const LineRenderer*>(&c)) {
        // A line needs two points; fewer draw nothing.
        if (lr->positions.size() < 2) return;
        std::vector<SDL_FPoint> pts;
        const Transform* t = obj.transform();
        for (const Vector3& p : lr->positions) {
            // Points go through the object's local space, so a line inside a
            // canvas follows the canvas layout like its object does.
            Vector3 local = lr->useWorldSpace ? t->InverseTransformPoint(p) : p;
            // The point is an offset from the object's place on screen. Its y is subtracted
            // because world y points up.
            pts.push_back({at.x + local.x * scale.x * ppu, at.y - local.y * scale.y * ppu});
        }
        const float k = ppu * std::fabs(scale.y);
        const sdl::Picture* tex = lr->texture.empty() ? nullptr : &g.GetImage(lr->texture);
        const LineMaterial& m = lr->Material();
        // Thin lines are kept visible: a width of 0.005 at 108 pixels per unit would be 0.54
        // pixels and is drawn as 1.
        g.DrawPolyline(pts, std::max(lr->startWidth * k, 1.0f), std::max(lr->endWidth * k, 1.0f),
                       ToRgba(lr->startColor, alpha), ToRgba(lr->endColor, alpha), tex,
                       lr->textureOffset + m.textureOffset.x, m.textureScale.x);
    } else if (auto* pe = dynamic_cast<const ParticleEmitter*>(&c)) {
        if (pe->particles().empty()) return;
        const sdl::Picture* pic = pe->sprite.empty() ? nullptr : &g.GetImage(pe->sprite);
        // A sprite that can't be found is treated like no sprite: the particles appear as soft
        // dots instead of placeholders.
        const bool picture = pic && !pic->missing;
        SDL_Texture* dot = picture ? pic->texture : g.SoftDot();
        for (const auto& p : pe->particles()) {
            // The share of its life a particle has used, 0 to 1. A life of zero counts as
            // finished, which avoids a division by zero.
            float life = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            // Colour and size in small steps: the software renderer then draws
            // prepared copies (plain blended copies) instead of a scaled,
            // tinted copy per particle, which costs many times more.
            if (picture) life = std::round(life * 16) / 16;
            // With a picture, life is now one of 17 steps, so at most 17 different tints occur per
            // emitter: 0.40 has become 6/16, or 0.375.
            Rgba col = ToRgba(Lerp(pe->startColor, pe->endColor, life), alpha);
            if (col.a == 0) continue;
            float size = (pe->startSize + (pe->endSize - pe->startSize) * life) * ppu * std::fabs(scale.y);
            if (size < 0.5f) continue;
            // Rounds to an even number of pixels, at least 2: 13.2 becomes 14. Particles close in
            // size thus share one.
            if (picture) size = std::max(2.0f, std::round(size * 0.5f) * 2.0f);
            float x = at.x + p.position.x * scale.x * ppu, y = at.y - p.position.y * scale.y * ppu;
            // The particle's position is its centre, so half the size is taken off on both axes.
            const SDL_FRect rect{x - size * 0.5f, y - size * 0.5f, size, size};
            if (picture)
                g.DrawImage(*pic, rect, col);
            else
                g.DrawTexture(dot, rect, col);
        }
    }
}

// Returns the SDL texture for a picture held in memory, uploading only when something has changed.
// Whoever changes the pixels has to change revision as well, or the old texture keeps being shown.
// The cache keeps ownership of the result.
SDL_Texture* SceneRenderer::TextureFor(const std::shared_ptr<Texture>& t, Graphics& g) {
    Raw& raw = raw_[t.get()];
    raw.used = frame_;
    auto source = raw.source.lock();
    // The key is an address, which a new Texture may get after an old one is freed. The weak
    // pointer tells the two apart, so that the old pixels are not shown for the new object.
    bool same = source && source.get() == t.get();
    if (same && raw.texture && raw.revision == t->revision && raw.w == t->width && raw.h == t->height) return raw.texture;
    // Four bytes are needed per pixel. A shorter buffer would be read past its end, so the caller
    // gets nullptr and draws a plain rect.
    if (t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4) return nullptr;
    // With the same object and size, the existing texture is overwritten in place; otherwise it is
    // replaced.
    if (raw.texture && raw.w == t->width && raw.h == t->height && same) {
        g.UpdateTexture(raw.texture, t->width, t->height, t->rgba.data());
    } else {
        Graphics::DestroyTexture(raw.texture);
        raw.texture = g.CreateTexture(t->width, t->height, t->rgba.data());
    }
    // Recorded after the upload, to be compared on the next call. If no texture could be made,
    // raw.texture is null, the early return fails and the next call tries again.
    raw.source = t;
    raw.revision = t->revision;
    raw.w = t->width;
    raw.h = t->height;
    return raw.texture;
}

}  // namespace engine::sdl
