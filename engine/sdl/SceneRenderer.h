#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Scene;
class GameObject;
class Camera;
struct Texture;
}  // namespace engine

namespace engine::sdl {

class Graphics;

// Draws a scene with a Graphics: first the world objects outside every
// canvas (sprite renderers, text meshes, lines, particles) through the main
// camera by sorting order (tree order among equals), then each canvas by
// its sorting order, its objects in tree order (image, raw image and text
// widgets, faded by canvas groups, clipped by rect masks and scroll views'
// viewports).
// World objects inside a canvas are drawn at their place in the tree, each
// group of world objects below one UI object sorted by sorting order, sized
// through the camera and placed by the canvas layout.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Lays the canvases out for the target's size and draws the frame
    // (cleared to the camera's background colour).
    void Draw(Scene& scene, Graphics& g);

    // The layout of the last frame drawn.
    const RectLayout& layout() const { return layout_; }

    // How the camera maps world units onto a screen of that size.
    struct View {
        float width = 0, height = 0;  // pixels
        float pixelsPerUnit = 1;      // screen pixels per world unit
        Vector2 center;               // the camera's position, world units
        // World point -> screen pixel, y down (drawing coordinates).
        SDL_FPoint ToScreen(Vector3 world) const {
            return {width * 0.5f + (world.x - center.x) * pixelsPerUnit,
                    height * 0.5f - (world.y - center.y) * pixelsPerUnit};
        }
    };
    static View ViewOf(const Camera* camera, float width, float height);

private:
    struct WorldItem {
        const Component* component;
        int order;
        int sequence;
    };
    void DrawUi(GameObject& obj, float alpha, Graphics& g);
    void DrawWidgets(GameObject& obj, const RectLayout::Node& node, float alpha, Graphics& g);
    void CollectWorld(GameObject& obj, std::vector<WorldItem>& out, bool stopAtUi);
    void DrawWorldItems(std::vector<WorldItem>& items, float alpha, Graphics& g);
    void DrawWorld(const Component& c, float alpha, Graphics& g);
    // Where a world object's origin lands and how big one of its local units
    // is on screen (pixels): through the canvas layout inside a canvas, else
    // through the camera.
    bool Place(const GameObject& obj, SDL_FPoint& at, Vector2& unitScale, float& rotation) const;
    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& t, Graphics& g);
    SDL_FRect ToDraw(const Rect& screen) const;

    RectLayout layout_;
    View view_;
    int sequence_ = 0;
    std::vector<SDL_Rect> clips_;
    struct Raw {
        SDL_Texture* texture = nullptr;
        unsigned revision = 0;
        int w = 0, h = 0;
        std::weak_ptr<const Texture> source;
        std::uint64_t used = 0;
    };
    std::map<const Texture*, Raw> raw_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
