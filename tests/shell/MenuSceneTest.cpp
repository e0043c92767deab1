// The real menu scene: every button is an object named after the operation it calls and the
// controller offers that operation; the avatar and place buttons show the table's own pictures;
// every caption on every menu and on the exit dialog is shaped Arabic.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/MenuGlobalData.h"
#include "Utf8.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/AssignButtonTarget.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/art/TableArt.h"

namespace {

std::set<std::string> ButtonsOf(const GameObject& top) {
    std::set<std::string> names;
    std::vector<const GameObject*> todo{&top};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (o->GetComponent<Button>()) names.insert(o->name());
        for (const auto& c : o->children()) todo.push_back(c.get());
    }
    return names;
}

std::vector<const TextMesh*> TextsOf(const GameObject& top) {
    std::vector<const TextMesh*> texts;
    std::vector<const GameObject*> todo{&top};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (const TextMesh* t = o->GetComponent<TextMesh>()) texts.push_back(t);
        for (const auto& c : o->children()) todo.push_back(c.get());
    }
    return texts;
}

const GameObject* Named(const GameObject& top, const std::string& name) { return top.FindChild(name); }

class MenuSceneTest : public ShellFixture {
protected:
    // Installs the text rasteriser, so the art painted here is the one the player sees.
    OffscreenCapture capture{*engine};
};

