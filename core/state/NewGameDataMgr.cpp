#include "core/state/NewGameDataMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "core/state/SaveVersion.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

NewGameDataMgr::CommitHook g_commitHook;
// Files of a pending save that could not be renamed into place: read from
// their temporary file until the save is finished.
std::array<bool, kCommitFileCount> g_readStaged{};

// The name of file index of a commit: a save file, then a list file.
const char* NameAt(size_t index) {
    return index < kSaveFiles.size() ? kSaveFiles[index].name : kListFiles[index - kSaveFiles.size()];
}
bool IsList(size_t index) { return index >= kSaveFiles.size(); }

std::string TempName(const char* name) { return engine::Files::TempPathFor(name); }
std::string TempOf(const char* name) { return SaveFolder::PathOf(TempName(name)); }

void RemoveTemps() {
    for (size_t i = 0; i < kCommitFileCount; ++i) std::remove(TempOf(NameAt(i)).c_str());
}

// FNV-1a, enough to tell one save's file from another's.
std::string Checksum(std::string_view text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// One line of the marker per file: "name size checksum".
std::string MarkerLine(const char* name, std::string_view text) {
    return std::string(name) + " " + std::to_string(text.size()) + " " + Checksum(text) + "\n";
}

// Where one file of a pending save is.
enum class Where { Staged, InPlace, Lost };

struct Entry {
    size_t index = 0;
    Where where = Where::Lost;
};

// True when the file at path holds the text the marker line describes
// (an older marker names the file only: then being there is enough).
bool Matches(const std::string& path, size_t limit, const std::string& size, const std::string& sum) {
    std::string reason;
    const std::optional<std::string> text = engine::Files::ReadText(path, limit, &reason);
    if (!text) return false;
    if (size.empty()) return true;
    return std::to_string(text->size()) == size && Checksum(*text) == sum;
}

// Reads the marker and finds each of its files.  False (with the reason) when
// the marker does not describe a whole save.
bool ReadMarker(std::vector<Entry>& entries, std::string& why) {
    std::string reason;
    const std::optional<std::string> text =
        SaveFolder::ReadFile(NewGameDataMgr::kCommitMarker, 64 * 1024, reason);
    if (!text) {
        why = "the marker " + reason;
        return false;
    }
    std::array<bool, kCommitFileCount> seen{};
    size_t pos = 0;
    while (pos < text->size()) {
        size_t nl = text->find('\n', pos);
        if (nl == std::string::npos) nl = text->size();
        const std::string line = text->substr(pos, nl - pos);
        pos = nl + 1;
        if (line.empty()) continue;
        const size_t a = line.find(' ');
        const size_t b = a == std::string::npos ? std::string::npos : line.find(' ', a + 1);
        const std::string name = line.substr(0, a);
        const std::string size = a == std::string::npos ? std::string() : line.substr(a + 1, b - a - 1);
        const std::string sum = b == std::string::npos ? std::string() : line.substr(b + 1);
        size_t index = kCommitFileCount;
        for (size_t i = 0; i < kCommitFileCount; ++i)
            if (name == NameAt(i)) index = i;
        if (index == kCommitFileCount || seen[index]) {
            why = "the marker has a line that names no save file: " + line;
            return false;
        }
        seen[index] = true;
        Entry e;
        e.index = index;
        const char* file = NameAt(index);
        const size_t limit = IsList(index) ? SaveFolder::kListLimit : SaveFolder::kSaveLimit;
        if (Matches(TempOf(file), limit, size, sum))
            e.where = Where::Staged;
        else if (Matches(SaveFolder::PathOf(file), limit, size, sum))
            e.where = Where::InPlace;
        entries.push_back(e);
    }
    // The profile's files come all together or not at all; the list files
    // may come with them or alone.
    const bool anyProfile = std::any_of(seen.begin(), seen.begin() + kSaveFiles.size(), [](bool b) { return b; });
    if (!anyProfile && entries.empty()) {
        why = "the marker names no file";
        return false;
    }
    for (size_t i = 0; anyProfile && i < kSaveFiles.size(); ++i) {
        if (!seen[i]) {
            why = std::string("the marker does not name ") + kSaveFiles[i].name;
            return false;
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.index < y.index; });
    return true;
}

// The staged files of a save that cannot be used, kept for a person to look at.
void KeepStagedAside() {
    for (size_t i = 0; i < kCommitFileCount; ++i) {
        if (SaveFolder::Present(TempName(NameAt(i))))
            SaveFolder::MoveAside(TempName(NameAt(i)), "part of an unusable save");
    }
}

void RemoveMarker() {
    std::remove(SaveFolder::PathOf(NewGameDataMgr::kCommitMarker).c_str());
    engine::Files::SyncFolder(engine::Files::DataDir());
}

enum class Settled { Nothing, Finished, RolledBack, Pending, Crashed };

// Renames the staged files of the save the marker describes.  Each file's
// fate is logged under label.  The commit hook (tests) stops it as a crash
// would when withHook is set.
Settled SettleMarker(const char* label, bool withHook) {
    g_readStaged.fill(false);
    std::vector<Entry> entries;
    std::string why;
    if (!ReadMarker(entries, why)) {
        // Not a whole save: nothing of it is renamed.  Its files are kept
        // aside for a person to look at, never removed.
        engine::Log::Error(std::string(label) + " is not used: " + why);
        KeepStagedAside();
        SaveFolder::MoveAside(NewGameDataMgr::kCommitMarker, why);
        if (SaveFolder::Present(NewGameDataMgr::kCommitMarker)) RemoveMarker();
        return Settled::RolledBack;
    }
    bool anyInPlace = false;
    bool anyLost = false;
    for (const Entry& e : entries) {
        if (e.where == Where::Lost) {
            engine::Log::Error(std::string(label) + ": " + NameAt(e.index) + " is neither staged nor in place");
        }
        anyLost = anyLost || e.where == Where::Lost;
        anyInPlace = anyInPlace || e.where == Where::InPlace;
    }
    if (anyLost) {
        // Renaming the rest would mix two saves: the set is left as it is on
        // disk, its staged files kept aside.
        engine::Log::Error(std::string(label) + " is not used: its files are not all there");
        KeepStagedAside();
        RemoveMarker();
        return Settled::RolledBack;
    }
    size_t renamed = 0;
    for (const Entry& e : entries) {
        const char* name = NameAt(e.index);
        if (e.where == Where::InPlace) {
            engine::Log::Info(std::string(label) + ": " + name + " already in place");
            continue;
        }
        if (withHook && g_commitHook && !g_commitHook(e.index)) return Settled::Crashed;
        std::string reason;
        if (!engine::Files::CommitTemp(SaveFolder::PathOf(name), &reason)) {
            if (!anyInPlace && renamed == 0) {
                // Nothing of the new save is in place: dropping it leaves the
                // previous save whole.
                engine::Log::Error(std::string(label) + ": " + name + " could not be renamed into place (" + reason +
                                   "); the save is rolled back and the previous one kept");
                RemoveMarker();
                RemoveTemps();
                return Settled::RolledBack;
            }
            engine::Log::Error(std::string(label) + ": " + name + " could not be renamed into place (" + reason +
                               "); the save stays pending with its files");
            for (const Entry& rest : entries)
                if (rest.index >= e.index && rest.where == Where::Staged) g_readStaged[rest.index] = true;
            return Settled::Pending;
        }
        ++renamed;
        engine::Log::Info(std::string(label) + ": " + name + " renamed into place");
    }
    // The renames reach the disk before the marker goes.
    engine::Files::SyncFolder(engine::Files::DataDir());
    RemoveMarker();
    return Settled::Finished;
}

// Before a save stages anything, and at start-up: deals with a marker left
// by an earlier save, or with temporary files that no marker covers.
Settled SettlePending(const char* label) {
    if (SaveFolder::Present(NewGameDataMgr::kCommitMarker)) return SettleMarker(label, false);
    g_readStaged.fill(false);
    // A marker that was never renamed into place means nothing either.
    std::remove(TempOf(NewGameDataMgr::kCommitMarker).c_str());
    int dropped = 0;
    for (size_t i = 0; i < kCommitFileCount; ++i) {
        if (engine::Files::Exists(TempOf(NameAt(i)))) {
            std::remove(TempOf(NameAt(i)).c_str());
            ++dropped;
        }
    }
    if (dropped > 0) {
        engine::Log::Info("discarded an unfinished save (" + std::to_string(dropped) +
                          " files); the previous save is kept");
    }
    return Settled::Nothing;
}

// Reads save file index of the table into g.  A missing file leaves g as it
// is; a broken one is kept aside (logged) and also leaves g as it is.
bool ReadPart(size_t index, GameData& g, bool* broken = nullptr) {
    const SaveFile& file = kSaveFiles[index];
    const std::string name = g_readStaged[index] ? TempName(file.name) : std::string(file.name);
    std::string reason;
    const std::optional<std::string> text = SaveFolder::ReadFile(name, SaveFolder::kSaveLimit, reason);
    if (broken) *broken = true;
    if (!text) {
        if (!reason.empty()) SaveFolder::MoveAside(name, reason);
        if (reason.empty() && broken) *broken = false;
        return false;
    }
    if (!engine::utf8::IsValid(*text)) {
        SaveFolder::MoveAside(name, "not UTF-8 text");
        return false;
    }
    std::string error;
    if (!file.decode(*text, g, error)) {
        SaveFolder::MoveAside(name, error);
        return false;
    }
    if (broken) *broken = false;
    return true;
}

// The files of a run in progress, which only mean something together.
constexpr std::array<std::string_view, 4> kRunFiles = {"round.txt", "role.txt", "pack.txt", "scene.txt"};

bool IsRunFile(size_t index) {
    return std::find(kRunFiles.begin(), kRunFiles.end(), kSaveFiles[index].name) != kRunFiles.end();
}

// A run whose files are not all there and readable cannot be continued: the
// rest of its files are kept aside, the run is dropped, and the title says
// so once.  The account, talents, unlocks and hall of fame stay.
void DropBrokenRun(GameData& g, bool heroBroken, const std::vector<std::string>& missing) {
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
    if (!g.HeroData) {
        // No hero: nothing to continue.  A hero file that was there but
        // broken (kept aside) still means a run was lost: the title says so.
        if (heroBroken) {
            engine::Log::Error("the run in progress cannot be continued: role.txt unreadable");
            FileMgr::RunBroken = true;
        }
        return;
    }
    if (missing.empty()) return;
    engine::Log::Error("the run in progress cannot be continued: " + list + " missing or unreadable; it is dropped");
    for (std::string_view name : kRunFiles) {
        const std::string file(name);
        if (!SaveFolder::Present(file)) continue;
        std::string why;
        const std::string kept = SaveFolder::KeepAside(file, "broken", why);
        if (kept.empty())
            engine::Log::Error("save file " + file + " of the dropped run could not be moved aside: " + why);
        else
            engine::Log::Error("save file " + file + " of the dropped run kept aside as " + kept);
    }
    g.CurGameRoundData.reset();
    g.HeroData.reset();
    g.BackpackData.reset();
    g.SceneData.reset();
    FileMgr::RunBroken = true;
}

// The end of a failed save's line: the previous save is kept only when
// there is one.
std::string Kept() {
    return engine::Files::Exists(SaveFolder::PathOf(kSaveFiles[0].name)) ? "; the previous save is kept"
                                                                          : "; there is no earlier save";
}

}  // namespace

