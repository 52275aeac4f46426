/*
 * Plays the pictures of a folder as if they were camera frames, and holds the camera provider the
 * game uses. Cameras::Device() gives the installed provider or else a FolderCamera, whose Open()
 * lists the folder and hands the paths to a FolderCameraTexture. After Play(), Update() counts
 * down the frame time, loads the next file in a background job and puts the result into the shared
 * texture.
 */
#include "engine/platform/DeviceCamera.h"

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/platform/BackgroundJob.h"
#include "engine/platform/PictureFile.h"

namespace engine {
namespace {

std::unique_ptr<Cameras>& Slot() {
    static std::unique_ptr<Cameras> cameras;
    return cameras;
}

std::vector<std::string> FolderPictures() {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec given, a folder that is missing or cannot be opened yields an empty loop instead of
    // an exception.
    for (const auto& file : std::filesystem::directory_iterator(FolderCamera::Folder(), ec))
        if (file.is_regular_file(ec) && PictureFile::IsPictureName(file.path().filename().string()))
            out.push_back(file.path().string());
    // Directory order is unspecified, so the paths are sorted. The order is by character: "10.png"
    // comes before "2.png".
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<Texture> Blank() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 16;
    t->rgba.assign(16 * 16 * 4, 0);
    return t;
}

class FolderCameraTexture : public CameraTexture {
public:
    explicit FolderCameraTexture(std::vector<std::string> files) : files_(std::move(files)), shown_(Blank()) {}
    void Play() override {
        playing_ = true;
        left_ = 0;
    }
    void Stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }
    std::shared_ptr<Texture> texture() const override { return shown_; }
    void Update(float dt) override {
        if (!playing_ || files_.empty()) return;
        left_ -= dt;
        if (left_ > 0) return;
        // The next picture is read off the frame; the shown one stays until it is there.
        if (!loading_) {
            // The index wraps round: with three files it runs 0, 1, 2, 0. The path is copied into
            // the job, which therefore touches no member of this object.
            const std::string file = files_[next_++ % files_.size()];
            loading_.emplace([file] {
                Loaded l;
                l.picture = PictureFile::Load(file, &l.why);
                return l;
            });
        }
        if (!loading_->Done()) return;
        // Set for a failed load too, so an unreadable file costs one frame time and one log line
        // before the next is tried. The wait starts when the load is collected, so loading time
        // adds to it.
        left_ = FolderCamera::kFrameSeconds;
        Loaded loaded = loading_->Take();
        loading_.reset();
        if (loaded.picture) {
            // The shown texture is changed in place: whoever shows it sees the new frame.
            *shown_ = std::move(*loaded.picture);
            // The assignment above overwrote the revision as well. The running count in revision_
            // adds 1, then 2, then 3 to the loaded picture's starting value, so successive frames
            // differ.
            shown_->revision += 1 + revision_++;
        } else {
            Log::Error("camera: " + loaded.why);
        }
    }

private:
    struct Loaded {
        std::optional<Texture> picture;
        std::string why;
    };
    std::optional<BackgroundJob<Loaded>> loading_;
    std::vector<std::string> files_;
    std::shared_ptr<Texture> shown_;
    bool playing_ = false;
    float left_ = 0;
    size_t next_ = 0;
    unsigned revision_ = 0;
};

}  // namespace

Cameras& Cameras::Device() {
    static FolderCamera folder;
    return Slot() ? *Slot() : folder;
}

// Destroys the provider installed before, so references obtained from Device() must not be kept
// across this call. Installing nullptr brings the folder camera back.
void Cameras::Install(std::unique_ptr<Cameras> cameras) { Slot() = std::move(cameras); }

std::string FolderCamera::Folder() { return Files::DataDir() + "camera/"; }

std::vector<CameraDevice> FolderCamera::devices() {
    if (FolderPictures().empty()) return {};
    return {CameraDevice{"folder camera", false}};
}

std::unique_ptr<CameraTexture> FolderCamera::Open(const CameraDevice&, int, int) {
    // The list is fixed here: pictures added to the folder later appear only in a camera opened
    // after that.
    std::vector<std::string> files = FolderPictures();
    if (files.empty()) return nullptr;
    return std::make_unique<FolderCameraTexture>(std::move(files));
}

}  // namespace engine
