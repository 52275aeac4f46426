#include "core/state/NewGameDataMgr.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

std::string Hex(std::uint64_t h) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The checksum older builds wrote in the marker, untagged: FNV-1a over the
// text a byte at a time.
std::uint64_t ByteSum(std::string_view text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// The checksum of this build: eight bytes at a time (read as a little-endian
// word on any machine), each word folded by an odd multiply and a shift into
// one of four lanes in turn (so the four run side by side), the lanes then
// folded together and mixed.  Each fold is one-to-one in either input, so two
// texts of one length that differ in one word never share a sum.  Enough to
// tell one save's file from another's, at a small part of the cost of a sum
// taken a byte at a time.
std::uint64_t WordSum(std::string_view text) {
    constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ULL;
    auto fold = [](std::uint64_t h, std::uint64_t w) {
        h = (h ^ w) * kMul;
        return h ^ (h >> 32);
    };
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big) {
            std::uint64_t r = 0;
            for (int i = 0; i < 8; ++i) r = (r << 8) | ((w >> (8 * i)) & 0xff);
            w = r;
        }
        return w;
    };
    const std::uint64_t length = static_cast<std::uint64_t>(text.size()) * kMul;
    std::uint64_t lane[4] = {0x243f6a8885a308d3ULL ^ length, 0x13198a2e03707344ULL ^ length,
                             0xa4093822299f31d0ULL ^ length, 0x082efa98ec4e6c89ULL ^ length};
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 32; p += 32, left -= 32)
        for (int k = 0; k < 4; ++k) lane[k] = fold(lane[k], word(p + 8 * k));
    for (; left >= 8; p += 8, left -= 8) lane[0] = fold(lane[0], word(p));
    if (left > 0) {
        std::uint64_t w = 0;
        for (size_t i = 0; i < left; ++i) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        lane[0] = fold(lane[0], w);
    }
    std::uint64_t h = fold(fold(fold(lane[0], lane[1]), lane[2]), lane[3]);
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 32);
}

// The tag of this build's checksums in the marker; a sum without it is an
// older build's ByteSum.
constexpr std::string_view kWordSumTag = "w64:";

// True when sum, as a marker line holds it, is the checksum of text.
bool SumMatches(std::string_view sum, std::string_view text) {
    if (sum.starts_with(kWordSumTag)) return sum.substr(kWordSumTag.size()) == Hex(WordSum(text));
    return sum == Hex(ByteSum(text));
}

// One line of the marker per file: "name size w64:checksum".
std::string MarkerLine(const char* name, std::string_view text) {
    return std::string(name) + " " + std::to_string(text.size()) + " " + std::string(kWordSumTag) +
           Hex(WordSum(text)) + "\n";
}

// Where one file of a pending save is.  Unchanged: a file of the save's own
// commit that already held its text, so it was never staged (only the save
// itself knows this; at a later start such a file is simply in place).
enum class Where { Staged, InPlace, Unchanged, Lost };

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
    return std::to_string(text->size()) == size && SumMatches(sum, *text);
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

// Removes the marker; flushed is set when the removal must reach the disk
// before anything else happens.
void RemoveMarker(bool flushed = true) {
    std::remove(SaveFolder::PathOf(NewGameDataMgr::kCommitMarker).c_str());
    if (flushed) engine::Files::SyncFolder(engine::Files::DataDir());
}

enum class Settled { Nothing, Finished, RolledBack, Pending, Crashed };