void NewGameDataMgr::SetCommitHook(CommitHook hook) { g_commitHook = std::move(hook); }

NewGameDataMgr::Texts NewGameDataMgr::SaveTexts() {
    Texts texts;
    for (size_t i = 0; i < kSaveFiles.size(); ++i) texts[i] = kSaveFiles[i].encode(*FileMgr::GameData);
    return texts;
}

bool NewGameDataMgr::SaveDatas() { return SaveDatas({}); }

bool NewGameDataMgr::SaveDatas(const std::vector<ListText>& lists) {
    if (!FileMgr::GameData) {
        engine::Log::Error("save skipped: no game state");
        return false;
    }
    return Commit(true, lists);
}

bool NewGameDataMgr::SaveLists(const std::vector<ListText>& lists) {
    if (lists.empty()) return true;
    return Commit(false, lists);
}

std::string NewGameDataMgr::ReadName(const char* name) {
    for (size_t i = kSaveFiles.size(); i < kCommitFileCount; ++i)
        if (std::string_view(name) == NameAt(i) && g_readStaged[i]) return TempName(name);
    return name;
}

bool NewGameDataMgr::Commit(bool profile, const std::vector<ListText>& lists) {
    // 0. An earlier save whose renames were refused is finished (or rolled
    //    back) first; its files are never staged over.
    if (SettlePending("finished an earlier save") == Settled::Pending) {
        engine::Log::Error("save not written: an earlier save is still pending; it is finished at the next start");
        return false;
    }
    // The files of this commit (name, text), in table order.
    std::vector<std::pair<const char*, std::string>> files;
    if (profile) {
        Texts texts = SaveTexts();
        for (size_t i = 0; i < kSaveFiles.size(); ++i) files.emplace_back(kSaveFiles[i].name, std::move(texts[i]));
    }
    for (size_t i = kSaveFiles.size(); i < kCommitFileCount; ++i)
        for (const ListText& list : lists)
            if (std::string_view(list.name) == NameAt(i)) files.emplace_back(NameAt(i), list.text);
    // 1. Stage every file; any failure leaves the old save untouched.
    std::vector<std::pair<std::string, std::string>> staged;
    for (const auto& [name, text] : files) staged.emplace_back(SaveFolder::PathOf(name), text);
    if (!engine::Files::WriteTemps(staged)) {
        RemoveTemps();
        engine::Log::Error(std::string("save failed while writing its files") + Kept());
        return false;
    }
    // 2. The marker says that all temporary files are complete, and which
    //    text each holds.
    std::string marker;
    for (const auto& [name, text] : files) marker += MarkerLine(name, text);
    const std::string markerPath = SaveFolder::PathOf(kCommitMarker);
    if (!engine::Files::WriteTemp(markerPath, marker) || !engine::Files::CommitTemp(markerPath)) {
        std::remove(engine::Files::TempPathFor(markerPath).c_str());
        RemoveTemps();
        engine::Log::Error(std::string("save failed at its commit marker") + Kept());
        return false;
    }
    // The marker's name reaches the disk before any file is renamed.
    engine::Files::SyncFolder(engine::Files::DataDir());
    // 3. Rename into place, then drop the marker.
    switch (SettleMarker("save", true)) {
        case Settled::Finished:
            return true;
        case Settled::RolledBack:
            engine::Log::Error("save failed at its first rename; the previous save is kept");
            return false;
        case Settled::Pending:
            engine::Log::Error("save stopped part-way; it is finished before the next save or at the next start");
            return false;
        case Settled::Nothing:
        case Settled::Crashed:
            break;
    }
    return false;
}

