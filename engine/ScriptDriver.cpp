/*
 * Turns script lines into input for the active scene or into checks on what it shows. RunText cuts
 * the text into lines for Execute, which finds objects through Need or FindPath, aims with AimAt
 * and lets frames pass with Steps so that input takes effect before the next command. A failing
 * command reports through Fail, whose false makes RunText stop with 1. When the step hook asks to
 * stop, quit_ is set instead and the run ends as a success.
 */
#include "engine/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/InputRouter.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/SilentAudio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/world/TextMesh.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The result is a view into the caller's text, so it must not outlive that text. A carriage return
// is dropped only at the end, which lets lines with Windows endings work.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a double-quoted word at the start of s (escapes \" \\ \n); the rest
// follows in rest.  False when s does not start with a quote or it is not closed.
bool Quoted(std::string_view s, std::string& word, std::string_view& rest) {
    if (s.empty() || s.front() != '"') return false;
    word.clear();
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        // An escaped character other than n stands for itself. A backslash that is the very last
        // character has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            word.push_back(n == 'n' ? '\n' : n);
        } else if (c == '"') {
            rest = Trim(s.substr(i + 1));
            return true;
        } else {
            word.push_back(c);
        }
    }
    // Without a closing quote, word already holds part of the text, so callers may use it only
    // when the result is true.
    return false;
}

// A leading slash is optional: "/A/B" and "A/B" are looked up alike from the hidden root. Gives
// nullptr for an empty path or when no scene is active.
GameObject* FindPath(const std::string& path) {
    Scene* s = Scene::Active();
    if (!s || path.empty()) return nullptr;
    std::string_view p = path;
    if (p.front() == '/') p.remove_prefix(1);
    return s->hiddenRoot()->FindChild(p);
}

// Keeps a text with newlines on one line of the tree. Backslashes are not doubled.
std::string Escape(const std::string& t) {
    std::string out;
    for (char c : t) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out.push_back(c);
    }
    return out;
}

void TreeLines(const GameObject* o, int depth, std::ostringstream& out) {
    out << std::string(size_t(depth) * 2, ' ') << o->name;
    if (!o->activeSelf()) out << " (inactive)";
    std::string kinds;
    for (const auto& c : o->components()) {
        // A destroyed component stays in the list until the scene frees it, so it is passed over
        // here, as destroyed children are below.
        if (!c->IsAlive()) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += c->TypeName();
        if (!c->enabled()) kinds += " (off)";
    }
    if (!kinds.empty()) out << " [" << kinds << "]";
    // Looks only at the object itself, unlike TextOf, which falls back to a Text further down;
    // here that child prints its own line.
    if (const Text* t = o->GetComponent<Text>()) out << " \"" << Escape(t->text) << "\"";
    else if (const InputField* f = o->GetComponent<InputField>()) out << " \"" << Escape(f->text()) << "\"";
    else if (const TextMesh* m = o->GetComponent<TextMesh>()) out << " \"" << Escape(m->text) << "\"";
    out << "\n";
    for (const GameObject* c : o->Children())
        if (c->IsAlive()) TreeLines(c, depth + 1, out);
}

}  // namespace

ScriptDriver::ScriptDriver(Hooks hooks, std::ostream& out, std::ostream& err)
    : hooks_(std::move(hooks)), out_(out), err_(err) {}

// Gives false so that a caller can report and leave in one return statement. where_ is empty until
// RunText sets it, so a direct Execute reports without a position.
bool ScriptDriver::Fail(const std::string& message) {
    err_ << where_ << message << std::endl;
    return false;
}

std::string ScriptDriver::Tree(const GameObject* obj) {
    std::ostringstream out;
    if (obj) {
        TreeLines(obj, 0, out);
    } else if (Scene* s = Scene::Active()) {
        for (const GameObject* r : s->Roots())
            if (r->IsAlive()) TreeLines(r, 0, out);
    }
    return out.str();
}

bool ScriptDriver::TextOf(const GameObject* obj, std::string& out) {
    if (!obj) return false;
    if (const Text* t = obj->GetComponent<Text>()) return out = t->text, true;
    if (const InputField* f = obj->GetComponent<InputField>()) return out = f->text(), true;
    // World texts: a board's floating numbers and names.
    if (const TextMesh* m = obj->GetComponent<TextMesh>()) return out = m->text, true;
    // Lets a script name a button, say, and read the label below it. It comes last, so the
    // object's own text wins.
    if (const Text* t = obj->GetComponentInChildren<Text>()) return out = t->text, true;
    return false;
}

