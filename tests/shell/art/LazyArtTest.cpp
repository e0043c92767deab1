// The art is painted on first need: a picture is the same whenever and in whatever order it is
// painted, a scene paints only what it shows (the start scene nothing of the table but its four
// aces, the table only the felt in use), and the first frame of every scene already shows each
// of its pictures painted, none left blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MenuGlobalData.h"
#include "platform/FramePlan.h"
#include "platform/TextRasterizer.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"
#include "shell/MenuScene.h"
#include "shell/StartScene.h"
#include "shell/art/HandArt.h"
#include "shell/art/MenuArt.h"
#include "shell/art/TableArt.h"
#include "tests/support/EngineFixture.h"

namespace {

using Collection = std::shared_ptr<const SpriteCollection>;

// FNV-1a over 64-bit words: of a picture's pixels, or of a collection's pictures' hashes.
std::uint64_t Fnv(std::uint64_t h, std::uint64_t word) { return (h ^ word) * 1099511628211ull; }
constexpr std::uint64_t kFnvStart = 1469598103934665603ull;
std::uint64_t Hash(const Texture& t) {
    std::uint64_t h = kFnvStart;
    for (const std::uint32_t p : t.pixels) h = Fnv(h, p);
    return h;
}

// Every collection of a set of the table's, the menu's and the hand's pictures, by name.
std::vector<std::pair<std::string, Collection>> Collections(const TableArt& t, const MenuArt& m, const HandArt& h) {
    std::vector<std::pair<std::string, Collection>> all;
    for (std::size_t s = 0; s < 4; ++s) {
        all.push_back({"faces" + std::to_string(s), t.faces[s]});
        all.push_back({"trumpSign" + std::to_string(s), t.trumpSigns[s]});
        all.push_back({"suitButton" + std::to_string(s), t.suitButtons[s]});
    }
    for (const auto& [name, c] : std::vector<std::pair<std::string, Collection>>{
             {"back", t.back},
             {"tables", t.tables},
             {"avatars", t.avatars},
             {"bidBanner", t.bidBanner},
             {"tauntBanner", t.tauntBanner},
             {"talbehBanner", t.talbehBanner},
             {"scorePanel", t.scorePanel},
             {"gameOverPanel", t.gameOverPanel},
             {"scoreBoard", t.scoreBoard},
             {"button", t.button},
             {"smallButton", t.smallButton},
             {"glow", t.glow},
             {"dimmer", t.dimmer},
             {"plusOne", t.plusOne},
             {"slot", t.slot},
             {"namePlaque", t.namePlaque},
             {"turnRing", t.turnRing},
             {"turnChevron", t.turnChevron},
             {"highestBidFrame", t.highestBidFrame},
             {"partnerPlaque", t.partnerPlaque},
             {"lastSetPanel", t.lastSetPanel},
             {"lastSetWinnerFrame", t.lastSetWinnerFrame},
             {"pausePanel", t.pausePanel},
             {"gameScoreBoard", t.gameScoreBoard},
             {"menu backdrop", m.backdrop},
             {"menu title", m.title},
             {"menu panel", m.panel},
             {"menu button", m.button},
             {"menu smallButton", m.smallButton},
             {"menu backButton", m.backButton},
             {"menu difficulty", m.difficulty},
             {"menu placeFrame", m.placeFrame},
             {"menu avatarRing", m.avatarRing},
             {"menu dialog", m.dialog},
             {"hand throwLine", h.throwLine},
             {"hand captionBacking", h.captionBacking}})
        all.push_back({name, c});
    return all;
}

// The art is painted with DejaVu through the capture's rasteriser, as in the game; whatever
// rasteriser was installed before (another test's) is put back afterwards.
class LazyArtTest : public EngineFixture {
protected:
    LazyArtTest() : before_(TextRasterizer::instance()) {}
    ~LazyArtTest() override {
        engine->SetRenderer(nullptr);
        capture.reset();
        TextRasterizer::Install(before_);
    }
    void Open(const std::string& name, const std::function<void(Scene&)>& build) {
        capture = std::make_unique<OffscreenCapture>(*engine);
        engine->SetRenderer(capture.get());
        engine->RegisterScene(name, build);
        engine->LoadScene(name);
        runFrames(1);
    }
    std::unique_ptr<OffscreenCapture> capture;

private:
    TextRasterizer* before_;
};

TEST_F(LazyArtTest, APictureIsTheSameWhicheverOrderThePicturesArePaintedIn) {
    capture = std::make_unique<OffscreenCapture>(*engine);  // its rasteriser paints the text
    const TableArt tableA = TableArt::Make(), tableB = TableArt::Make();
    const MenuArt menuA = MenuArt::Make(), menuB = MenuArt::Make();
    const HandArt handA = HandArt::Make(), handB = HandArt::Make();
    const auto a = Collections(tableA, menuA, handA), b = Collections(tableB, menuB, handB);
    for (const auto& [name, c] : a)
        for (int i = 0; i < c->size(); ++i) ASSERT_FALSE(c->painted(i)) << name << " " << i << " painted before its need";
    // One set front to back, the other back to front.
    for (const auto& [name, c] : a)
        for (int i = 0; i < c->size(); ++i) ASSERT_NE(c->at(i), nullptr) << name << " " << i;
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        for (int i = it->second->size() - 1; i >= 0; --i) ASSERT_NE(it->second->at(i), nullptr) << it->first << " " << i;
    for (std::size_t n = 0; n < a.size(); ++n) {
        ASSERT_EQ(a[n].second->size(), b[n].second->size()) << a[n].first;
        for (int i = 0; i < a[n].second->size(); ++i) {
            const Texture& x = *a[n].second->at(i);
            EXPECT_EQ(Hash(x), Hash(*b[n].second->at(i))) << a[n].first << " " << i;
            EXPECT_EQ(a[n].second->at(i).get(), &x) << a[n].first << " " << i << " is painted once and kept";
        }
    }
}

// A picture counts as blank when no pixel of it shows.
bool Blank(const Texture& t) {
    for (const std::uint32_t p : t.pixels)
        if (p & 0xFFu) return false;
    return true;
}

TEST_F(LazyArtTest, TheFirstFrameOfEveryScenePaintsWhatItShowsAndOnlyThat) {
    struct Case {
        const char* scene;
        std::function<void(Scene&)> build;
        int place;
    };
    const Case cases[] = {
        {"start", [](Scene& s) { BuildStartScene(s, StartSceneSettings{}); }, 0},
        {"menu", [](Scene& s) { BuildMenuScene(s, MenuSceneSettings{}); }, 0},
        {"game", [](Scene& s) { BuildGameScene(s, GameSceneSettings{}); }, 3},
    };
    const TableArt& art = TableArt::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        MenuGlobalData::place = c.place;
        // What another test of this process may have painted already.
        std::vector<bool> felts, faces;
        for (int i = 0; i < 4; ++i) felts.push_back(art.tables->painted(i));
        for (const auto& suit : art.faces)
            for (int i = 0; i < 13; ++i) faces.push_back(suit->painted(i));
        Open(c.scene, c.build);

        // The frame drawn showed every picture the scene shows, each painted: planned again now,
        // the scene (unchanged) draws as many pictures as that frame did, and none is blank.
        FramePlanner planner;
        const FramePlan& plan = planner.Plan(engine->scene(), engine->screenWidth(), engine->screenHeight());
        int sprites = 0;
        for (const FrameDraw& draw : plan.draws) {
            if (draw.kind != FrameDraw::Kind::Sprite) continue;
            ++sprites;
            ASSERT_NE(draw.picture, nullptr);
            EXPECT_FALSE(Blank(*draw.picture)) << "a blank " << draw.picture->width << " x " << draw.picture->height;
        }
        EXPECT_GT(sprites, 0);
        EXPECT_EQ(capture->sceneRenderer().lastFrame().sprites, sprites);

        // Only the felt in use is painted; the table's faces only where a card shows one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(art.tables->painted(i), felts[std::size_t(i)] || i == c.place - 1) << "felt " << i;
        if (std::string(c.scene) == "start") {
            for (std::size_t s = 0; s < 4; ++s)
                for (int i = 0; i < 13; ++i)
                    EXPECT_EQ(art.faces[s]->painted(i), faces[s * 13 + std::size_t(i)] || i == 12)
                        << "suit " << s << " rank " << i + 2 << ": only the aces show";
        }
        engine->SetRenderer(nullptr);
        capture.reset();
    }
}

