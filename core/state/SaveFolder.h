#pragma once
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDirect.h"

// The save files' folder: paths, reading, decoding with a reason on failure,
// and keeping broken files aside.
class SaveFolder {
public:
    SaveFolder() = delete;

    // Largest save file read (a profile file is a few KB).
    static constexpr size_t kSaveLimit = size_t{8} << 20;
    // Largest hall-of-fame or challenge list read (about 1 KB a hero).
    static constexpr size_t kListLimit = size_t{64} << 20;

    // Data folder + name.
    static std::string PathOf(const std::string& name);
    // True when something (a file, a folder, a link, even a broken one) has the name.
    static bool Present(const std::string& name);
    // The file's text.  Nothing when it does not exist (reason empty) or
    // cannot be used: not a regular file, over the limit, unreadable (reason says why).
    static std::optional<std::string> ReadFile(const std::string& name, size_t limit, std::string& reason);
    // The same in room of its own, not zeroed first (for the long lists).
    static std::optional<engine::Files::Bytes> ReadBytes(const std::string& name, size_t limit, std::string& reason);

    // Moves a broken file out of the way into a dated folder of the data
    // folder ("broken-YYYYMMDD-HHMMSS") and logs the name and the reason.
    // Returns the new path (empty when the move failed; that is logged too).
    static std::string MoveAside(const std::string& name, const std::string& reason);
    // Moves a file into a dated folder "<folderPrefix>-YYYYMMDD-HHMMSS" of the
    // data folder without logging; the new path, or empty with why set.
    static std::string KeepAside(const std::string& name, const std::string& folderPrefix, std::string& why);

    // The first file of the data folder that exists but may not be read
    // (permissions), as the one line that stops the start-up; empty when all
    // can be read. Such a file is not broken: it is left as it is.
    static std::string UnreadableFile();

    // The text without any white space (ASCII and Unicode), also inside strings.
    static std::string StripWhitespace(std::string_view text);
    static void StripWhitespaceInPlace(std::string& text);
    // The same in place, in the one pass that also checks that the text is
    // UTF-8: false (the text then of no use) when it is not.
    static bool StripWhitespaceOfUtf8(std::string& text);
    static bool StripWhitespaceOfUtf8(engine::Files::Bytes& text);
    // Compact JSON text with every white-space character inside its strings
    // written as an escape (" " as \u0020, U+3000 as \u3000), so that
    // StripWhitespace leaves the text as it is.
    static std::string EscapeWhitespace(std::string_view compactJson);

    // Compact JSON text of a value, keys in declaration order.
    template <class T>
    static std::string Encode(const T& value);
    // The same text, written into out in place of what it held (its
    // capacity is kept, so a buffer used again grows no more).
    template <class T>
    static void EncodeInto(const T& value, std::string& out);
    // Parses text into out; on failure out is untouched and error says why.
    template <class T>
    static bool Decode(std::string_view text, T& out, std::string& error);
    // The same for a long list (the hall of fame), read straight into its
    // records (json::ReadDirect): the same values and errors, in about half
    // the time.
    template <class T>
    static bool DecodeList(std::string_view text, std::vector<T>& out, std::string& error);

private:
    // read() gives json::Read's result; false with error set when it failed.
    template <class Read>
    static bool Decoded(Read read, std::string& error);
};

template <class T>
std::string SaveFolder::Encode(const T& value) {
    return json::Write(value);
}

template <class T>
void SaveFolder::EncodeInto(const T& value, std::string& out) {
    // A new buffer starts with the room json::Write gives it.
    out.reserve(256);
    json::WriteOver(out, value);
}

template <class Read>
bool SaveFolder::Decoded(Read read, std::string& error) {
    try {
        if (std::optional<json::Error> e = read()) {
            error = e->ToString();
            return false;
        }
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading it";
        return false;
    }
    return true;
}

template <class T>
bool SaveFolder::Decode(std::string_view text, T& out, std::string& error) {
    return Decoded([&] { return json::Read(text, out); }, error);
}

template <class T>
bool SaveFolder::DecodeList(std::string_view text, std::vector<T>& out, std::string& error) {
    return Decoded([&] { return json::ReadDirect(text, out); }, error);
}
