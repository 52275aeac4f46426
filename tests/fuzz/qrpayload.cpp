// The QR payload reader: the text a scanned code gives, which may be
// anything.  The first byte picks the way in: even, the text itself; odd, the
// rest as the pixels of a picture (the second byte its width) that the QR
// reader looks at first.  A hero that is accepted is written again and must
// read back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/Qr.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

JsonDataMgr* g_tables = nullptr;

void TryText(const std::string& text) {
    std::optional<Battle> hero = FileMgr::LoadBattleRole(text);
    if (!hero) return;
    const std::string payload = FileMgr::SaveBattleRole(*hero);
    std::optional<Battle> again = FileMgr::LoadBattleRole(payload);
    fuzz::Check(again.has_value(), "an accepted hero's own payload is accepted", payload);
    fuzz::Check(json::Write(*again) == json::Write(*hero), "an accepted hero reads back the same", payload);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_tables = new JsonDataMgr;
    fuzz::Check(g_tables->Init(fuzz::SourceDir() + "/assets/StreamingAssets"), "the shipped tables load");
    if (fuzz::SeedDir()) {
        Battle hero;
        hero.UUid = "63846090330000000042";
        hero.version = 81;
        hero.name = "h_1";
        hero.level = 7;
        hero.propertys["Att"] = 0.0f;
        hero.propertys["Health_regeneration"] = 1.5f;
        hero.propertys["Crit_rate"] = 0.05f;
        hero.skills = {std::string("z_1_1"), std::nullopt, std::string("z_6_1")};
        BattleEquip sword;
        sword.name = "w_2_1";
        sword.level = 3;
        sword.propertys["Att"] = 12.0f;
        hero.equips = {sword, std::nullopt};
        hero.bz = "none";
        hero.gl = 345;
        const std::string payload = FileMgr::SaveBattleRole(hero);
        fuzz::WriteSeed("hero", std::string(1, '\0') + payload);
        fuzz::WriteSeed("spaced", std::string(1, '\0') + "{ \"UUid\" : \"1\" ,\n /n\"h_2\" , /l 3 }");
        fuzz::WriteSeed("foreign", std::string(1, '\0') + "https://example.com/a?b=c");
        // A small picture of the payload: width 64 in the second byte.
        std::vector<engine::Rgba32> pixels = FileMgr::Encode(payload, 64, 64);
        std::string picture(1, '\1');
        picture += static_cast<char>(64);
        picture.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
        fuzz::WriteSeed("picture", picture);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] % 2 == 0) {
        TryText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        return 0;
    }
    if (size < 2) return 0;
    const int width = data[1] == 0 ? 1 : data[1];
    const size_t bytes = size - 2;
    const int height = static_cast<int>(bytes / 4 / static_cast<size_t>(width));
    if (height == 0) return 0;
    if (std::optional<std::string> text = engine::Qr::Decode(data + 2, bytes, width, height)) TryText(*text);
    return 0;
}