// obj must not be null. A layout rectangle is preferred; without one, the main camera projects the
// world position, and with neither there is no aim.
bool ScriptDriver::AimAt(const GameObject* obj, Vector2& out) {
    if (auto node = RectLayout::Of(obj)) {
        out = node->screen.center();
        return true;
    }
    if (Camera* cam = Camera::main()) {
        Vector3 p = obj->transform()->position();
        if (const PickArea* a = obj->GetComponent<PickArea>()) {
            // The offset is scaled with the object: an offset of 0.5 at a scale of 2 moves the aim
            // by 1.
            Vector3 s = obj->transform()->lossyScale();
            p = p + Vector3(a->offset.x * s.x, a->offset.y * s.y, 0);
        }
        Vector3 sp = cam->WorldToScreenPoint(p);
        out = {sp.x, sp.y};
        return true;
    }
    return false;
}

// Reports the failure itself, so a caller that gets nullptr just returns false. An inactive object
// is refused only when mustBeActive is set.
GameObject* ScriptDriver::Need(const std::string& path, const char* command, bool mustBeActive) {
    GameObject* obj = FindPath(path);
    if (!obj) {
        Fail(std::string(command) + ": no object at \"" + path + "\"");
        return nullptr;
    }
    if (mustBeActive && !obj->activeInHierarchy()) {
        Fail(std::string(command) + ": object \"" + path + "\" is inactive");
        return nullptr;
    }
    return obj;
}

bool ScriptDriver::Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A missing step hook counts as a request to stop. The result is still true, because
        // stopping is not a failed command; RunText sees quit_ and reads no further lines.
        if (!hooks_.step || !hooks_.step()) {
            quit_ = true;
            return true;
        }
    }
    return true;
}

bool ScriptDriver::SplitTwo(std::string_view rest, bool secondIsPath, std::string& a, std::string& b) {
    std::string_view after;
    if (Quoted(rest, a, after)) {
        std::string_view tail;
        // The second part may be quoted or plain; plain text runs to the end of the line, blanks
        // included.
        if (!Quoted(after, b, tail)) b = std::string(after);
        return !a.empty();
    }
    // The longest prefix that names an object (and, for two paths, a rest that does too).
    for (size_t i = rest.size(); i-- > 0;) {
        if (rest[i] != ' ') continue;
        std::string first(rest.substr(0, i));
        std::string_view second = Trim(rest.substr(i + 1));
        if (first.empty() || !FindPath(first)) continue;
        std::string q;
        std::string_view tail;
        std::string sec = Quoted(second, q, tail) ? q : std::string(second);
        // For a drag both halves must resolve, so a blank inside the second name cannot be taken
        // for the gap between the two.
        if (secondIsPath && !FindPath(sec)) continue;
        a = first;
        b = sec;
        return true;
    }
    // Nothing resolves: split at the first blank so the message names the path.
    size_t sp = rest.find(' ');
    a = std::string(rest.substr(0, sp));
    b = sp == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(sp + 1)));
    return !a.empty();
}

