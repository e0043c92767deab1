// In a real window drawn by the graphics card (OpenGL, Mesa's rasteriser under a virtual X
// server), the renderer keeps the frame and draws again only where it changed: after every kind
// of change the picture is the same, pixel for pixel, as a frame drawn whole, and a small change
// draws few pixels. Skipped without Xvfb or where no accelerated renderer can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/sdl/SceneRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XServer.h"

namespace {

// Runs two scene renderers over one scene, one that redraws only what changed and one that draws
// everything, and compares the window's pixels after each change. A small table of felt, six
// overlapping cards and a caption is built once, and the cases then alter it in turn, so each
// starts from the state the last one left. The count of redrawn pixels is checked too, since equal
// pictures alone would not show that any drawing was saved. SDL, the window and its renderer must
// exist before the scene renderers and outlive them.
constexpr int kWidth = 1280, kHeight = 720;

std::shared_ptr<SpriteCollection> Pictures() {
    // A felt with a grain (opaque), and a card with clear corners and a red mark.
    auto felt = std::make_shared<Texture>(96, 54);
    // Red sits in the top byte and alpha in the lowest. Only blue varies: i = 1 gives 37 and i = 2
    // gives 74 % 64 = 10, so neighbouring texels differ and a patch redrawn slightly out of place
    // can show up in the comparison.
    for (std::size_t i = 0; i < felt->pixels.size(); ++i)
        felt->pixels[i] = 0x10600000u | (static_cast<std::uint32_t>(i * 37 % 64) << 8) | 0xFFu;
    auto card = std::make_shared<Texture>(60, 84);
    for (int y = 0; y < 84; ++y)
        for (int x = 0; x < 60; ++x) {
            // The 3 by 3 clear corners let whatever lies beneath show through, so redrawing a card
            // alone is not enough there.
            const bool corner = (x < 3 || x > 56) && (y < 3 || y > 80);
            const bool mark = x > 20 && x < 40 && y > 30 && y < 54;
            card->pixels[static_cast<std::size_t>(y * 60 + x)] = corner ? 0u : mark ? 0xC02030FFu : 0xF4F1E8FFu;
        }
    auto set = std::make_shared<SpriteCollection>();
    set->sprites = {felt, card};
    return set;
}

std::vector<std::uint32_t> ReadPixels(SDL_Renderer* renderer) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    // The null rectangle reads the whole target, and the pitch is in bytes, four to a pixel.
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0)
        << SDL_GetError();
    return pixels;
}

TEST(KeptFrameTest, DrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    if (!XServer::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    XServer server;
    std::string error;
    ASSERT_TRUE(server.Start("1280x720", error)) << error;
    // SDL looks at both variables when video starts, so they have to be set before
    // SDL_InitSubSystem.
    ScopedEnv display("DISPLAY", server.display()), driver("SDL_VIDEODRIVER", "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Mesa's driver keeps globals that look leaked once SDL unloads it: keep it loaded.
    const auto pinDriver = [] {
        // RTLD_NOLOAD touches only libraries already in the process, so this has to run after the
        // renderer was created and before SDL_QuitSubSystem. A name that is not loaded yields
        // null, which is ignored.
        for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    };
    SDL_Window* window = SDL_CreateWindow("kept frame", 0, 0, kWidth, kHeight, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        pinDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer here";
    }
    {
        // The enclosing block ends before SDL_DestroyRenderer, so both scene renderers are gone
        // before the SDL renderer they draw with.
        LogCapture logs;
        Engine engine;
        engine.SetScreenSize(kWidth, kHeight);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetPosition({960, 540, -500});
        eye.AddComponent<Camera>();
        const auto pictures = Pictures();
        GameObject& felt = GameObject::Create("Felt");
        felt.SetPosition({960, 540, 10});
        auto& feltSprite = felt.AddComponent<SpriteRenderer>();
        feltSprite.SetCollection(pictures);
        feltSprite.SetSize(1920, 1080);
        std::vector<SpriteRenderer*> cards;
        for (int i = 0; i < 6; ++i) {
            GameObject& card = GameObject::Create("Card" + std::to_string(i));
            // Centres 120 apart with cards 150 wide make neighbours overlap, so changing one card
            // touches the picture of the next.
            card.SetPosition({600.0f + 120.0f * static_cast<float>(i), 300, 0});
            if (i % 2) card.SetRotation(Quaternion::RollZ(15.0f * static_cast<float>(i)));
            auto& sprite = card.AddComponent<SpriteRenderer>();
            sprite.SetCollection(pictures);
            sprite.SetSpriteIndex(1);
            sprite.SetSize(150, 210);
            cards.push_back(&sprite);
        }
        GameObject& label = GameObject::Create("Label");
        label.SetPosition({960, 800, 0});
        auto& text = label.AddComponent<TextMesh>();
        text.SetText("Tarneeb 7");
        text.Commit();

        // Both draw through the same SDL renderer, so the picture of kept must be read back before
        // whole draws over it.
        SceneRenderer kept(renderer), whole(renderer);
        whole.SetKeepFrame(false);
        struct Case {
            const char* change;
            std::function<void()> make;
            bool small;  // few pixels are drawn again
        };
        const std::vector<Case> cases = {
            {"the first frame", [] {}, false},
            {"nothing", [] {}, true},
            {"a card moved a little", [&] { cards[0]->gameObject().SetPosition({610, 320, 0}); }, true},
            {"a turned card moved across another",
             [&] { cards[1]->gameObject().SetPosition({830, 320, 0}); }, true},
            {"a card turned", [&] { cards[2]->gameObject().SetRotation(Quaternion::RollZ(40)); }, true},
            {"a card drawn over its neighbour now", [&] { cards[1]->sortingOrder = 5; }, true},
            {"a card tinted", [&] { cards[3]->SetColor({1, 1, 1, 0.5f}); }, true},
            {"a card hidden", [&] { cards[4]->gameObject().SetActive(false); }, true},
            {"two cards far apart moved",
             [&] {
                 // A single rectangle around both new places would span more than 1500 by 750
                 // units, about 1000 by 500 pixels, which is over the limit of 230400. The changed
                 // areas must therefore be handled apart.
                 cards[0]->gameObject().SetPosition({200, 900, 0});
                 cards[5]->gameObject().SetPosition({1700, 150, 0});
             },
             true},
            {"the caption changed", [&] {
                 text.SetText("Tarneeb 13");
                 text.Commit();
             }, true},
            {"the felt tinted", [&] { feltSprite.SetColor({0.8f, 0.8f, 0.8f, 1}); }, false},
        };
        for (const Case& c : cases) {
            c.make();
            kept.Draw(engine.scene(), kWidth, kHeight);
            const std::vector<std::uint32_t> drawn = ReadPixels(renderer);
            whole.Draw(engine.scene(), kWidth, kHeight);
            const std::vector<std::uint32_t> expected = ReadPixels(renderer);
            std::size_t differing = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
            EXPECT_EQ(differing, 0u) << c.change;
            const long redrawn = kept.lastFrame().redrawnPixels;
            // A small change must stay below 1280 * 720 / 4 = 230400 pixels. The first frame and
            // the tinted felt, which fills the view, must count exactly 921600.
            if (c.small)
                EXPECT_LT(redrawn, kWidth * kHeight / 4) << c.change << ": drawn again nearly whole";
            else
                EXPECT_EQ(redrawn, kWidth * kHeight) << c.change;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    pinDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