TEST_F(MenuSceneTest, TheMenuSceneIsBuiltOfButtonsNamedAfterTheirOperationsWithArabicCaptions) {
    RegisterMenuScene(MenuSceneSettings{.rateUrl = "https://example.com/rate", .otherGameUrl = "https://example.org/g"});
    engine->LoadScene("menu");
    runFrames(2);
    MenuInput* menu = engine->scene().Find("Menu")->GetComponent<MenuInput>();
    ASSERT_NE(menu, nullptr);

    struct Row {
        const GameObject* menu;
        const char* tag;
        std::set<std::string> buttons;
    };
    const Row rows[] = {
        {menu->MainMenu, "MainMenu", {"New", "Settings", "Statistics", "Help", "Rate", "Play", "Exit"}},
        {menu->PlaceMenu, "PlaceMenu", {"Place1", "Place2", "Place3", "Place4", "BackToMenu"}},
        {menu->AvatarMenu,
         "AvatarMenu",
         {"Skeleton", "Girl", "Musician", "Shanab", "Driod", "Man", "Antar", "Mask", "Mafia", "Boy", "BackToPlace"}},
        {menu->DifficaultyMenu, "DifficaultyMenu", {"Easy", "Hard", "SuperHard", "Expert", "ExpertPartner", "BackToPlayer"}},
        {menu->DialogExit, nullptr, {"ExitConfirm", "ExitCancel"}},
        {menu->SettingsMenu,
         "SettingsMenu",
         {"ToggleSound", "CycleSpeed", "ToggleFourColour", "ToggleOneTap", "ToggleAutoPlay", "BackToMenu"}},
        {menu->StatisticsMenu, "StatisticsMenu", {"ResetStatistics", "BackToMenu"}},
        {menu->HelpMenu, "HelpMenu", {"BackToMenu"}},
        {menu->DialogReset, nullptr, {"ResetConfirm", "ResetCancel"}},
    };
    std::set<std::string> tags;
    for (const Row& row : rows) {
        ASSERT_NE(row.menu, nullptr);
        SCOPED_TRACE(row.menu->name());
        if (row.tag) {
            EXPECT_EQ(row.menu->tag(), row.tag);
            tags.insert(row.menu->tag());
        }
        EXPECT_EQ(ButtonsOf(*row.menu), row.buttons);
        for (const std::string& name : row.buttons) {
            const GameObject* b = Named(*row.menu, name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(menu->HasOperation(name)) << name << " calls nothing";
            EXPECT_NE(b->GetComponent<AssignButtonTarget>(), nullptr) << name << " is not bound by name";
            EXPECT_FALSE(b->GetComponent<Button>()->target) << name << " must be bound by name, not by hand";
        }
    }
    EXPECT_EQ(tags.size(), 7u) << "each menu template has a tag of its own";

    // The avatars and the places are the table's own pictures, in the table's order.
    const TableArt& table = TableArt::Get();
    const char* const avatars[] = {"Skeleton", "Girl",  "Musician", "Shanab", "Driod",
                                   "Man",      "Antar", "Mask",     "Mafia",  "Boy"};
    for (int n = 0; n < 10; ++n) {
        const SpriteRenderer* s = Named(*menu->AvatarMenu, avatars[n])->GetComponent<SpriteRenderer>();
        EXPECT_EQ(s->collection(), table.avatars) << avatars[n];
        EXPECT_EQ(s->spriteIndex(), n) << avatars[n];
    }
    for (int p = 1; p <= 4; ++p) {
        const SpriteRenderer* s = Named(*menu->PlaceMenu, "Place" + std::to_string(p))->GetComponent<SpriteRenderer>();
        EXPECT_EQ(s->collection(), table.tables);
        EXPECT_EQ(s->spriteIndex(), p - 1);
    }

    // Every caption is shaped once shown: copies of the four menus, and the dialog opened.
    std::vector<Handle<GameObject>> shown;
    for (const Row& row : rows)
        if (row.tag) shown.emplace_back(&GameObject::Instantiate(*row.menu, {0, -3000, 0}, Quaternion::identity()));
    menu->Exit();
    menu->ResetStatistics();
    runFrames(1);
    shown.emplace_back(menu->DialogExit);
    shown.emplace_back(menu->DialogReset);
    shown.emplace_back(engine->scene().Find("Title"));
    for (const auto& h : shown) {
        ASSERT_TRUE(h);
        const auto texts = TextsOf(*h);
        EXPECT_FALSE(texts.empty()) << h->name();
        for (const TextMesh* t : texts) {
            if (t->committedText().find_first_not_of("0123456789-%. ") == std::string::npos) continue;  // a number
            if (t->gameObject().name().rfind("HelpKeys", 0) == 0) continue;  // the keys' own names, as printed on them
            EXPECT_TRUE(IsShapedArabic(t->committedText())) << t->gameObject().name() << ": " << t->committedText();
        }
    }
}

// A link's button is on the main menu only when its link is configured and well formed; the
// buttons that remain stand one under the other at the same pitch, centred, with no gap.
// The level menu's expert partner button carries a mark that shows while the choice is on.
TEST_F(MenuSceneTest, TheExpertPartnersTickShowsTheChoice) {
    RegisterMenuScene(MenuSceneSettings{});
    engine->LoadScene("menu");
    runFrames(2);
    MenuInput* menu = engine->scene().Find("Menu")->GetComponent<MenuInput>();
    for (const char* name : {"New", "Place1", "Skeleton"}) {
        ASSERT_TRUE(Tap(name)) << name;
        runFrames(60);
    }
    ASSERT_EQ(menu->menuOnShow()->tag(), "DifficaultyMenu");
    const GameObject* button = menu->menuOnShow()->FindChild("ExpertPartner");
    ASSERT_NE(button, nullptr);
    const GameObject* tick = button->FindChild("ExpertPartnerTick");
    ASSERT_NE(tick, nullptr);
    const TextMesh* mark = tick->GetComponent<TextMesh>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->color.a, 0.f) << "unchosen: the mark is clear";
    ASSERT_TRUE(Tap("ExpertPartner"));
    runFrames(2);
    EXPECT_TRUE(MenuGlobalData::expertPartner);
    EXPECT_EQ(mark->color.a, 1.f);
    EXPECT_TRUE(IsShapedArabic(mark->committedText()));
    ASSERT_TRUE(Tap("ExpertPartner"));
    runFrames(2);
    EXPECT_EQ(mark->color.a, 0.f);
}

