#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Runs a headless test script, one command a line (docs/driver.md):
//   frames N | seconds S | click PATH | press PATH | release PATH |
//   longpress PATH [FRAMES] | drag PATH TO_PATH | key back | tree [PATH] |
//   text PATH | expect PATH TEXT | absent PATH | screenshot FILE | resize W H | audio |
//   expect-audio TEXT | quit
// Blank lines and lines starting with '#' are skipped.  A path or text with
// blanks may be written in double quotes; unquoted, the longest prefix that
// names an object is the path.  The first failing command ends the run.
class ScriptDriver {
public:
    struct Hooks {
        std::function<bool()> step;  // one frame; false when the app must stop
        std::function<bool(const std::string& file, int width, int height, std::string& error)> screenshot;
    };
    ScriptDriver(Hooks hooks, std::ostream& out, std::ostream& err);

    // 0 when every command succeeded (or quit was reached), 1 otherwise.
    int RunFile(const std::string& path);
    int RunText(std::string_view text, const std::string& scriptName = "script");
    // One command; false (with a message on err) when it fails.
    bool Execute(std::string_view line);
    bool quitRequested() const { return quit_; }

    int longPressFrames = 40;  // held frames for longpress without a count
    int dragSteps = 10;        // pointer moves (one frame each) for drag

    // The object tree below obj (all roots when nullptr), one line an
    // object: indentation, name, "(inactive)", [component kinds], "text".
    static std::string Tree(const GameObject* obj);
    // The text an object shows: its Text, else its InputField's text, else
    // the first active Text below it.  False when there is none.
    static bool TextOf(const GameObject* obj, std::string& out);
    // Where the driver aims at an object: the centre of its screen
    // rectangle, or its position through the main camera.
    static bool AimAt(const GameObject* obj, Vector2& out);

private:
    bool Fail(const std::string& message);
    GameObject* Need(const std::string& path, const char* command, bool mustBeActive);
    bool Steps(int frames);
    bool SplitTwo(std::string_view rest, bool secondIsPath, std::string& a, std::string& b);

    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    std::string where_;
    bool quit_ = false;
};

}  // namespace engine