// Every picture keeps the pixels it had when each was painted a pixel at a time, tests and
// blends for every pixel: the hashes of each collection's pictures, painted with DejaVu.
TEST_F(LazyArtTest, EveryPictureKeepsItsPixels) {
    capture = std::make_unique<OffscreenCapture>(*engine);  // its rasteriser paints the text
    const TableArt table = TableArt::Make();
    const MenuArt menu = MenuArt::Make();
    const HandArt hand = HandArt::Make();
    const std::pair<const char*, std::uint64_t> known[] = {
        {"faces0", 0x88fd48a30082876dull},       {"faces1", 0x89dbaa2672cd596dull},
        {"faces2", 0x271fdb4e27eb6e6dull},       {"faces3", 0xc81b7b0c96bd0e6dull},
        {"trumpSign0", 0x1dd9693fc945ddc4ull},   {"trumpSign1", 0xa20916115e977bc4ull},
        {"trumpSign2", 0x448f866bb9bf7fc4ull},   {"trumpSign3", 0x0e36de77d99123c4ull},
        {"suitButton0", 0x4415b7a06a2645c8ull},  {"suitButton1", 0x0b845dc9fe547fc8ull},
        {"suitButton2", 0xea35a158a28efbc8ull},  {"suitButton3", 0x9454c272143bd5c8ull},
        {"back", 0x227cc2837ab60a78ull},         {"tables", 0x7f7b8a432ea82bf7ull},
        {"avatars", 0xdc18c9635bb0298full},      {"bidBanner", 0x7af4d9c6f18f6e7bull},
        {"tauntBanner", 0x8c0141c9cc5b5d45ull},  {"talbehBanner", 0x551228d0e4c65db0ull},
        {"scorePanel", 0xfd681a0c1661ce31ull},   {"gameOverPanel", 0xcc820ebb37aa7c9aull},
        {"scoreBoard", 0x53b0b37570876f95ull},   {"button", 0x9f0fff4e069bfd27ull},
        {"smallButton", 0x332760eb9b6fdae7ull},  {"glow", 0x4639ed491f3831b0ull},
        {"dimmer", 0xecb28d3ff7441b00ull},       {"plusOne", 0x7ba9afcc7e55c772ull},
        {"slot", 0x72332c6d641a15f8ull},         {"namePlaque", 0xf63d798939fb616eull},
        {"turnRing", 0xed285d0ae0e00dd8ull},     {"turnChevron", 0x2f601fe22d4793e0ull},
        {"highestBidFrame", 0x672d8a1c0411b5b0ull}, {"partnerPlaque", 0x864548048a5c93d0ull},
        {"lastSetPanel", 0x20c0b2b176dd5711ull}, {"lastSetWinnerFrame", 0x2bdb5b93d07345d0ull},
        {"pausePanel", 0xfc8f7a69071c81bbull},   {"gameScoreBoard", 0xd1d422938a2b9e6bull},
        {"menu backdrop", 0xf73e87434d190700ull}, {"menu title", 0x838ddc2ea93bb976ull},
        {"menu panel", 0x992794cb87e6598eull},   {"menu button", 0xfc3a5756a4da4d94ull},
        {"menu smallButton", 0x290c30f787039b84ull}, {"menu backButton", 0x13faa09c0ab41529ull},
        {"menu difficulty", 0x31a05a0f65b6512aull}, {"menu placeFrame", 0xc6fef069ac3a748aull},
        {"menu avatarRing", 0x4fdab6595d6ec1dfull}, {"menu dialog", 0xc72c1157eb0bc5e8ull},
        {"hand throwLine", 0x3b8dc1a32d9a459eull}, {"hand captionBacking", 0x35b436b75a882501ull},
    };
    const auto all = Collections(table, menu, hand);
    ASSERT_EQ(all.size(), std::size(known));
    for (const auto& [name, expected] : known) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.first == name; });
        ASSERT_NE(found, all.end()) << name;
        std::uint64_t h = kFnvStart;
        for (int i = 0; i < found->second->size(); ++i) h = Fnv(h, Hash(*found->second->at(i)));
        EXPECT_EQ(h, expected) << name << " is painted otherwise";
    }
}

}  // namespace
