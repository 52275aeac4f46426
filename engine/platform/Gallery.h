#pragma once
// The device's photo gallery: saving a picture into an album and letting the
// player pick one.  On the desktop the gallery is the folder gallery/ of the
// data folder, one folder per album; tests install a recording gallery.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {

// The gallery's answer to its permission question.
enum class GalleryPermission { Denied, Granted, ShouldAsk };
const char* PermissionName(GalleryPermission permission);

class Gallery {
public:
    virtual ~Gallery() = default;

    // Saves texture as a PNG named fileName in album.  error is empty on
    // success, else why nothing was saved (also when permission was denied).
    virtual GalleryPermission SaveImageToGallery(const Texture& texture, const std::string& album,
                                                 const std::string& fileName, std::string& error) = 0;
    // Lets the player pick one picture; picked is called later with its path,
    // or with "" when the player cancelled.
    virtual GalleryPermission GetImageFromGallery(std::function<void(const std::string& path)> picked,
                                                  const std::string& title, const std::string& mime) = 0;

    // The installed gallery; the folder gallery until another is installed.
    static Gallery& Device();
    static void Install(std::unique_ptr<Gallery> gallery);

    // A plain file name: not empty, at most 128 bytes, no path separator, no
    // "..", no control character.
    static bool IsPlainName(const std::string& name);
};

// The desktop gallery: <data folder>/gallery/<album>/<file>.  Picking shows
// the game's own list of the gallery's pictures (the chooser the game sets);
// without a chooser, picking is cancelled at once.
class FolderGallery : public Gallery {
public:
    using Chooser = std::function<void(const std::vector<std::string>& paths,
                                       std::function<void(const std::string& path)> picked)>;
    static void SetChooser(Chooser chooser);

    static std::string Folder();
    // The PNG and JPEG files of every album, by album and name.
    static std::vector<std::string> Pictures();

    GalleryPermission SaveImageToGallery(const Texture& texture, const std::string& album,
                                         const std::string& fileName, std::string& error) override;
    GalleryPermission GetImageFromGallery(std::function<void(const std::string& path)> picked,
                                          const std::string& title, const std::string& mime) override;
};

}  // namespace engine
