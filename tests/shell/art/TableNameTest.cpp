// The table's name: on its brass plate at the top of the table, dark on light, and tall enough
// to read at a phone's 640 x 360.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/MenuGlobalData.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"
#include "shell/art/TableArt.h"
#include "tests/support/EngineFixture.h"

namespace {

// Renders the game scene at 640 x 360 for each of four places, projects the name plate's inner
// rectangle to the screen and sorts its pixels into dark ink and light plate by brightness.
// Luminance weighs the top three bytes 3:6:1 and ignores the lowest, so the result stays within 0
// to 255. OpenTable must run before any pixel is read.
int Luminance(std::uint32_t c) { return (int(c >> 24) * 3 + int((c >> 16) & 255) * 6 + int((c >> 8) & 255)) / 10; }

class TableNameTest : public EngineFixture {
protected:
    void OpenTable(int place, int width, int height) {
        MenuGlobalData::place = place;
        engine->SetScreenSize(width, height);
        capture = std::make_unique<OffscreenCapture>(*engine);
        engine->SetRenderer(capture.get());
        engine->RegisterScene("game", [](Scene& s) { BuildGameScene(s, GameSceneSettings{}); });
        engine->LoadScene("game");
        runFrames(2);
    }
    ~TableNameTest() override {
        // The engine was given a bare pointer, so it lets go before the capture dies; this matters
        // when a failed ASSERT leaves the loop early.
        engine->SetRenderer(nullptr);
        capture.reset();
    }
    std::unique_ptr<OffscreenCapture> capture;
};

TEST_F(TableNameTest, ThePlacesNameReadsDarkOnItsPlateAtAPhonesSize) {
    for (int place = 1; place <= 4; ++place) {
        OpenTable(place, 640, 360);
        const GameObject* name = engine->scene().Find("PlaceName");
        ASSERT_NE(name, nullptr) << "place " << place << ": no name on the table";
        const Camera* camera = Camera::AllCameras().front();
        // The plate's inside, clear of its rim and screws.
        const float halfW = TableArt::kNamePlaqueWidth / 2.f - 30, halfH = TableArt::kNamePlaqueHeight / 2.f - 8;
        // Adding halfH gives the smaller screen y, so a is the upper left corner and b the lower
        // right.
        const Vector3 a = camera->WorldToScreenPoint(name->position() + Vector3{-halfW, halfH, 0});
        const Vector3 b = camera->WorldToScreenPoint(name->position() + Vector3{halfW, -halfH, 0});
        int ink = 0, plate = 0, inkSum = 0, plateSum = 0, top = 1 << 20, bottom = -1;
        for (int y = int(a.y); y <= int(b.y); ++y)
            for (int x = int(a.x); x <= int(b.x); ++x) {
                const int l = Luminance(capture->PixelAt(x, y));
                // Values from 110 to 150 count as neither, which keeps in-between shades out of
                // both averages.
                if (l < 110) {
                    ++ink, inkSum += l;
                    top = std::min(top, y), bottom = std::max(bottom, y);
                } else if (l > 150) {
                    ++plate, plateSum += l;
                }
            }
        ASSERT_GT(ink, 40) << "place " << place << ": no letters on the plate";
        // With ink above 40 and plate above ink, neither division below can be by zero.
        ASSERT_GT(plate, ink) << "place " << place << ": no plate behind the letters";
        EXPECT_GE(plateSum / plate - inkSum / ink, 110) << "place " << place << ": the name stands out too little";
        // Both rows are inclusive: ink from row 20 to row 30 is 11 tall and passes.
        EXPECT_GE(bottom - top + 1, 11) << "place " << place << ": the name is too small to read at 640 x 360";
        // The next OpenTable replaces the capture before it sets the renderer, so the old one is
        // detached here.
        engine->SetRenderer(nullptr);
        capture.reset();
    }
}

}  // namespace
