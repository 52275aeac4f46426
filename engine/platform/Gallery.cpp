/*
 * Stores pictures under the data folder's gallery/ directory and hands the stored list to a
 * chooser callback. Callers reach a gallery through Device(), which prefers the installed one and
 * otherwise uses a built-in folder gallery. The installed gallery and the chooser live in
 * function-local statics, so both are shared by the whole process and exist from their first use.
 */
#include "engine/platform/Gallery.h"

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/platform/PictureFile.h"

namespace engine {
namespace {

std::unique_ptr<Gallery>& Slot() {
    static std::unique_ptr<Gallery> gallery;
    return gallery;
}

FolderGallery::Chooser& ChooserSlot() {
    static FolderGallery::Chooser chooser;
    return chooser;
}

}  // namespace

const char* PermissionName(GalleryPermission permission) {
    switch (permission) {
        case GalleryPermission::Denied: return "Denied";
        case GalleryPermission::Granted: return "Granted";
        case GalleryPermission::ShouldAsk: return "ShouldAsk";
    }
    return "Denied";
}

Gallery& Gallery::Device() {
    static FolderGallery folder;
    // The slot is looked up on each call, so a reference taken before Install() replaces a gallery
    // must not be kept.
    return Slot() ? *Slot() : folder;
}

void Gallery::Install(std::unique_ptr<Gallery> gallery) { Slot() = std::move(gallery); }

bool Gallery::IsPlainName(const std::string& name) {
    // The ".." test matches anywhere, so "a..b" is refused as well as "..".
    if (name.empty() || name.size() > 128 || name == "." || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is
        // signed, and would be refused as control characters.
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

void FolderGallery::SetChooser(Chooser chooser) { ChooserSlot() = std::move(chooser); }

std::string FolderGallery::Folder() { return Files::DataDir() + "gallery/"; }

std::vector<std::string> FolderGallery::Pictures() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& album : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!album.is_directory(ec)) continue;
        for (const auto& file : std::filesystem::directory_iterator(album.path(), ec))
            if (file.is_regular_file(ec) && PictureFile::IsPictureName(file.path().filename().string()))
                out.push_back(file.path().string());
    }
    // Directory iteration has no fixed order, so sorting the full paths keeps the list stable
    // between calls.
    std::sort(out.begin(), out.end());
    return out;
}

GalleryPermission FolderGallery::SaveImageToGallery(const Texture& texture, const std::string& album,
                                                    const std::string& fileName, std::string& error) {
    // The result is Granted even when saving fails, so error is what tells the caller, and text
    // from an earlier call must not remain in it.
    error.clear();
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        error = "not a plain album or file name: " + album + "/" + fileName;
        return GalleryPermission::Granted;
    }
    const std::string folder = Folder() + album;
    if (!Files::MakeFolder(folder, &error)) return GalleryPermission::Granted;
    PictureFile::SavePng(texture, folder + "/" + fileName, &error);
    return GalleryPermission::Granted;
}

GalleryPermission FolderGallery::GetImageFromGallery(std::function<void(const std::string& path)> picked,
                                                     const std::string&, const std::string&) {
    // The callback is moved into the chooser, which then has to report the choice; an empty
    // callback is tolerated only on the branch without a chooser.
    if (ChooserSlot())
        ChooserSlot()(Pictures(), std::move(picked));
    else if (picked)
        picked("");
    return GalleryPermission::Granted;
}

}  // namespace engine
