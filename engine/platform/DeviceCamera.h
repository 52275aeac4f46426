#pragma once
// The device's cameras.  On the desktop the camera is the folder camera/ of
// the data folder: its pictures (PNG, JPEG) play in turn as the camera's
// frames; without pictures there is no camera.  Tests install their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
};

// A started camera: its picture changes while it plays.
class CameraTexture {
public:
    virtual ~CameraTexture() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    // The current picture (its size is 16 x 16 until the first frame came).
    virtual std::shared_ptr<Texture> texture() const = 0;
    int width() const { return texture() ? texture()->width : 0; }
    int height() const { return texture() ? texture()->height : 0; }
    // Once per frame from the screen that shows it.
    virtual void Update(float dt) { (void)dt; }
};

class Cameras {
public:
    virtual ~Cameras() = default;
    virtual std::vector<CameraDevice> devices() = 0;
    // A camera of the device with the requested size (a wish; the picture
    // has its own size); nothing when it cannot be opened.
    virtual std::unique_ptr<CameraTexture> Open(const CameraDevice& device, int width, int height) = 0;

    static Cameras& Device();
    static void Install(std::unique_ptr<Cameras> cameras);
};

// The desktop camera: <data folder>/camera/*.png|jpg, in name order, each
// shown for kFrameSeconds.
class FolderCamera : public Cameras {
public:
    static constexpr float kFrameSeconds = 0.5f;
    static std::string Folder();
    std::vector<CameraDevice> devices() override;
    std::unique_ptr<CameraTexture> Open(const CameraDevice& device, int width, int height) override;
};

}  // namespace engine