// Renames the staged files of the save the marker describes.  Each file's
// fate is logged under label.  A save settling its own commit passes where
// each of its files is (it has just staged them), which also lets the commit
// hook (tests) stop it as a crash would; otherwise the marker is read and
// each file looked for.
Settled SettleMarker(const char* label, const std::vector<Entry>* known = nullptr) {
    g_readStaged.fill(false);
    const bool withHook = known != nullptr;
    std::vector<Entry> entries;
    std::string why;
    if (known) {
        entries = *known;
    } else if (!ReadMarker(entries, why)) {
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
        // Found in place: possibly renamed before a crash, so the old save
        // may already be gone.  An unchanged file is the same in both.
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
        if (e.where == Where::Unchanged) continue;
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
    // A save's own marker is not flushed away: should it come back after a
    // power cut, every file it names is in place, and the next start finishes
    // it without a rename; any later change of the folder is flushed with it.
    RemoveMarker(!withHook);
    return Settled::Finished;
}

// The end of a failed save's line: the previous save is kept only when
// there is one.
std::string Kept() {
    return engine::Files::Exists(SaveFolder::PathOf(kSaveFiles[0].name)) ? "; the previous save is kept"
                                                                          : "; there is no earlier save";
}

// The commit of a save that changed one file (staged and flushed): its
// rename, then the folder flushed so the new name stays.  A crash before the
// rename leaves a temporary file that no marker covers, which the next start
// discards: the old save whole.  The commit hook (tests) stops it there.
bool CommitOne(size_t index) {
    const char* name = NameAt(index);
    if (g_commitHook && !g_commitHook(index)) return false;
    std::string reason;
    if (!engine::Files::CommitTemp(SaveFolder::PathOf(name), &reason)) {
        std::remove(TempOf(name).c_str());
        engine::Log::Error(std::string("save failed: ") + name + " could not be renamed into place (" + reason + ")" +
                           Kept());
        return false;
    }
    engine::Log::Info(std::string("save: ") + name + " renamed into place");
    engine::Files::SyncFolder(engine::Files::DataDir());
    return true;
}

// Before a save stages anything, and at start-up: deals with a marker left
// by an earlier save, or with temporary files that no marker covers.
Settled SettlePending(const char* label) {
    // One look at the folder finds the marker and any temporary file of a
    // commit (each save comes here first, so it is kept to one listing).
    const std::string dir = engine::Files::DataDir();
    bool marker = false;
    bool markerTemp = false;
    std::vector<std::string> temps;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == NewGameDataMgr::kCommitMarker) marker = true;
        if (name == TempName(NewGameDataMgr::kCommitMarker)) markerTemp = true;
        for (size_t i = 0; i < kCommitFileCount; ++i)
            if (name == TempName(NameAt(i))) temps.push_back(name);
    }
    if (ec) {
        // A folder that cannot be listed: each name is looked at instead.
        marker = SaveFolder::Present(NewGameDataMgr::kCommitMarker);
        markerTemp = true;
        temps.clear();
        for (size_t i = 0; i < kCommitFileCount; ++i)
            if (engine::Files::Exists(TempOf(NameAt(i)))) temps.push_back(TempName(NameAt(i)));
    }
    if (marker) return SettleMarker(label);
    g_readStaged.fill(false);
    // A marker that was never renamed into place means nothing either.
    if (markerTemp) std::remove(TempOf(NewGameDataMgr::kCommitMarker).c_str());
    int dropped = 0;
    for (const std::string& name : temps) {
        std::remove((dir + name).c_str());
        ++dropped;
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

}  // namespace

void NewGameDataMgr::SetCommitHook(CommitHook hook) { g_commitHook = std::move(hook); }

NewGameDataMgr::Texts NewGameDataMgr::SaveTexts() {
    Texts texts;
    for (size_t i = 0; i < kSaveFiles.size(); ++i) kSaveFiles[i].encode(*FileMgr::GameData, texts[i]);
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
    // The files of this commit (index in the commit's table, text), in table
    // order.  The profile's texts are written into buffers kept from one save
    // to the next, which then need no room made as they grow.
    static Texts buffers;
    std::vector<std::pair<size_t, std::string_view>> files;
    if (profile) {
        for (size_t i = 0; i < kSaveFiles.size(); ++i) {
            kSaveFiles[i].encode(*FileMgr::GameData, buffers[i]);
            files.emplace_back(i, buffers[i]);
        }
    }
    for (size_t i = kSaveFiles.size(); i < kCommitFileCount; ++i)
        for (const ListText& list : lists)
            if (std::string_view(list.name) == NameAt(i)) files.emplace_back(i, list.text);
    // 1. Only the files whose text differs from the one in place are staged;
    //    the others already hold what this save would write.  The marker
    //    names every file of the commit all the same, so a later start finds
    //    the unchanged ones in place by their checksum.
    const std::string& dir = engine::Files::DataDir();
    std::vector<Entry> entries;
    std::vector<engine::Files::TempText> staged;
    for (const auto& [index, text] : files) {
        std::string path = dir + NameAt(index);
        const bool same = engine::Files::Holds(path, text);
        entries.push_back({index, same ? Where::Unchanged : Where::Staged});
        if (!same) staged.push_back({std::move(path), text});
    }
    // Every file already holds its text: the save is on disk as it is.
    if (staged.empty()) return true;
    // Written, then flushed in one pass; any failure leaves the old save
    // untouched.
    if (!engine::Files::WriteTemps(staged)) {
        RemoveTemps();
        engine::Log::Error(std::string("save failed while writing its files") + Kept());
        return false;
    }
    // One changed file needs no marker: its rename alone replaces the old
    // save by the new one, whole.
    if (staged.size() == 1) {
        const auto one =
            std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.where == Where::Staged; });
        return CommitOne(one->index);
    }
    // 2. The marker says that all temporary files are complete (they are on
    //    disk before it is written), and which text each file of the commit
    //    holds.
    std::string marker;
    for (const auto& [index, text] : files) marker += MarkerLine(NameAt(index), text);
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
    switch (SettleMarker("save", &entries)) {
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
