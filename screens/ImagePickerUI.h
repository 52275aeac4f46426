#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

// The desktop's picture picker (template "image picker"): the pictures of the
// gallery folder as a list, one button per file, named after the file.  A
// press hands the file's path on; the close button hands on "" (cancelled).
class ImagePickerUI : public engine::Component {
public:
    void Awake() override;
    void Init(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked);

private:
    void Finish(const std::string& path);
    std::function<void(const std::string&)> picked_;
};
