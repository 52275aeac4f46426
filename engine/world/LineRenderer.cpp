#include "engine/world/LineRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::Fields(FieldReader& f) {
    if (const nlohmann::json* raw = f.Raw("positions")) {
        if (raw->is_array()) {
            positions.clear();
            for (const auto& p : *raw)
                if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                    positions.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 && p[2].is_number() ? p[2].get<float>() : 0});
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
