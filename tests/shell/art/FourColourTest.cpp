// The four-colour suits: with them on, the diamonds are painted blue and the clubs green, on the
// faces, the trump signs and the suit buttons, and nothing else changes (the hearts and spades and
// every other pixel stay as the two-colour pictures have them); switching repaints what was
// already painted.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlTextRasterizer.h"
#include "shell/art/SuitColours.h"
#include "shell/art/TableArt.h"

namespace {

class FourColourTest : public ::testing::Test {
protected:
    FourColourTest() : before(TextRasterizer::instance()) { TextRasterizer::Install(&rasterizer); }
    ~FourColourTest() override {
        SuitColours::SetFourColour(false);
        TextRasterizer::Install(before);
    }
    TextRasterizer* before;
    SdlTextRasterizer rasterizer;
};

struct Rgb {
    int r, g, b;
};
Rgb At(const Texture& t, std::size_t i) {
    const std::uint32_t p = t.pixels[i];
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

/// Every picture that carries a suit, one row per suit: its 13 faces, its trump sign, its button.
std::vector<std::shared_ptr<const Texture>> PicturesOf(const TableArt& art, std::size_t suit) {
    std::vector<std::shared_ptr<const Texture>> pictures;
    for (int i = 0; i < 13; ++i) pictures.push_back(art.faces[suit]->at(i));
    pictures.push_back(art.trumpSigns[suit]->at(0));
    pictures.push_back(art.suitButtons[suit]->at(0));
    return pictures;
}

TEST_F(FourColourTest, OnlyTheDiamondsAndTheClubsChangeAndOnlyInTheirColour) {
    SuitColours::SetFourColour(false);
    const TableArt two = TableArt::Make();
    std::vector<std::vector<std::shared_ptr<const Texture>>> before;
    for (std::size_t s = 0; s < 4; ++s) before.push_back(PicturesOf(two, s));
    SuitColours::SetFourColour(true);
    const TableArt four = TableArt::Make();

    // How far a pixel leans to the suit's new colour: blue over red, green over the rest.
    const auto lean = [](std::size_t suit, Rgb c) { return suit == 1 ? c.b - c.r : 2 * c.g - c.r - c.b; };
    for (std::size_t s = 0; s < 4; ++s) {
        const auto after = PicturesOf(four, s);
        for (std::size_t k = 0; k < after.size(); ++k) {
            SCOPED_TRACE("suit " + std::to_string(s) + ", picture " + std::to_string(k));
            const Texture& a = *before[s][k];
            const Texture& b = *after[k];
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            std::size_t changed = 0, leaning = 0;
            for (std::size_t i = 0; i < a.pixels.size(); ++i) {
                if (a.pixels[i] == b.pixels[i]) continue;
                ++changed;
                if (s == 1 || s == 3) leaning += lean(s, At(b, i)) > lean(s, At(a, i));
            }
            if (s == 0 || s == 2) {
                EXPECT_EQ(changed, 0u) << "a red-and-black suit changed";
            } else {
                EXPECT_GT(changed, 100u) << "the suit kept its two-colour ink";
                EXPECT_EQ(leaning, changed) << "a pixel changed to something other than the suit's new colour";
            }
        }
    }
}

TEST_F(FourColourTest, SwitchingRepaintsWhatWasPainted) {
    SuitColours::SetFourColour(false);
    const TableArt& art = TableArt::Get();
    const std::shared_ptr<const Texture> queenOfDiamonds = art.faces[1]->at(10);
    const std::shared_ptr<const Texture> aceOfHearts = art.faces[0]->at(12);
    const std::shared_ptr<const Texture> clubsSign = art.trumpSigns[3]->at(0);
    SuitColours::SetFourColour(true);
    EXPECT_FALSE(art.faces[1]->painted(10)) << "the diamonds were not forgotten";
    EXPECT_FALSE(art.trumpSigns[3]->painted(0)) << "the clubs' sign was not forgotten";
    EXPECT_TRUE(art.faces[0]->painted(12)) << "the hearts need no new paint";
    EXPECT_NE(art.faces[1]->at(10)->pixels, queenOfDiamonds->pixels);
    EXPECT_NE(art.trumpSigns[3]->at(0)->pixels, clubsSign->pixels);
    EXPECT_EQ(art.faces[0]->at(12), aceOfHearts);
    SuitColours::SetFourColour(false);
    EXPECT_EQ(art.faces[1]->at(10)->pixels, queenOfDiamonds->pixels) << "back to two colours, as before";
}

}  // namespace
