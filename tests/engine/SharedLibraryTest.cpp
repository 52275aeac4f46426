/*
 * Checks loading a library at run time and binding its functions by name, and what is left when it
 * is absent: a false answer, an error text naming what was tried and a single log line. The QR
 * codec is then tested on top of this, once with a library name that cannot be found and once with
 * the real module.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/platform/Qr.h"

namespace {

const char* const kNoSuchLibrary = "libquorbant-no-such-library.so.7";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search moves on by one character, so overlapping matches count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SharedLibraryTest, AMissingLibraryIsOneLogLineAndNoSymbols) {
    engine::LogCapture log;
    engine::SharedLibrary lib(kNoSuchLibrary, "the test's feature", {"/nonexistent/libquorbant-elsewhere.so"});
    EXPECT_FALSE(lib.Load());
    EXPECT_FALSE(lib.Load());  // asked again: the same answer, not a second line
    EXPECT_NE(lib.Error().find(kNoSuchLibrary), std::string::npos) << lib.Error();
    EXPECT_NE(lib.Error().find("not at /nonexistent/libquorbant-elsewhere.so either"), std::string::npos) << lib.Error();
    EXPECT_EQ(Count(log.Text(), "the test's feature is off"), 1u) << log.Text();
    double (*fn)(double) = nullptr;
    // The maths library does have a cos, so the refusal comes from the failed load and not from
    // the name.
    EXPECT_FALSE(lib.Bind(fn, "cos"));
    EXPECT_EQ(fn, nullptr);
}

TEST(SharedLibraryTest, APresentLibraryBindsWhatItHasAndNamesWhatItLacks) {
    engine::LogCapture log;
    engine::SharedLibrary lib("libm.so.6", "arithmetic");
    ASSERT_TRUE(lib.Load()) << lib.Error();
    EXPECT_TRUE(log.Contains("library libm.so.6 loaded (arithmetic)")) << log.Text();
    // The pointer's type has to match the C function, since a symbol found by name carries no type
    // to check it against.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(lib.Bind(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    void (*none)() = nullptr;
    EXPECT_FALSE(lib.Bind(none, "quorbant_not_a_function"));
    EXPECT_NE(lib.Error().find("quorbant_not_a_function"), std::string::npos) << lib.Error();
}

TEST(SharedLibraryTest, AnotherPlaceIsTriedWhenTheNameIsNotFound) {
    engine::LogCapture log;
    // The name fails and so does the first place; the second one loads, and the log names that
    // one.
    engine::SharedLibrary lib(kNoSuchLibrary, "arithmetic", {"/nonexistent/libm.so.6", "libm.so.6"});
    ASSERT_TRUE(lib.Load()) << lib.Error();
    EXPECT_TRUE(log.Contains("library libm.so.6 loaded (arithmetic)")) << log.Text();
    double (*cosine)(double) = nullptr;
    EXPECT_TRUE(lib.Bind(cosine, "cos"));
}

TEST(SharedLibraryTest, WithoutTheQrModuleCodesAreNeitherDrawnNorRead) {
    engine::LogCapture log;
    engine::QrCodec codec(kNoSuchLibrary);
    std::string why;
    EXPECT_FALSE(codec.Encode("hero", 64, 64, &why));
    EXPECT_NE(why.find("no QR library"), std::string::npos) << why;
    EXPECT_NE(why.find(kNoSuchLibrary), std::string::npos) << why;
    const std::vector<std::uint8_t> white(64 * 64 * 4, 255);
    EXPECT_FALSE(codec.Decode(white.data(), white.size(), 64, 64));
    // Encode and Decode both wanted the library, yet its absence is logged once.
    EXPECT_EQ(Count(log.Text(), "QR codes is off"), 1u) << log.Text();
}

TEST(SharedLibraryTest, TheQrModuleDrawsACodeItReadsBack) {
    // The game's own module, as the game finds it.
    std::string why;
    // The module has to be findable where the tests run; if it is not, why goes into the failure
    // message.
    auto code = engine::QrCodec::Shared().Encode("英雄 h_1", 200, 200, &why);
    ASSERT_TRUE(code) << why;
    auto text = engine::Qr::Decode(*code, 200, 200);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "英雄 h_1");
}
