// A renderer that releases a picture's pixels once it is a texture on the graphics card still
// draws it: the upload is kept, also when the picture has been out of sight for longer than an
// unused texture is kept. The software renderer keeps the pixels (it prepares still pictures
// from them), and a renderer that is not asked to release keeps them too. The graphics card's
// cases run in a real window on a virtual X server, skipped without Xvfb or where no
// accelerated renderer can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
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

constexpr int kWidth = 320, kHeight = 180;
constexpr std::uint32_t kBlue = 0x3366CCFFu;  // the picture, 0xRRGGBBAA

struct Seen {
    bool released = false;
    std::uint32_t first = 0, again = 0;  ///< the middle pixel (0xAARRGGBB) on show, and on show again
};

// Draws a blue picture, hides it for 700 frames (longer than an unused texture is kept), shows
// it again.
Seen DrawHideAndShow(SDL_Renderer* renderer, bool release) {
    LogCapture logs;
    Engine engine;
    engine.SetScreenSize(kWidth, kHeight);
    GameObject& eye = GameObject::Create("Camera");
    eye.SetPosition({960, 540, -500});
    eye.AddComponent<Camera>();
    auto picture = std::make_shared<Texture>(16, 9);
    for (std::uint32_t& p : picture->pixels) p = kBlue;
    GameObject& felt = GameObject::Create("Felt");
    felt.SetPosition({960, 540, 0});
    auto& sprite = felt.AddComponent<SpriteRenderer>();
    sprite.SetCollection(std::make_shared<SpriteCollection>(std::vector<std::shared_ptr<const Texture>>{picture}));
    sprite.SetSize(1920, 1080);

    SceneRenderer scene(renderer);
    scene.SetReleasePixels(release);
    const auto middle = [&] {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        return pixels[std::size_t(kHeight / 2) * kWidth + kWidth / 2];
    };
    Seen seen;
    scene.Draw(engine.scene(), kWidth, kHeight);
    seen.first = middle();
    seen.released = picture->released();
    EXPECT_EQ(picture->pixels.empty(), seen.released);
    felt.SetActive(false);
    for (int i = 0; i < 700; ++i) scene.Draw(engine.scene(), kWidth, kHeight);
    felt.SetActive(true);
    scene.Draw(engine.scene(), kWidth, kHeight);
    seen.again = middle();
    for (const std::string& error : logs.errors) ADD_FAILURE() << error;
    return seen;
}

TEST(ReleasedPixelsTest, AReleasedPictureStillDrawsAndOnlyTheGraphicsCardsRendererReleases) {
    struct Case {
        const char* name;
        bool accelerated, release, released;
    };
    const Case cases[] = {
        {"software, asked to release", false, true, false},
        {"graphics card, not asked", true, false, false},
        {"graphics card, asked to release", true, true, true},
    };
    std::unique_ptr<XServer> server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.accelerated) {
            SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(image, nullptr) << SDL_GetError();
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(image);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            const Seen seen = DrawHideAndShow(renderer, c.release);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(image);
            EXPECT_EQ(seen.released, c.released);
            EXPECT_EQ(seen.first, 0xFF3366CCu);
            EXPECT_EQ(seen.again, 0xFF3366CCu);
            continue;
        }
        if (!XServer::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        if (!server) {
            server = std::make_unique<XServer>();
            std::string error;
            ASSERT_TRUE(server->Start("640x360", error)) << error;
        }
        ScopedEnv display("DISPLAY", server->display()), driver("SDL_VIDEODRIVER", "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Mesa's driver keeps globals that look leaked once SDL unloads it: keep it loaded.
        const auto pinDriver = [] {
            for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                                        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
                dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        };
        SDL_Window* window = SDL_CreateWindow("released", 0, 0, kWidth, kHeight, 0);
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
        const Seen seen = DrawHideAndShow(renderer, c.release);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        pinDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EXPECT_EQ(seen.released, c.released);
        EXPECT_EQ(seen.first, 0xFF3366CCu);
        EXPECT_EQ(seen.again, 0xFF3366CCu) << "the picture is not drawn again";
    }
}

}  // namespace
