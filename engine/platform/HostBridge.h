#pragma once
// The bridge to the host activity that the game runs in: the game calls a
// method of the host with one integer, and the host answers later, when it
// is done, with a message (a text) to a named object of the game.  Messages
// are delivered on the main thread, between frames, by whoever takes them
// (the object's component, once per frame).  The desktop stand-in answers the
// permission request at once with the key (there are no permissions to ask
// for); tests install a recording host.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls method on a new host-side object of the activity class.
    virtual void Call(const std::string& method, int arg) = 0;

    // The installed host; the desktop stand-in until another is installed.
    static HostActivity& Device();
    // Replaces the host (nullptr puts the desktop stand-in back).
    static void Install(std::unique_ptr<HostActivity> host);
};

// Messages from the host to objects of the game, by object name.  Safe from
// any thread; the game takes them on the main thread.
class HostMessages {
public:
    struct Message {
        std::string object;
        std::string method;
        std::string text;
    };
    static void Send(const std::string& object, const std::string& method, const std::string& text);
    // The waiting messages for one object, oldest first; they are removed.
    static std::vector<Message> Take(const std::string& object);
    static void Clear();
};

// The desktop host: "checkAndRequestPermission" answers "Callback" with the
// key to the object "AndroidCall"; other methods are only logged.
class DesktopHost : public HostActivity {
public:
    void Call(const std::string& method, int arg) override;
};

}  // namespace engine
