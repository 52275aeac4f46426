#include <cstdio>
#include <cstring>

#include "core/GameVersion.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", core::GameVersionText());
            return 0;
        }
    }
    std::printf("%s\n", core::GameVersionText());
    return 0;
}