// A build without Expert (the browser's) offers the three other levels of the menu, in one
// column centred where the four stood, and no expert partner.
TEST_F(MenuSceneTest, WithoutExpertTheLevelMenuOffersTheOtherLevelsCentred) {
    MenuSceneSettings settings;
    settings.offerExpert = false;
    RegisterMenuScene(settings);
    engine->LoadScene("menu");
    runFrames(1);
    const GameObject* levels = engine->scene().Find("Menu")->GetComponent<MenuInput>()->DifficaultyMenu;
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(ButtonsOf(*levels), (std::set<std::string>{"Easy", "Hard", "SuperHard", "BackToPlayer"}));
    const char* const column[] = {"Easy", "Hard", "SuperHard"};
    const float top = Named(*levels, column[0])->localPosition().y;
    const float bottom = Named(*levels, column[2])->localPosition().y;
    EXPECT_GT(top, bottom);
    EXPECT_FLOAT_EQ(Named(*levels, column[1])->localPosition().y, (top + bottom) / 2) << "not one pitch apart";
    EXPECT_FLOAT_EQ((top + bottom) / 2, -5.0f) << "not where the middle of the four stood";
    for (const char* name : column) EXPECT_FLOAT_EQ(Named(*levels, name)->localPosition().x, 0.0f) << name;
}

TEST_F(MenuSceneTest, TheMainMenuShowsOnlyTheLinksThatAreConfigured) {
    struct Row {
        std::string rateUrl, otherGameUrl;
        std::vector<std::string> buttons;  ///< top to bottom
    };
    const Row rows[] = {
        {"", "", {"New", "Settings|Statistics", "Help", "Exit"}},
        {"https://example.com/rate", "", {"New", "Settings|Statistics", "Help", "Rate", "Exit"}},
        {"", "https://example.org/g", {"New", "Settings|Statistics", "Help", "Play", "Exit"}},
        {"https://example.com/rate", "https://example.org/g",
         {"New", "Settings|Statistics", "Help", "Rate", "Play", "Exit"}},
        {"javascript:alert(1)", "file:///etc/passwd", {"New", "Settings|Statistics", "Help", "Exit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("rate \"" + row.rateUrl + "\", other \"" + row.otherGameUrl + "\"");
        RegisterMenuScene(MenuSceneSettings{.rateUrl = row.rateUrl, .otherGameUrl = row.otherGameUrl});
        engine->LoadScene("menu");
        runFrames(1);
        const GameObject* root = engine->scene().Find("Menu");
        ASSERT_NE(root, nullptr);
        const GameObject* main = root->GetComponent<MenuInput>()->MainMenu;
        ASSERT_NE(main, nullptr);
        // One entry a row, top to bottom; the buttons sharing a row right to left, joined by '|'.
        std::vector<const GameObject*> all;
        for (const auto& c : main->children())
            if (c->GetComponent<Button>()) all.push_back(c.get());
        std::sort(all.begin(), all.end(), [](const GameObject* a, const GameObject* b) {
            const Vector3 p = a->localPosition(), q = b->localPosition();
            return p.y != q.y ? p.y > q.y : p.x > q.x;
        });
        std::vector<const GameObject*> buttons;  // the first of each row
        std::vector<std::string> names;
        for (const GameObject* b : all) {
            if (!buttons.empty() && buttons.back()->localPosition().y == b->localPosition().y) {
                names.back() += "|" + b->name();
                continue;
            }
            buttons.push_back(b);
            names.push_back(b->name());
        }
        EXPECT_EQ(names, row.buttons);
        ASSERT_GE(buttons.size(), 2u);
        const float pitch = buttons[0]->localPosition().y - buttons[1]->localPosition().y;
        EXPECT_GT(pitch, 0.0f);
        for (std::size_t i = 1; i < buttons.size(); ++i)
            EXPECT_FLOAT_EQ(buttons[i - 1]->localPosition().y - buttons[i]->localPosition().y, pitch) << "a gap";
        EXPECT_FLOAT_EQ(buttons.front()->localPosition().y + buttons.back()->localPosition().y, 0.0f) << "not centred";
    }
}

}  // namespace
