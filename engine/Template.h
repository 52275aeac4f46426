#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/json/Json.h"

namespace engine {

struct TemplateForm;

// A screen template: a tree of objects read from a JSON file under the
// resources folder ("Profabs/start scene" -> Resources/Profabs/start scene.json).
// The format is described in docs/templates.md.
struct Template {
    std::string path;  // "Profabs/start scene"
    std::string name;  // "start scene": the instance root's name
    json::Document doc;
    json::Node root() const { return doc.root(); }

    // The objects of the file read once into plain values (keys checked,
    // rect keys in order, component types found, nested templates loaded),
    // made by the first Instantiate and used by every later one.  A loaded
    // template's doc never changes; the form is made again after the
    // template cache is cleared or a component type is registered.
    mutable std::shared_ptr<const TemplateForm> form;
};

class Resources {
public:
    // Loads (and caches) a template by resource path; nullptr and a log line
    // when the file is missing or is not a well-formed template.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // True when a resource file exists (path without extension; .json,
    // .png, .wav, .ogg are tried).
    static bool Exists(std::string_view path);
    // The file for a resource path with one of the given extensions, or "".
    static std::string FileFor(std::string_view path, const std::vector<std::string>& extensions);
    // A resource path may only name a file below the resource folders: not
    // empty, no "..", no leading '/', no backslash, no drive letter ("C:")
    // and no NUL.  Names from saves and tables pass through here.
    static bool IsSafePath(std::string_view path);

    // Extra resource folders searched before the assets' Resources folder
    // (tests and the --resources option).
    static void AddSearchDir(const std::string& dir);
    static void ClearSearchDirs();
    static void ClearCache();
};

// Builds an instance of the template as the last child of parent (a root
// object when parent is nullptr).  The objects keep the template's local
// values.  Component fields are read (FieldReader) once every object of the
// instance exists; then Awake and OnEnable run in tree order for the active
// objects, before Instantiate returns.  nullptr (and a log line naming the
// template) when the template is missing or malformed.
GameObject* Instantiate(const Template* t, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& t, GameObject* parent = nullptr);
// Loads by resource path and instantiates.
GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
}  // namespace engine