bool ScriptDriver::Execute(std::string_view line) {
    // Trailing blanks may belong to a name ("Strength "): keep them aside.
    std::string_view raw = line;
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    size_t sp = line.find(' ');
    std::string cmd(line.substr(0, sp));
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : Trim(line.substr(sp + 1));
    // sp was found in line, yet fits raw as well: both have lost the same leading blanks and
    // differ only at the end.
    std::string_view rawRest = sp == std::string_view::npos ? std::string_view() : raw.substr(sp + 1);
    while (!rawRest.empty() && rawRest.front() == ' ') rawRest.remove_prefix(1);
    std::string single;
    {
        std::string q;
        std::string_view tail;
        if (Quoted(rest, q, tail)) single = q;
        else if (rawRest.size() != rest.size() && FindPath(std::string(rawRest))) single = std::string(rawRest);
        else single = std::string(rest);
    }
    InputRouter* input = Scene::Active() ? &Scene::Active()->input() : nullptr;

    // Copied into a string because strtod needs a terminating zero. The whole text must be used
    // up, so "12px" fails, and so do an empty text, infinity and NaN.
    auto number = [&](std::string_view s, double& v) {
        std::string t(s);
        char* end = nullptr;
        v = std::strtod(t.c_str(), &end);
        return !t.empty() && end && *end == '\0' && std::isfinite(v);
    };

    if (cmd == "frames" || cmd == "seconds") {
        double v = 0;
        if (!number(rest, v) || v < 0 || v > 1e6) return Fail(cmd + ": needs a number from 0 to 1000000");
        // Counts 60 frames to the second and rounds up: 0.51 gives 30.6 and so 31 frames. The
        // small subtraction keeps a product just above a whole number from costing one frame more.
        int frames = cmd == "frames" ? int(v) : int(std::ceil(v * 60.0 - 1e-6));
        if (cmd == "frames" && v != std::floor(v)) return Fail("frames: needs a whole number");
        return Steps(frames);
    }
    if (cmd == "click" || cmd == "press" || cmd == "release" || cmd == "longpress") {
        if (!input) return Fail(cmd + ": no scene");
        std::string path = single;
        int held = longPressFrames;
        // The whole text is tried as a path first, so an object named "Slot 3" can be pressed
        // without a count. If "Slot 3 60" names nothing, it is read as "Slot 3" held for 60
        // frames.
        if (cmd == "longpress" && !FindPath(path)) {
            // "longpress PATH FRAMES"
            size_t last = path.rfind(' ');
            double v = 0;
            if (last != std::string::npos && number(path.substr(last + 1), v) && v >= 1 && v <= 100000 &&
                FindPath(std::string(Trim(std::string_view(path).substr(0, last))))) {
                held = int(v);
                path = std::string(Trim(std::string_view(path).substr(0, last)));
            }
        }
        // Only release accepts an inactive object, since the press may have led to its being
        // hidden.
        GameObject* obj = Need(path, cmd.c_str(), cmd != "release");
        if (!obj) return false;
        Vector2 at;
        if (!AimAt(obj, at)) return Fail(cmd + ": \"" + path + "\" has no place on the screen");
        if (cmd == "release") {
            if (!input->pressed()) return Fail("release: nothing is pressed");
            input->PointerUp(at, obj);
            return Steps(1);
        }
        input->PointerDown(at, obj);
        if (!Steps(cmd == "longpress" ? held : 1)) return false;
        if (cmd == "press") return true;
        // Looked up afresh, because the frames since the press may have destroyed or replaced the
        // object; obj could dangle by now.
        input->PointerUp(at, FindPath(path));
        return Steps(1);
    }
    if (cmd == "drag") {
        if (!input) return Fail("drag: no scene");
        std::string from, to;
        if (!SplitTwo(rest, true, from, to) || to.empty()) return Fail("drag: needs PATH TO_PATH");
        GameObject* a = Need(from, "drag", true);
        if (!a) return false;
        GameObject* b = Need(to, "drag", false);
        if (!b) return false;
        Vector2 pa, pb;
        if (!AimAt(a, pa) || !AimAt(b, pb)) return Fail("drag: an end has no place on the screen");
        input->PointerDown(pa, a);
        if (!Steps(1)) return false;
        // At least one move is made, which also keeps the division below from dividing by zero.
        int n = dragSteps < 1 ? 1 : dragSteps;
        // Counts from 1 so that the last move lands exactly on the target. With 10 steps the
        // pointer goes to 0.1, 0.2 and so on up to 1.0 of the way, and the whole drag takes 12
        // frames with press and release.
        for (int i = 1; i <= n; ++i) {
            input->PointerMove(Vector2::Lerp(pa, pb, float(i) / float(n)));
            if (!Steps(1)) return false;
        }
        input->PointerUp(pb);
        return Steps(1);
    }
    if (cmd == "move") {
        // The pointer glides onto the object (held or not): a held press
        // drags, so a script can look at a drag before it ends.
        if (!input) return Fail("move: no scene");
        GameObject* obj = Need(single, "move", false);
        if (!obj) return false;
        Vector2 to;
        if (!AimAt(obj, to)) return Fail("move: \"" + single + "\" has no place on the screen");
        // Starts from where the pointer is now, so a move after a press carries on from the
        // pressed point without a jump.
        const Vector3 m = Input::mousePosition();
        const Vector2 from{m.x, m.y};
        int n = dragSteps < 1 ? 1 : dragSteps;
        for (int i = 1; i <= n; ++i) {
            input->PointerMove(Vector2::Lerp(from, to, float(i) / float(n)));
            if (!Steps(1)) return false;
        }
        return true;
    }
    if (cmd == "key") {
        if (!input) return Fail("key: no scene");
        if (single != "back") return Fail("key: only \"key back\" is known");
        input->KeyDown(kBackKey);
        // The frame in between lets the app see the press before the key goes up; Step clears key
        // presses when it ends.
        if (!Steps(1)) return false;
        input->KeyUp(kBackKey);
        return Steps(1);
    }
    if (cmd == "tree") {
        const GameObject* obj = nullptr;
        // Without a path obj stays nullptr, which Tree takes as all roots. A path that names
        // nothing fails here and does not print the whole scene.
        if (!single.empty() && !(obj = Need(single, "tree", false))) return false;
        out_ << Tree(obj) << std::flush;
        return true;
    }
    if (cmd == "text") {
        GameObject* obj = Need(single, "text", false);
        if (!obj) return false;
        std::string t;
        if (!TextOf(obj, t)) return Fail("text: \"" + single + "\" shows no text");
        out_ << t << std::endl;
        return true;
    }
    if (cmd == "expect") {
        std::string path, want;
        if (!SplitTwo(rest, false, path, want)) return Fail("expect: needs PATH TEXT");
        GameObject* obj = Need(path, "expect", false);
        if (!obj) return false;
        std::string t;
        if (!TextOf(obj, t)) return Fail("expect: \"" + path + "\" shows no text");
        // Passes on the text as stored or on what RichText::Strip leaves of it, so a script may
        // write either form.
        if (t != want && RichText::Strip(t) != want)
            return Fail("expect: \"" + path + "\" shows \"" + t + "\", not \"" + want + "\"");
        return true;
    }
    if (cmd == "screenshot") {
        if (single.empty()) return Fail("screenshot: needs a file name");
        std::string error;
        // Tested first, since calling an empty std::function throws.
        if (!hooks_.screenshot) return Fail("screenshot: not available");
        if (!hooks_.screenshot(single, 0, 0, error)) return Fail("screenshot: " + error);
        return true;
    }
    if (cmd == "absent") {
        if (single.empty()) return Fail("absent: needs a path");
        GameObject* obj = FindPath(single);
        // An object that exists but is inactive, itself or through a parent, counts as absent.
        if (obj && obj->activeInHierarchy()) return Fail("absent: \"" + single + "\" is on the screen");
        return true;
    }
    if (cmd == "resize") {
        // The window's new drawing size, as a resized window reports it.
        const size_t gap = rest.find(' ');
        const std::string_view w = rest.substr(0, gap);
        // A third word ends up in h, where number refuses it: "800 600 1" fails and the extra word
        // is not ignored.
        const std::string_view h = gap == std::string_view::npos ? std::string_view() : Trim(rest.substr(gap));
        double vw = 0, vh = 0;
        if (!number(w, vw) || !number(h, vh) || vw < 1 || vh < 1 || vw > 16384 ||
            vh > 16384 || vw != std::floor(vw) || vh != std::floor(vh))
            return Fail("resize: needs WIDTH HEIGHT, whole numbers from 1 to 16384");
        Screen::SetSize(int(vw), int(vh));
        return Steps(1);
    }
    if (cmd == "audio" || cmd == "expect-audio") {
        // The requests the silent audio device wrote down since the last look.
        auto* device = dynamic_cast<SilentAudio*>(&Audio::Get());
        if (!device) return Fail(cmd + ": the audio device keeps no record");
        std::vector<std::string> events = device->Events();
        // Each look empties the record, even one that then fails, so a second expect-audio matches
        // only requests made after the first.
        device->ClearEvents();
        if (cmd == "audio") {
            for (const std::string& e : events) out_ << e << '\n';
            out_ << std::flush;
            return true;
        }
        if (single.empty()) return Fail("expect-audio: needs TEXT");
        for (const std::string& e : events)
            if (e.find(single) != std::string::npos) return true;
        std::string heard;
        for (const std::string& e : events) heard += "\n  " + e;
        return Fail("expect-audio: no request with \"" + single + "\"; heard:" +
                    (heard.empty() ? std::string(" nothing") : heard));
    }
    if (cmd == "quit") {
        quit_ = true;
        return true;
    }
    return Fail("unknown command \"" + cmd + "\"");
}

int ScriptDriver::RunText(std::string_view text, const std::string& scriptName) {
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets an empty text, or the empty piece after a final newline, pass once as a blank
    // line, which Execute accepts. quit_ is not reset, so after a quit a further run on the same
    // driver returns 0 without executing anything.
    while (pos <= text.size() && !quit_) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        ++lineNo;
        // Set before Execute, so that a message from any depth carries the script name and a line
        // count starting at 1.
        where_ = scriptName + ":" + std::to_string(lineNo) + ": ";
        if (!Execute(line)) return 1;
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return 0;
}

int ScriptDriver::RunFile(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        err_ << "script not readable: " << path << std::endl;
        return 1;
    }
    return RunText(*text, path);
}

}  // namespace engine
