#pragma once
#include <string>
#include <string_view>

// The text form of a stored hero inside a QR code: its JSON with the long stat
// keys and field names turned into two-character tokens by a fixed table of
// plain replacements (no key, no other compression).
class LearnCompressString {
public:
    LearnCompressString() = delete;

    // Every row of the table, in order, JSON text to token.
    static std::string CompressString(std::string_view input);
    // Every row of the table, in the same order, token back to JSON text.
    static std::string ExtractString(std::string_view input);
};
