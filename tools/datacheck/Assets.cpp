// The content checker: screen templates and the pictures and templates that tables name.
#include "tools/datacheck/Checker.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>

#include "engine/ComponentRegistry.h"
#include "engine/Files.h"

namespace datacheck {

namespace {

// Clips the program plays by name (the title, credits, fight end and the
// backpack's and level-up sounds); the music table and the animation rows
// name the rest.
const char* const kProgramClips[] = {"scene", "bg_maker", "win", "die", "upgrade", "weapon"};
// Pictures the program loads by name: the boss-swap picture and the card-kind ribbons.
const char* const kProgramPictures[] = {"Ui/Replay", "Ui/flag1", "Ui/flag2", "Ui/flag3", "Ui/flag4"};

bool Named(const std::string& v) { return !v.empty() && v != "none"; }

// Picture boxes of the templates that the program fills with a row's picture
// (template, path below its root); every other box shows a sprite of its own.
const std::set<std::pair<std::string, std::string>>& FilledByProgram() {
    static const std::set<std::pair<std::string, std::string>> boxes = {
        {"Battle scene", "leftup/hero/touxiang/mask/Image"},
        {"Battle scene", "right up/enemy/touxiang/mask/Image"},
        {"bufficon", "Image"},
        {"choose scene", "center/info/gifts/gift1/Image"},
        {"choose scene", "center/info/gifts/gift2/Image"},
        {"hero", "mask/icon"},
        {"main scene", "leftup/touxiang/mask/Image"},
        {"medic des", "medic/medic des/Image"},
        {"shop", "center/medic/1/medic button/Image"},
        {"shop", "center/medic/2/medic button/Image"},
        {"shop", "center/medic/3/medic button/Image"},
        {"shop", "center/medic/4/medic button/Image"},
        {"skill", "Image"},
        {"skillicon", "Image"},
        {"weapon", "mask/Image"},
        {"weapon des2", "col/body/name/Image/mask/Image"},
        {"weapon sell", "center/weapon pack bg/Image"},
        {"winner card", "touxiang/mask/Image"},
        {"xuanxiang", "bg/Image/Image"},
        {"xuanxiang", "rolebg/Image/Image"},
        {"xuanxiang", "change/Image"},
    };
    return boxes;
}

// Names that mark an image as a box for a picture rather than a panel.
bool PictureBoxName(const std::string& name) { return name == "Image" || name == "icon" || name == "medal"; }

// Resource name ("Image/x") -> file ("Image/x.png") of the files with one of
// `exts` under `dir` of the resources folder.
std::map<std::string, std::string> FilesUnder(const std::string& resources, const std::string& dir,
                                 std::initializer_list<const char*> exts) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    std::error_code ec;
    fs::path root = fs::path(resources) / dir;
    if (!fs::is_directory(root, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        for (const char* e : exts)
            if (ext == e) {
                fs::path rel = fs::relative(it->path(), fs::path(resources), ec);
                out.emplace((rel.parent_path() / rel.stem()).generic_string(), rel.generic_string());
            }
    }
    return out;
}

}  // namespace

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

// Every screen template and scene description that exists (Profabs/ and
// Scenes/): a JSON object whose components are registered types and whose
// nested templates exist; broken JSON is named with its line and column.
void Checker::CheckTemplates() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (resources_.empty()) return;
    std::vector<std::pair<std::string, fs::path>> files;  // (folder, file)
    for (const char* folder : {"Profabs", "Scenes"}) {
        fs::path root = fs::path(resources_) / folder;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back({folder, it->path()});
    }
    std::sort(files.begin(), files.end());
    for (const auto& [folder, file] : files) {
        std::string rel = folder + "/" + fs::relative(file, fs::path(resources_) / folder, ec).generic_string();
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
        CheckPictureBox(file, obj, at);
        for (std::size_t i = 0; i < comps->size(); ++i) {
            Node c = comps->at(i);
            for (const char* field : {"sprite", "textureName", "texture", "clip"})
                if (std::string name = Text(c, field); Named(name))
                    templateResources_.push_back({file, at, "components[" + std::to_string(i) + "]." + field, name});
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

// A picture box (a leaf image named "Image", "icon" or "medal", at least 40
// units wide and high when its size is fixed) that shows nothing: no sprite
// of its own, and neither the program nor a row fills it.
void Checker::CheckPictureBox(const std::string& file, Node obj, const std::string& at) {
    auto slash = at.rfind('/');
    if (slash == std::string::npos) return;  // a template's root is the widget itself
    if (!PictureBoxName(at.substr(slash + 1))) return;
    if (auto children = obj.find("children"); children && children->size() > 0) return;
    auto comps = obj.find("components");
    std::optional<std::size_t> image;
    for (std::size_t i = 0; i < comps->size(); ++i)
        if (Text(comps->at(i), "type") == "Image") image = i;
    if (!image || Named(Text(comps->at(*image), "sprite"))) return;
    if (auto rect = Sub(obj, "rect"))
        if (auto size = rect->find("size"); size && size->kind() == Node::Kind::Array && size->size() == 2) {
            double w = 0, h = 0;
            size->at(0).GetNumber(w);
            size->at(1).GetNumber(h);
            if (w < 40 || h < 40) return;
        }
    auto first = at.find('/');
    std::string root = at.substr(0, first), path = at.substr(first + 1);
    if (FilledByProgram().count({root, path})) return;
    Add(file, at, "components[" + std::to_string(*image) + "].sprite",
        "a picture box that no code or row fills and that has no sprite of its own");
}

// Every picture and clip that a table, a template or the program names has its
// file, and every picture under Image/ and Ui/ and every clip under Music/ is
// named by something. Pictures are checked when the resources folder holds
// an Image/ or Ui/ folder, clips when it holds Music/, so a folder of tables
// alone is checked for its tables only.
void Checker::CheckPicturesAndClips() {
    std::map<std::string, std::string> pictures = FilesUnder(resources_, "Image", {".png", ".PNG", ".jpg"});
    pictures.merge(FilesUnder(resources_, "Ui", {".png", ".PNG", ".jpg"}));
    std::map<std::string, std::string> clips = FilesUnder(resources_, "Music", {".ogg", ".wav", ".OGG", ".WAV"});
    bool checkPictures = engine::Files::Exists(resources_ + "Image") || engine::Files::Exists(resources_ + "Ui");
    bool checkClips = engine::Files::Exists(resources_ + "Music");
    std::set<std::string> usedPictures, usedClips;

    auto picture = [&](const std::string& file, const std::string& row, const std::string& field,
                       const std::string& folder, const std::string& name) {
        if (!Named(name)) return;
        std::string res = folder + name;
        usedPictures.insert(res);
        if (checkPictures && !pictures.count(res)) Add(file, row, field, "no picture \"" + res + ".png\"");
    };
    auto clip = [&](const std::string& file, const std::string& row, const std::string& field,
                    const std::string& name) {
        if (!Named(name)) return;
        std::string res = "Music/" + name;
        usedClips.insert(res);
        if (checkClips && !clips.count(res)) Add(file, row, field, "no clip \"" + res + ".ogg\"");
    };

    // Item pictures load from "Image/", card frames from "Ui/".
    static const std::pair<const char*, std::vector<const char*>> kPictureFields[] = {
        {"role_config/hero_config.json", {"Pic", "Pic1"}},
        {"role_config/monstergroup_config.json", {"pic"}},
        {"skill_config/skill1_config.json", {"Pic1", "Pic2", "Pic3"}},
        {"skill_config/skill2_config.json", {"Pic1", "Pic2", "Pic3"}},
        {"weapon_config/weapon_skill.json", {"Pic1", "Pic2", "Pic3"}},
        {"weapon_config/att_skill.json", {"Pic1", "Pic2", "Pic3"}},
        {"skill_config/special_config.json", {"Pic"}},
        {"skill_config/buff_config.json", {"Pic"}},
        {"skill_config/ring_config.json", {"Pic"}},
        {"weapon_config/weapon_config.json", {"Pic1", "Pic2", "Pic3"}},
        {"scene_config/medic_config.json", {"pic"}},
        {"scene_config/scene_config.json", {"Bg"}},
        {"scene_config/event_config.json", {"Pic", "Pic2"}},
        {"scene_config/shop_config.json", {"Pic"}},
        {"scene_config/fish_roll.json", {"Pic"}},
        {"scene_config/Train_config.json", {"Pic"}},
        {"scene_config/rest_config.json", {"Pic", "Pic2"}},
        {"scene_config/Pray_config.json", {"Pic"}},
        {"scene_config/Post_config.json", {"Pic"}},
        {"scene_config/Grave_config.json", {"Pic"}},
        {"scene_config/Next_config.json", {"Pic"}},
        {"scene_config/Win_config.json", {"Pic"}},
    };
    for (const auto& [file, fields] : kPictureFields)
        for (const Row& r : Rows(file))
            for (const char* field : fields) picture(file, r.label, field, "Image/", Text(r.node, field));
    // A shape-change buff shows the picture its String["1"] names.
    for (const Row& r : Rows("skill_config/buff_config.json"))
        if (Text(r.node, "Type") == "bianshen")
            if (auto s = Sub(r.node, "String"))
                picture("skill_config/buff_config.json", r.label, "String.1", "Image/", Text(*s, "1"));
    for (const Row& r : Rows("card_config/card_pic.json")) {
        picture("card_config/card_pic.json", r.label, "Bg1", "Ui/", Text(r.node, "Bg1"));
        picture("card_config/card_pic.json", r.label, "Bg2", "Ui/", Text(r.node, "Bg2"));
    }
    for (const char* p : kProgramPictures) picture("(program)", "", "", "", p);

    if (auto obj = objects_["music_config/music_config.json"])
        for (const auto& [entry, track] : Map(*obj, "music_config"))
            clip("music_config/music_config.json", "", "music_config." + entry, NodeText(track));
    for (const char* file : {"animator/event_animator.json", "animator/texiao_animator.json"})
        for (const Row& r : Rows(file)) clip(file, r.label, "Music", Text(r.node, "Music"));
    for (const char* c : kProgramClips) clip("(program)", "", "", c);

    for (const auto& [file, at, field, name] : templateResources_) {
        if (field == "clip") {
            usedClips.insert(name);
            if (checkClips && !clips.count(name)) Add(file, at, field, "no clip \"" + name + ".ogg\"");
        } else if (name.rfind("Image/", 0) == 0 || name.rfind("Ui/", 0) == 0) {
            usedPictures.insert(name);
            if (checkPictures && !pictures.count(name)) Add(file, at, field, "no picture \"" + name + ".png\"");
        }
    }
    for (const auto& [name, file] : pictures)
        if (!usedPictures.count(name))
            Add("Resources/" + file, "", "", "no table, template or program names this picture");
    for (const auto& [name, file] : clips)
        if (!usedClips.count(name)) Add("Resources/" + file, "", "", "no table, template or program plays this clip");
}

}  // namespace datacheck
