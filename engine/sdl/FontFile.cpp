/*
 * Finds the font file once per process and remembers either its path or the reason for failing.
 * The search order is the environment variable, the fixed package path and then, when built in,
 * fontconfig. Callers test path for emptiness and show error when it is empty.
 */
#include "engine/sdl/FontFile.h"

#include <cstdlib>
#include <filesystem>

#ifdef QUORBANT_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine::sdl {
namespace {

constexpr const char* kKnownPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFamily = "WenQuanYi Micro Hei";

bool IsFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

#ifdef QUORBANT_HAVE_FONTCONFIG
// Asks fontconfig for the family; answers only a real match, not its
// fallback for some other family.
bool FromFontconfig(FontFile& out) {
    if (!FcInit()) return false;
    bool found = false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    if (!pat) return false;
    // Fontconfig expects both substitutions before a match; they apply the configured rules and
    // fill in the values the pattern leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // FcFontMatch returns its closest font even when the family is absent, so the name is
        // compared before the file is accepted.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == kFamily) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The strings belong to the match, so the path is copied before the pattern is
            // destroyed.
            out.path = reinterpret_cast<char*>(file);
            out.index = index;
            found = IsFile(out.path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}
#endif

FontFile Locate() {
    FontFile f;
    if (const char* env = std::getenv("QUORBANT_FONT"); env && *env) {
        if (IsFile(env)) {
            f.path = env;
            return f;
        }
        // The reason is kept while the search goes on. It is cleared if another font turns up, and
        // otherwise becomes the first half of the final message.
        f.error = std::string("QUORBANT_FONT names a missing file: ") + env + "; ";
    }
    if (IsFile(kKnownPath)) {
        f.path = kKnownPath;
        f.index = 0;
        f.error.clear();
        return f;
    }
#ifdef QUORBANT_HAVE_FONTCONFIG
    if (FromFontconfig(f)) {
        f.error.clear();
        return f;
    }
#endif
    // A fontconfig match whose file does not exist has already filled in path, which must be empty
    // to signal failure.
    f.path.clear();
    f.error += std::string("font \"") + kFamily + "\" not found (looked at " + kKnownPath +
               " and through fontconfig); install the package fonts-wqy-microhei";
    return f;
}

}  // namespace

const FontFile& FontFile::Find() {
    static const FontFile file = Locate();
    return file;
}

}  // namespace engine::sdl
