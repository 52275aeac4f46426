/*
 * Stores a line's points and look, gives bounds-checked access to the points and loads everything
 * from a template. Lines with the same texture name share one LineMaterial from a static table.
 */
#include "engine/world/LineRenderer.h"

#include <map>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

LineMaterial& LineRenderer::SharedMaterial(const std::string& texture) {
    // The first request for a texture creates a default material. Map entries do not move when
    // others are added, so a returned reference stays valid.
    static std::map<std::string, LineMaterial, std::less<>> materials;
    return materials[texture];
}

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::Fields(FieldReader& f) {
    if (const auto raw = f.Raw("positions")) {
        if (raw->IsArray()) {
            // Cleared only once the value is known to be a list, so a wrong type keeps the earlier
            // points.
            positions.clear();
            for (std::size_t i = 0; i < raw->size(); ++i) {
                json::Node p = raw->at(i);
                // [3, 4] becomes (3, 4, 0); an entry without two leading numbers is skipped.
                if (p.IsArray() && p.size() >= 2 && p.at(0).IsNumber() && p.at(1).IsNumber())
                    positions.push_back({p.at(0).AsFloat(), p.at(1).AsFloat(),
                                         p.size() > 2 && p.at(2).IsNumber() ? p.at(2).AsFloat() : 0});
            }
        } else {
            f.Problem("positions", "is not a list of points");
        }
    }
    f("useWorldSpace", useWorldSpace);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("texture", texture);
    f("textureOffset", textureOffset);
    f("sortingOrder", sortingOrder);
}

}  // namespace engine
