#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/GameVersion.h"
#include "engine/Files.h"
#include "tools/DataCheck.h"

int main(int argc, char** argv) {
    bool checkData = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", core::GameVersionText());
            return 0;
        }
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) engine::Files::SetAssetsDir(argv[++i]);
        else if (std::strcmp(argv[i], "--check-data") == 0) checkData = true;
    }
    if (checkData) return DataCheck::Main(std::cout);
    std::printf("%s\n", core::GameVersionText());
    return 0;
}
