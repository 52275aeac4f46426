// The content checker: screen templates and the pictures and templates that tables name.
#include "tools/datacheck/Checker.h"

#include <algorithm>
#include <filesystem>

#include "engine/ComponentRegistry.h"
#include "engine/Files.h"

namespace datacheck {

// Particle and line rows name a template under "Partical/"; it must exist
// when the resources folder holds the particle templates.
void Checker::CheckParticleTemplates() {
    bool templates = engine::Files::Exists(resources_ + "Profabs/Partical");
    for (const char* file : {"animator/partical_config.json", "animator/line_config.json"}) {
        for (const Row& r : Rows(file)) {
            std::string name = Text(r.node, "Name");
            if (name.rfind("Partical/", 0) != 0) {
                Add(file, r.label, "Name", "must name a template under \"Partical/\"");
            } else if (templates && !engine::Files::Exists(resources_ + "Profabs/" + name + ".json")) {
                Add(file, r.label, "Name", "no template \"Profabs/" + name + ".json\"");
            }
        }
    }
}

// Every screen template that exists: a JSON object whose components are
// registered types and whose nested templates exist.
void Checker::CheckTemplates() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path root = fs::path(resources_) / "Profabs";
    if (resources_.empty() || !fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string rel = "Profabs/" + fs::relative(file, root, ec).generic_string();
        auto text = engine::Files::ReadText(file.string());
        json::Document doc;
        if (!text) {
            Add(rel, "", "", "cannot be read");
            continue;
        }
        if (auto err = doc.Parse(*text, rel)) {
            Add(rel, "", err->path, "not valid JSON: " + err->message);
            continue;
        }
        if (doc.root().kind() != Node::Kind::Object) {
            Add(rel, "", "", "a template is one JSON object");
            continue;
        }
        std::string name = file.stem().string();
        CheckTemplateObject(rel, doc.root(), name, 0);
    }
}

void Checker::CheckTemplateObject(const std::string& file, Node obj, const std::string& at, int depth) {
    if (depth > 64) return;
    if (auto nested = obj.find("template")) {
        std::string t = NodeText(*nested);
        std::string path = t.find('/') == std::string::npos ? "Profabs/" + t : t;
        if (t.empty() || !engine::Files::Exists(resources_ + path + ".json"))
            Add(file, at, "template", "no template \"" + path + "\"");
    }
    if (auto comps = obj.find("components")) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            Node c = comps->at(i);
            std::string type = Text(c, "type");
            std::string field = "components[" + std::to_string(i) + "].type";
            if (c.kind() != Node::Kind::Object || type.empty())
                Add(file, at, field, "a component needs its type");
            else if (!engine::ComponentRegistry::Has(type))
                Add(file, at, field, "\"" + type + "\" is not a registered component type");
        }
    }
    if (auto children = obj.find("children")) {
        for (std::size_t i = 0; i < children->size(); ++i) {
            Node child = children->at(i);
            if (child.kind() != Node::Kind::Object) {
                Add(file, at, "children[" + std::to_string(i) + "]", "a child is an object");
                continue;
            }
            std::string name = Text(child, "name");
            if (name.empty()) name = "GameObject";
            CheckTemplateObject(file, child, at + "/" + name, depth + 1);
        }
    }
}

}  // namespace datacheck
