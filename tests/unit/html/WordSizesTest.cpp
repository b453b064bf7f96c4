// The word-size table of the HTML layout: every word kept is found with its
// own size under its own font, however many there are; words never kept,
// too long to keep or kept under another font are not found.
#include <gtest/gtest.h>

#include <string>

#include "html/GuiHtmlWordSizes.h"

namespace {
std::string wordNumber(int i) { return " w" + std::to_string(i * 7919); }
SDL_Point sizeOf(int font, int i) { return SDL_Point{(i * 13 + font) % 30000, 10 + (i + font) % 40}; }
}  // namespace

TEST(HtmlWordSizes, EveryKeptWordIsFoundWithItsOwnSizeUnderItsOwnFont)
{
    GuiHtmlWordSizes sizes;
    constexpr int kWords = 60000, kFonts = 3;  // past several growths of the table
    for (int font = 0; font < kFonts; ++font)
        for (int i = 0; i < kWords; ++i)
            sizes.add(font, wordNumber(i), sizeOf(font, i));
    sizes.add(0, wordNumber(5), SDL_Point{1, 1});  // known already: the first size stays
    EXPECT_EQ(sizes.size(), size_t(kWords) * kFonts);
    int wrong = 0;
    for (int font = 0; font < kFonts; ++font)
        for (int i = 0; i < kWords; ++i) {
            SDL_Point found{-1, -1};
            const SDL_Point expected = sizeOf(font, i);
            wrong += !sizes.find(font, wordNumber(i), found) || found.x != expected.x || found.y != expected.y;
        }
    EXPECT_EQ(wrong, 0);
    SDL_Point unused{};
    struct Missing {
        int font;
        std::string word;
    };
    for (const Missing& m : {Missing{0, wordNumber(kWords)}, Missing{kFonts, wordNumber(1)}, Missing{0, "w7919"},
                             Missing{0, ""}})
        EXPECT_FALSE(sizes.find(m.font, m.word, unused)) << m.font << " '" << m.word << "'";
    const std::string longest(GuiHtmlWordSizes::kLongest, 'x'), tooLong(GuiHtmlWordSizes::kLongest + 1, 'x');
    sizes.add(1, longest, SDL_Point{7, 8});
    sizes.add(1, tooLong, SDL_Point{7, 8});
    sizes.add(1, "breit", SDL_Point{40000, 8});  // wider than a record holds
    EXPECT_TRUE(sizes.find(1, longest, unused));
    EXPECT_FALSE(sizes.find(1, tooLong, unused));
    EXPECT_FALSE(sizes.find(1, "breit", unused));
    sizes.clear();
    EXPECT_EQ(sizes.size(), 0u);
    EXPECT_FALSE(sizes.find(0, wordNumber(1), unused));
}

// The shortest words differ in a byte or in the font alone: a letter in one
// font is never taken for another letter in another.
TEST(HtmlWordSizes, OneAndTwoLetterWordsOfEveryFontKeepTheirOwnSizes)
{
    GuiHtmlWordSizes sizes;
    constexpr int kFonts = 32;  // heading slots times styles
    const auto each = [&](auto&& visit) {
        for (int font = 0; font < kFonts; ++font)
            for (int a = 32; a < 127; ++a) {
                visit(font, std::string(1, char(a)), a);
                for (int b = 32; b < 127; ++b)
                    visit(font, std::string{char(a), char(b)}, a * 128 + b);
            }
    };
    each([&](int font, const std::string& word, int i) { sizes.add(font, word, sizeOf(font, i)); });
    int wrong = 0;
    each([&](int font, const std::string& word, int i) {
        SDL_Point found{-1, -1};
        const SDL_Point expected = sizeOf(font, i);
        wrong += !sizes.find(font, word, found) || found.x != expected.x || found.y != expected.y;
    });
    EXPECT_EQ(wrong, 0);
}
