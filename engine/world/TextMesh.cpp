/*
 * Reads the settings of a world text from its template, turning alignment names into enum values.
 */
#include "engine/world/TextMesh.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

void TextMesh::Fields(FieldReader& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("characterSize", characterSize);
    f("color", color);
    std::string s;
    // An absent key skips the parsing; a name that does not parse is reported as a problem.
    if (f("anchor", s) && !ParseTextAnchor(s, anchor)) f.Problem("anchor", "is not an alignment name");
    if (f("alignment", s) && !ParseTextAnchor(s, alignment)) f.Problem("alignment", "is not an alignment name");
    f("bold", bold);
    f("sortingOrder", sortingOrder);
}

}  // namespace engine
