#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A strip through two or more points (a beam), drawn through the camera.
// The texture runs once along the line; textureOffset shifts it (changing
// it each frame scrolls the texture).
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

    void Fields(FieldReader& f) override;
};

}  // namespace engine
