/*
 * Turns a stored hero into payload text and back, and draws a text as a QR picture. Writing
 * encodes the hero as JSON and then compresses it. Reading undoes these steps in reverse and
 * passes on a hero after the size, encoding, format and content checks have all succeeded; the
 * first failure is logged and ends the call.
 */
#include "core/state/BattleCheck.h"
#include "core/state/FileMgr.h"
#include "core/state/LearnCompressString.h"
#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// Log lines show at most this much of an outside text, its control
// characters escaped, so that a code cannot write lines of its own.
std::string Clip(std::string_view text) {
    constexpr size_t kShown = 300;
    std::string shown;
    // The cut counts bytes and may split a character, so the piece is repaired after cutting.
    for (char c : engine::utf8::Repaired(text.substr(0, kShown))) {
        // A line feed, for example, is shown as the four characters \x0a.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            static const char* kHex = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[(c >> 4) & 15];
            shown += kHex[c & 15];
        } else {
            shown += c;
        }
    }
    if (text.size() > kShown) shown += "...";
    return shown;
}

}  // namespace

std::string FileMgr::SaveBattleRole(const Battle& battle) {
    const std::string json = SaveFolder::Encode(battle);
    engine::Log::Info(json);
    std::string payload = LearnCompressString::CompressString(json);
    engine::Log::Info(payload);
    return payload;
}

std::string FileMgr::PayloadLogText(std::string_view text) { return Clip(text); }

std::optional<Battle> FileMgr::LoadBattleRole(std::string_view text) {
    auto refuse = [&](const std::string& why) -> std::optional<Battle> {
        engine::Log::Error("QR payload refused: " + why);
        return std::nullopt;
    };
    // Length and encoding are checked before the text is logged or expanded.
    if (text.size() > kMaxPayload) return refuse("longer than " + std::to_string(kMaxPayload) + " bytes");
    if (!engine::utf8::IsValid(text)) return refuse("not UTF-8 text");
    engine::Log::Info(Clip(text));
    const std::string extracted = LearnCompressString::ExtractString(text);
    engine::Log::Info(Clip(extracted));
    Battle battle;
    std::string error;
    if (!SaveFolder::Decode(SaveFolder::StripWhitespace(extracted), battle, error)) return refuse(error);
    // Runs on the decoded fields, so it must follow Decode; an empty answer means accepted.
    if (std::string why = BattleCheck::Refusal(battle); !why.empty()) return refuse(why);
    return battle;
}

std::vector<engine::Rgba32> FileMgr::Encode(const std::string& textForEncoding, int width, int height) {
    std::string why;
    std::optional<std::vector<engine::Rgba32>> pixels = engine::Qr::Encode(textForEncoding, width, height, &why);
    if (!pixels) {
        engine::Log::Error("no QR picture of " + std::to_string(textForEncoding.size()) + " bytes: " + why);
        return {};
    }
    // The move is needed: *pixels is no local variable, and a plain return would copy the picture.
    return std::move(*pixels);
}
