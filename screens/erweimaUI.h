#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/state/Battle.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class RawImage;
struct Texture;
}  // namespace engine

// The sharing screen (template "erweima"): a stored hero's QR code and hero
// card; "center/create" saves the code as a picture into the gallery's album.
class erweimaUI : public engine::Component {
public:
    static constexpr int kSize = 512;
    static constexpr const char* kAlbum = "Quorbant";

    // The picture's file name for a moment in ticks: "I" + ticks + ".png".
    static std::string FileName(std::int64_t ticks);

    engine::Handle<engine::RawImage> _image;

    void Awake() override;
    // Draws the code; a hero whose payload does not fit in a code closes the
    // screen with a toast.
    void Init(const Battle& battle);
    void UpdateUi(const Battle& battle);
    void Save();
    engine::Routine TakeScreenshotAndSave();
    void Onclose();

private:
    bool saving_ = false;
};
