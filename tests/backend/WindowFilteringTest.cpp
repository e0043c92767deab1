// In a real window drawn by the graphics card (OpenGL, Mesa's rasteriser under a virtual X
// server), a turned card's outline is smooth: the card fills its quad's pixels whole up to the
// quad's outline, so the picture must bring its own soft outline inside a clear border. Skipped
// without Xvfb or where no accelerated renderer can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XServer.h"

namespace {

TEST(WindowFilteringTest, ATurnedCardsOutlineIsSmoothOnTheGraphicsCard) {
    if (!XServer::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    XServer server;
    std::string error;
    ASSERT_TRUE(server.Start("1280x720", error)) << error;
    ScopedEnv display("DISPLAY", server.display()), driver("SDL_VIDEODRIVER", "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Mesa's driver keeps globals that look leaked once SDL unloads it: keep it loaded.
    const auto pinDriver = [] {
        for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    };
    SDL_Window* window = SDL_CreateWindow("filtering", 0, 0, 1280, 720, 0);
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

    std::vector<std::uint32_t> pixels(1280 * 720);
    {
        LogCapture logs;
        Engine engine;
        engine.SetScreenSize(1280, 720);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetPosition({960, 540, -500});
        eye.AddComponent<Camera>();
        // A white card with clear corners, as every card face has.
        auto face = std::make_shared<Texture>(64, 90);
        for (std::uint32_t& p : face->pixels) p = 0xFFFFFFFFu;
        face->pixels[0] = 0;
        auto set = std::make_shared<SpriteCollection>();
        set->sprites.push_back(face);
        GameObject& card = GameObject::Create("Card");
        card.SetPosition({960, 540, 0});
        card.SetRotation(Quaternion::RollZ(78));  // as a computer seat's card lies
        auto& sprite = card.AddComponent<SpriteRenderer>();
        sprite.SetCollection(set);
        sprite.SetSize(300, 420);

        SceneRenderer scene(renderer);
        scene.Draw(engine.scene(), 1280, 720);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4), 0)
            << SDL_GetError();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    pinDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    int white = 0, shaded = 0;
    for (const std::uint32_t p : pixels) {
        const int level = int((p >> 8) & 255u);  // the green channel: the card is white on black
        white += level >= 215;
        shaded += level > 40 && level < 215;
    }
    // The card covers 200 x 280 pixels; its outline of about 960 pixels crosses pixels all the
    // way round, and each of those shows a shade between the card and the black.
    EXPECT_GT(white, 200 * 280 * 9 / 10) << "the card is not drawn";
    EXPECT_GT(shaded, 600) << "the turned card's outline is stepped";
    EXPECT_LT(shaded, 3000) << "the turned card is blurred";
}

}  // namespace