void NewGameDataMgr::RecoverInterruptedSave() {
    switch (SettlePending("finished an interrupted save")) {
        case Settled::Pending:
            engine::Log::Error("an interrupted save could not be finished; it is read from its staged files");
            break;
        default:
            break;
    }
}

void NewGameDataMgr::LoadData() {
    FileMgr::RunBroken = false;
    GameData g;
    g.PlayerData.emplace();

    // version.txt decides whether the other files mean anything: version 0
    // (missing number or broken file) makes a new profile over them, so they
    // are kept aside first.
    if (!ReadPart(0, g)) g.version = SaveVersion::kNone;
    if (g.version == SaveVersion::kNone) {
        // The files are intact as far as anyone knows: kept together, in
        // one folder, with one line saying where.
        std::string folder, why;
        int kept = 0;
        for (const SaveFile& file : kSaveFiles) {
            if (!engine::Files::Exists(SaveFolder::PathOf(file.name))) continue;
            const std::string target = SaveFolder::KeepAside(file.name, "reset", why);
            if (target.empty()) {
                engine::Log::Error(std::string("the profile was reset (save version 0), but ") + file.name +
                                   " could not be kept aside: " + why);
                continue;
            }
            folder = std::filesystem::path(target).parent_path().string();
            ++kept;
        }
        if (kept > 0)
            engine::Log::Error("the profile was reset (save version 0); the earlier files are kept in " + folder);
        FileMgr::GameData = std::move(g);
        FileMgr::CompareOldSave();
        return;
    }

    // A file that is missing or kept aside leaves its part as it is.
    bool heroBroken = false;
    std::vector<std::string> missing;
    for (size_t i = 1; i < kSaveFiles.size(); ++i) {
        bool broken = false;
        const bool read = ReadPart(i, g, &broken);
        if (std::string_view(kSaveFiles[i].name) == "role.txt") heroBroken = broken;
        if (IsRunFile(i) && !read) missing.push_back(kSaveFiles[i].name);
    }
    // A run in progress needs all four of its parts ("null" is no part).
    if (g.HeroData) {
        if (!g.CurGameRoundData && std::find(missing.begin(), missing.end(), "round.txt") == missing.end())
            missing.push_back("round.txt");
        if (!g.BackpackData && std::find(missing.begin(), missing.end(), "pack.txt") == missing.end())
            missing.push_back("pack.txt");
        if (!g.SceneData && std::find(missing.begin(), missing.end(), "scene.txt") == missing.end())
            missing.push_back("scene.txt");
    }
    std::erase(missing, std::string("role.txt"));
    if (heroBroken) missing.push_back("role.txt");
    DropBrokenRun(g, heroBroken, missing);

    FileMgr::GameData = std::move(g);
    FileMgr::CompareOldSave();
}
