#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// How a line's texture lies along it: repeated textureScale.x times over the
// line's length and shifted by textureOffset.x (changing it each frame
// scrolls the texture).  One material per texture, shared by every line that
// draws it, so moving it moves them all.
struct LineMaterial {
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
};

// A strip through two or more points (a beam), drawn through the camera.
// The texture runs along the line as its material lays it; textureOffset
// shifts this line's texture further.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are local to the object
    float startWidth = 0.1f;    // world units
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::string texture;        // resource name; "" draws the plain colour
    float textureOffset = 0;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;

    // The shared material of this line's texture.
    LineMaterial& Material() const { return SharedMaterial(texture); }
    static LineMaterial& SharedMaterial(const std::string& texture);

    void Fields(FieldReader& f) override;
};

}  // namespace engine
