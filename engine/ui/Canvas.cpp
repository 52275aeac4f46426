/*
 * Registers the canvas, scaler, camera and pick-area components, reads their fields, and converts
 * between world units and screen pixels. Canvases also enter themselves in a shared list for as
 * long as they exist.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);
ENGINE_REGISTER_COMPONENT(CanvasScaler);
ENGINE_REGISTER_COMPONENT(Camera);
ENGINE_REGISTER_COMPONENT(PickArea);

namespace {
// The list holds plain pointers in construction order and owns none; being a function static, it
// exists before the first canvas is added.
std::vector<Canvas*>& MadeCanvases() {
    static std::vector<Canvas*> made;
    return made;
}
}  // namespace

Canvas::Canvas() { MadeCanvases().push_back(this); }

// Leaving the list here keeps it free of dangling pointers. Creating or destroying a canvas while
// looping over Made() invalidates the loop's iterators.
Canvas::~Canvas() {
    auto& made = MadeCanvases();
    made.erase(std::find(made.begin(), made.end(), this));
}

const std::vector<Canvas*>& Canvas::Made() { return MadeCanvases(); }

void Canvas::Fields(FieldReader& f) {
    f("sortingOrder", sortingOrder);
    f("overrideSorting", overrideSorting);
}

void CanvasScaler::Fields(FieldReader& f) {
    std::string s;
    if (f("uiScaleMode", s)) {
        if (s == "ConstantPixelSize") uiScaleMode = ScaleMode::ConstantPixelSize;
        else if (s == "ScaleWithScreenSize") uiScaleMode = ScaleMode::ScaleWithScreenSize;
        else f.Problem("uiScaleMode", "is not ConstantPixelSize or ScaleWithScreenSize");
    }
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("scaleFactor", scaleFactor);
}

// Searches the active scene on each call, so nothing stale is kept; null without an active scene.
Camera* Camera::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    return s->hiddenRoot()->GetComponentInChildren<Camera>();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float h = float(Screen::height()), w = float(Screen::width());
    // Half the screen's height spans orthographicSize units: at 1280 x 720 and size 5 that is 72
    // pixels per unit, so a point one unit right of the camera lands at x = 712.
    float ppu = orthographicSize > 0 ? h / (2 * orthographicSize) : 1;
    Vector3 cam = transform()->position();
    return {(world.x - cam.x) * ppu + w / 2, (world.y - cam.y) * ppu + h / 2, world.z - cam.z};
}

// Inverse of WorldToScreenPoint; change both together.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float h = float(Screen::height()), w = float(Screen::width());
    float ppu = orthographicSize > 0 ? h / (2 * orthographicSize) : 1;
    Vector3 cam = transform()->position();
    return {(screen.x - w / 2) / ppu + cam.x, (screen.y - h / 2) / ppu + cam.y, screen.z + cam.z};
}

void Camera::Fields(FieldReader& f) {
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
}

// Tests an axis-aligned box with its edges included; rotation is not considered. Abs keeps the
// half sizes positive under a mirrored scale: size 2 at scale -3 gives 3.
bool PickArea::Contains(Vector2 world) const {
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    Vector2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    float hw = Mathf::Abs(size.x * s.x) / 2, hh = Mathf::Abs(size.y * s.y) / 2;
    return world.x >= c.x - hw && world.x <= c.x + hw && world.y >= c.y - hh && world.y <= c.y + hh;
}

void PickArea::Fields(FieldReader& f) {
    f("size", size);
    f("offset", offset);
    f("order", order);
}

}  // namespace engine
