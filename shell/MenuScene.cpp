#include "MenuScene.h"

#include <array>
#include <string>
#include <vector>

#include "AssignButtonTarget.h"
#include "GameStore.h"
#include "SettingCaption.h"
#include "SettingsList.h"
#include "StatisticsBoard.h"
#include "shell/art/MenuArt.h"
#include "MenuInput.h"
#include "SceneKit.h"
#include "SetArabic3dText.h"
#include "shell/art/TableArt.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "platform/WebLink.h"
#include "core/MenuGlobalData.h"

namespace {

// Captions, in logical order; the caption components shape them on each copy's first frame.
const char* const kGameName = "\u0637\u0631\u0646\u064A\u0628";                             // Tarneeb
const char* const kNewGame = "\u0644\u0639\u0628\u0629 \u062C\u062F\u064A\u062F\u0629";     // new game
const char* const kContinue = "\u0645\u062A\u0627\u0628\u0639\u0629";                      // continue (the saved game)
const char* const kRate = "\u0642\u064A\u0651\u0645 \u0627\u0644\u0644\u0639\u0628\u0629";  // rate the game
const char* const kOtherGame =
    "\u0644\u0639\u0628\u062A\u0646\u0627 \u0627\u0644\u0623\u062E\u0631\u0649";  // our other game
const char* const kExit = "\u062E\u0631\u0648\u062C";                             // exit
const char* const kChoosePlace =
    "\u0627\u062E\u062A\u0631 \u0627\u0644\u0637\u0627\u0648\u0644\u0629";  // choose the table
const char* const kChooseAvatar =
    "\u0627\u062E\u062A\u0631 \u0634\u062E\u0635\u064A\u062A\u0643";  // choose your character
const char* const kChooseDifficulty =
    "\u0627\u062E\u062A\u0631 \u0627\u0644\u0645\u0633\u062A\u0648\u0649";  // choose the level
const char* const kBack = "\u0631\u062C\u0648\u0639";                       // back
const char* const kExitQuestion =
    "\u0647\u0644 \u062A\u0631\u064A\u062F \u0627\u0644\u062E\u0631\u0648\u062C\u061F";  // leave?
const char* const kYes = "\u0646\u0639\u0645";                                           // yes
const char* const kNo = "\u0644\u0627";                                                  // no

// The four places, as the table names them.
const std::array<const char*, 4> kPlaces = {"\u0627\u0644\u0645\u0642\u0647\u0649",         // the café
                                            "\u0627\u0644\u0628\u062D\u0631",               // the sea
                                            "\u0627\u0644\u062F\u064A\u0648\u0627\u0646",   // the diwan
                                            "\u0627\u0644\u062D\u062F\u064A\u0642\u0629"};  // the garden

// The ten avatars in the table's order: the button's name (the operation) and its caption.
struct AvatarEntry {
    const char* operation;
    const char* caption;
};
const std::array<AvatarEntry, 10> kAvatars = {{
    {"Skeleton", "\u0647\u064A\u0643\u0644"},
    {"Girl", "\u0641\u062A\u0627\u0629"},
    {"Musician", "\u0645\u0648\u0633\u064A\u0642\u064A"},
    {"Shanab", "\u0634\u0646\u0628"},
    {"Driod", "\u0631\u0648\u0628\u0648\u062A"},
    {"Man", "\u0631\u062C\u0644"},
    {"Antar", "\u0639\u0646\u062A\u0631"},
    {"Mask", "\u0627\u0644\u0645\u0642\u0646\u0651\u0639"},
    {"Mafia", "\u0645\u0627\u0641\u064A\u0627"},
    {"Boy", "\u0648\u0644\u062F"},
}};

const std::array<AvatarEntry, 4> kDifficulties = {{
    {"Easy", "\u0633\u0647\u0644"},
    {"Hard", "\u0635\u0639\u0628"},
    {"SuperHard", "\u0635\u0639\u0628 \u062C\u062F\u0627\u064B"},
    {"Expert", "\u062E\u0628\u064A\u0631"},  // expert
}};
const char* const kExpertPartner = "\u0634\u0631\u064A\u0643 \u062E\u0628\u064A\u0631";  // an expert partner
const char* const kChosen = "\u0645\u062E\u062A\u0627\u0631";  // chosen
// Kept between runs: the settings and the statistics.
const char* const kSettings = "\u0627\u0644\u0625\u0639\u062F\u0627\u062F\u0627\u062A";        // settings
const char* const kStatistics = "\u0627\u0644\u0625\u062D\u0635\u0627\u0626\u064A\u0627\u062A";      // statistics
const char* const kReset = "\u062A\u0635\u0641\u064A\u0631";                                    // reset (to zero)
const char* const kResetQuestion =
    "\u0645\u0633\u062D \u0643\u0644 \u0627\u0644\u0625\u062D\u0635\u0627\u0626\u064A\u0627\u062A\u061F";  // erase all statistics?

constexpr Color kGoldText{0.98f, 0.82f, 0.4f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr Color kInk{0.24f, 0.12f, 0.05f, 1};

// Menu layout, in the menu's own units (its middle is the spot of middlePos).
constexpr float kHeadingY = 290;
constexpr Vector3 kBackAt{470, 290, -2};

using SceneKit::AddCaption;
using SceneKit::AddSprite;
using SceneKit::Child;

/// A button named after the operation it calls, bound by name on its first frame, with a
/// caption on it.
GameObject& MenuButton(Scene& scene, GameObject& parent, const std::string& operation, Vector3 local,
                       std::shared_ptr<const SpriteCollection> art, float w, float h, int index, const char* caption,
                       float textSize, Color color) {
    GameObject& b = Child(scene, &parent, operation, local);
    SceneKit::MakePressable(b, std::move(art), w, h, index);
    b.AddComponent<AssignButtonTarget>();
    if (caption)
        AddCaption<SetArabic3dText>(Child(scene, &b, operation + "Caption", {0, 4, -1}), caption, textSize, color);
    return b;
}

/// A menu template: the panel, its heading and (for all but the main menu) the back button.
GameObject& MenuTemplate(Scene& scene, const char* name, const char* tag, const char* heading, const char* back) {
    const MenuArt& art = MenuArt::Get();
    GameObject& menu = scene.CreateTemplate(name);
    menu.SetTag(tag);
    AddSprite(Child(scene, &menu, "Panel", {0, 0, 1}), art.panel, MenuArt::kPanelWidth, MenuArt::kPanelHeight);
    if (heading)
        AddCaption<SetArabic3dText>(Child(scene, &menu, "Heading", {0, kHeadingY, -1}), heading, 62, kGoldText);
    if (back)
        MenuButton(scene, menu, back, kBackAt, art.backButton, MenuArt::kBackWidth, MenuArt::kBackHeight, 0, kBack, 40,
                   kGoldText);
    return menu;
}

// ---- the keys screen: what each key does at the table, one row a key (its action on the right,
// as Arabic reads, the keys on the left)

namespace KeysScreen {
const char* const kTitle = "\u0627\u0644\u0645\u0641\u0627\u062A\u064A\u062D";  // the keys
const char* const kHeading =
    "\u0644\u0648\u062D\u0629 \u0627\u0644\u0645\u0641\u0627\u062A\u064A\u062D";  // the keyboard
struct Row {
    const char* keys;    ///< as printed on the keys, left to right
    const char* action;  ///< logical order, unshaped
};
const std::array<Row, 9> kRows = {{
    {"\u2190  \u2192", "\u0627\u062E\u062A\u0631 \u0648\u0631\u0642\u0629"},  // choose a card
    // play the card, continue
    {"Enter  Space", "\u0627\u0644\u0639\u0628 \u0627\u0644\u0648\u0631\u0642\u0629\u060C \u0645\u062A\u0627\u0628\u0639\u0629"},
    {"7  8  9  0=10  1=11  3=13", "\u0632\u0627\u064A\u062F"},  // bid
    {"P", "\u062A\u0645\u0631\u064A\u0631"},                   // pass
    // choose the trump
    {"H \u2665  D \u2666  S \u2660  C \u2663",
     "\u0627\u062E\u062A\u0631 \u0627\u0644\u0637\u0631\u0646\u064A\u0628"},
    // the last set, the round's review (on the score banner)
    {"L  R", "\u0622\u062E\u0631 \u0644\u0645\u0629\u060C \u0645\u0631\u0627\u062C\u0639\u0629 \u0627\u0644\u062C\u0648\u0644\u0629"},
    {"I  ?", "\u062A\u0644\u0645\u064A\u062D"},                // a hint
    {"Z  Backspace", "\u062A\u0631\u0627\u062C\u0639"},        // undo
    // back, pause
    {"Esc", "\u0631\u062C\u0648\u0639\u060C \u0625\u064A\u0642\u0627\u0641 \u0645\u0624\u0642\u062A"},
}};

GameObject& Make(Scene& scene);
}  // namespace KeysScreen

// The main menu: "continue" while a game is saved, a new game, the settings beside the
// statistics, the two links and the exit, one row under the other and centred on the menu. A
// link's button is there only when its link is configured and well formed (nothing is ever opened
// in its place); the rows that remain close up. With "continue" and both links the two links share
// a row, so that six rows at most stand on the panel.
GameObject& MakeMainMenu(Scene& scene, const MenuSceneSettings& s) {
    const MenuArt& art = MenuArt::Get();
    GameObject& menu = MenuTemplate(scene, "MainMenu", MenuSceneSettings::kMainMenuTag, nullptr, nullptr);
    using Row = std::vector<std::pair<const char*, const char*>>;  // right to left
    std::vector<Row> rows;
    const bool saved = GameStore::Current().savedGame().has_value();
    if (saved) rows.push_back({{"Continue", kContinue}});
    rows.push_back({{"New", kNewGame}});
    rows.push_back({{"Settings", kSettings}, {"Statistics", kStatistics}});
    rows.push_back({{"Help", KeysScreen::kTitle}});
    const bool rate = WebLink::IsOpenable(s.rateUrl), other = WebLink::IsOpenable(s.otherGameUrl);
    if (saved && rate && other) {
        rows.push_back({{"Rate", kRate}, {"Play", kOtherGame}});
    } else {
        if (rate) rows.push_back({{"Rate", kRate}});
        if (other) rows.push_back({{"Play", kOtherGame}});
    }
    rows.push_back({{"Exit", kExit}});
    const float kPitch = rows.size() > 5 ? 112.f : 130.f;  // six rows (both links) close up to stay on the panel
    constexpr float kPairGap = 20;  // between the two halves of a shared row
    const float top = float(rows.size() - 1) * kPitch / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - float(i) * kPitch;
        if (rows[i].size() == 1) {
            MenuButton(scene, menu, rows[i][0].first, {0, y, -2}, art.button, MenuArt::kButtonWidth,
                       MenuArt::kButtonHeight, 0, rows[i][0].second, 52, kInk);
            continue;
        }
        const float half = (MenuArt::kButtonWidth - kPairGap) / 2;
        for (std::size_t k = 0; k < 2; ++k)
            MenuButton(scene, menu, rows[i][k].first, {k == 0 ? (half + kPairGap) / 2 : -(half + kPairGap) / 2, y, -2},
                       art.smallButton, half, MenuArt::kButtonHeight, 0, rows[i][k].second, 44, kInk);
    }
    return menu;
}

GameObject& MakePlaceMenu(Scene& scene) {
    const MenuArt& art = MenuArt::Get();
    const TableArt& table = TableArt::Get();
    GameObject& menu = MenuTemplate(scene, "PlaceMenu", MenuSceneSettings::kPlaceMenuTag, kChoosePlace, "BackToMenu");
    for (int p = 0; p < 4; ++p) {
        // Read from the right: place 1 at the top right, place 4 at the bottom left.
        const Vector3 at{p % 2 == 0 ? 250.f : -250.f, p < 2 ? 95.f : -185.f, -2};
        GameObject& b = MenuButton(scene, menu, "Place" + std::to_string(p + 1), at, table.tables, MenuArt::kPlaceWidth,
                                   MenuArt::kPlaceHeight, p, kPlaces[static_cast<std::size_t>(p)], 54, kCream);
        AddSprite(Child(scene, &b, "Frame", {0, 0, -0.5f}), art.placeFrame, MenuArt::kPlaceFrameWidth,
                  MenuArt::kPlaceFrameHeight);
    }
    return menu;
}

GameObject& MakeAvatarMenu(Scene& scene) {
    const MenuArt& art = MenuArt::Get();
    const TableArt& table = TableArt::Get();
    GameObject& menu =
        MenuTemplate(scene, "AvatarMenu", MenuSceneSettings::kAvatarMenuTag, kChooseAvatar, "BackToPlace");
    for (std::size_t n = 0; n < kAvatars.size(); ++n) {
        const float x = 440 - float(n % 5) * 220, y = n < 5 ? 110.f : -170.f;
        GameObject& b = MenuButton(scene, menu, kAvatars[n].operation, {x, y, -2}, table.avatars, TableArt::kAvatarSize,
                                   TableArt::kAvatarSize, int(n), nullptr, 0, kCream);
        // The ring lies behind the portrait; the name below it.
        AddSprite(Child(scene, &b, "Ring", {0, 0, 0.5f}), art.avatarRing, MenuArt::kAvatarRing, MenuArt::kAvatarRing);
        AddCaption<SetArabic3dText>(Child(scene, &b, "Name", {0, -112, -1}), kAvatars[n].caption, 36, kCream);
        b.GetComponent<BoxCollider>()->size = {MenuArt::kAvatarRing, MenuArt::kAvatarRing + 40, 4};
    }
    return menu;
}

// ---- the expert partner's choice: a button that turns it on and off, marked "chosen" while on

/// Shows the "chosen" mark of the expert partner's button while MenuGlobalData::expertPartner is
/// set; unchosen, the mark is there but clear (so that its caption is shaped like every other).
class ExpertPartnerTick : public Behaviour<ExpertPartnerTick> {
protected:
    void Update() override {
        GameObject* tick = gameObject().FindChild("ExpertPartnerTick");
        TextMesh* text = tick != nullptr ? tick->GetComponent<TextMesh>() : nullptr;
        const float alpha = MenuGlobalData::expertPartner ? 1.f : 0.f;
        if (text == nullptr || text->color.a == alpha) return;
        text->color.a = alpha;
        Engine::current().MarkChanged();
    }
};

void MakeExpertPartnerButton(Scene& scene, GameObject& menu) {
    const MenuArt& art = MenuArt::Get();
    GameObject& b = MenuButton(scene, menu, "ExpertPartner", {-400, -5, -2}, art.smallButton,
                               MenuArt::kSmallButtonWidth, MenuArt::kSmallButtonHeight, 0, kExpertPartner, 40, kInk);
    b.AddComponent<ExpertPartnerTick>();
    GameObject& tick = Child(scene, &b, "ExpertPartnerTick", {0, -100, -1});
    AddCaption<SetArabic3dText>(tick, kChosen, 44, kGoldText);
    tick.GetComponent<TextMesh>()->color.a = MenuGlobalData::expertPartner ? 1.f : 0.f;
}

/// The level chosen last (kept between runs) is marked "chosen" beside its button.
void MarkRememberedLevel(Scene& scene, GameObject& menu) {
    const std::array<int, kDifficulties.size()> levels = {{0, 1, 2, 4}};
    for (std::size_t i = 0; i < kDifficulties.size(); ++i) {
        GameObject* button = menu.FindChild(kDifficulties[i].operation);
        if (!button) continue;
        GameObject& mark = Child(scene, button, std::string(kDifficulties[i].operation) + "Chosen", {345, 4, -1});
        SceneKit::AddText(mark, "", 40, kGoldText);
        auto& caption = mark.AddComponent<SettingCaption>();
        caption.isOn = [level = levels[i]] { return GameStore::Current().settings().level == level; };
        caption.onText = kChosen;
        caption.hideWhenOff = true;
    }
}

GameObject& MakeDifficultyMenu(Scene& scene, bool offerExpert) {
    const MenuArt& art = MenuArt::Get();
    GameObject& menu = MenuTemplate(scene, "DifficaultyMenu", MenuSceneSettings::kDifficaultyMenuTag, kChooseDifficulty,
                                    "BackToPlayer");
    // Four levels, one to three stars (Expert shows three); the partner's choice beside them.
    // Without Expert the three others stand in the middle of the same column, without the partner.
    const std::size_t levels = offerExpert ? kDifficulties.size() : kDifficulties.size() - 1;
    const float x = offerExpert ? 120.f : 0.f;
    const float top = -5 + float(levels - 1) * 60;
    for (std::size_t i = 0; i < levels; ++i)
        MenuButton(scene, menu, kDifficulties[i].operation, {x, top - float(i) * 120, -2}, art.difficulty,
                   MenuArt::kButtonWidth, MenuArt::kButtonHeight, int(i < 2 ? i : 2), kDifficulties[i].caption, 52,
                   kInk);
    if (offerExpert) MakeExpertPartnerButton(scene, menu);
    MarkRememberedLevel(scene, menu);
    return menu;
}

// ---- kept between runs: the settings and statistics screens and the reset question

/// The settings screen: the settings' list (SettingsList), its names from the panel's right,
/// their buttons bound by name to MenuInput.
GameObject& MakeSettingsMenu(Scene& scene) {
    const MenuArt& art = MenuArt::Get();
    GameObject& menu = MenuTemplate(scene, "SettingsMenu", MenuSceneSettings::kSettingsMenuTag, kSettings, "BackToMenu");
    SettingsList::Layout layout;
    layout.top = 180;  // room for five rows on the panel
    layout.pitch = 112;
    layout.nameX = 540;
    layout.buttonX = -330;
    layout.nameSize = 48;
    layout.stateSize = 46;
    layout.nameColor = kCream;
    layout.stateColor = kInk;
    SettingsList::Build(scene, menu, layout, [&scene, &art](GameObject& parent, const std::string& operation, Vector3 at) -> GameObject& {
        return MenuButton(scene, parent, operation, at, art.smallButton, MenuArt::kSmallButtonWidth,
                          MenuArt::kSmallButtonHeight, 0, nullptr, 0, kInk);
    });
    return menu;
}

// The statistics screen: the figures' names on the right, one column per level, the reset
// button in the top left corner (the back button has the top right).
GameObject& MakeStatisticsMenu(Scene& scene) {
    const MenuArt& art = MenuArt::Get();
    GameObject& menu =
        MenuTemplate(scene, "StatisticsMenu", MenuSceneSettings::kStatisticsMenuTag, kStatistics, "BackToMenu");
    MenuButton(scene, menu, "ResetStatistics", {-470, 290, -2}, art.smallButton, MenuArt::kBackWidth,
               MenuArt::kBackHeight, 0, kReset, 40, kInk);
    constexpr float kLabelRight = 575, kHeaderY = 222, kPitch = 36;  // fourteen rows inside the panel
    constexpr std::array<float, 4> kColumnX = {{205, -5, -215, -425}};
    const auto& rows = StatisticsBoard::Rows();
    const auto& columns = StatisticsBoard::Columns();
    for (std::size_t c = 0; c < columns.size() && c < kColumnX.size(); ++c) {
        AddCaption<SetArabic3dText>(Child(scene, &menu, "StatLevel" + std::to_string(c), {kColumnX[c], kHeaderY, -1}),
                                    columns[c].caption, 36, kGoldText);
        for (std::size_t r = 0; r < rows.size(); ++r)
            SceneKit::AddText(Child(scene, &menu, StatisticsBoard::CellName(r, c),
                                    {kColumnX[c], kHeaderY - float(r + 1) * kPitch, -1}),
                              "0", 32, kCream);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        GameObject& label =
            Child(scene, &menu, "StatName" + std::to_string(r), {kLabelRight, kHeaderY - float(r + 1) * kPitch, -1});
        AddCaption<SetArabic3dText>(label, rows[r].caption, 30, kCream, false);
        label.GetComponent<TextMesh>()->alignment = TextMesh::Alignment::Right;
    }
    menu.AddComponent<StatisticsBoard>();
    return menu;
}

GameObject& KeysScreen::Make(Scene& scene) {
    GameObject& menu = MenuTemplate(scene, "HelpMenu", MenuSceneSettings::kHelpMenuTag, kHeading, "BackToMenu");
    constexpr float kTop = 196, kPitch = 58, kActionRight = 560, kKeysX = -250;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const float y = kTop - float(i) * kPitch;
        GameObject& action = Child(scene, &menu, "HelpAction" + std::to_string(i), {kActionRight, y, -1});
        AddCaption<SetArabic3dText>(action, kRows[i].action, 40, kCream);
        action.GetComponent<TextMesh>()->alignment = TextMesh::Alignment::Right;
        SceneKit::AddText(Child(scene, &menu, "HelpKeys" + std::to_string(i), {kKeysX, y, -1}), kRows[i].keys, 40,
                          kGoldText);
    }
    return menu;
}

/// The question before the statistics are reset, over the dimmer like the exit dialog.
GameObject& MakeResetDialog(Scene& scene, GameObject& root) {
    const MenuArt& art = MenuArt::Get();
    GameObject& dialog = Child(scene, &root, "DialogReset", {0, 0, -60});
    AddSprite(dialog, art.dialog, MenuArt::kDialogWidth, MenuArt::kDialogHeight);
    AddCaption<SetArabic3dText>(Child(scene, &dialog, "ResetQuestion", {0, 80, -1}), kResetQuestion, 56, kGoldText);
    MenuButton(scene, dialog, "ResetConfirm", {170, -90, -2}, art.smallButton, MenuArt::kSmallButtonWidth,
               MenuArt::kSmallButtonHeight, 0, kYes, 50, kInk);
    MenuButton(scene, dialog, "ResetCancel", {-170, -90, -2}, art.smallButton, MenuArt::kSmallButtonWidth,
               MenuArt::kSmallButtonHeight, 0, kNo, 50, kInk);
    dialog.SetActive(false);
    return dialog;
}

}  // namespace

void RegisterMenuScene(const MenuSceneSettings& settings) {
    auto first = std::make_shared<bool>(true);
    Engine::current().RegisterScene("menu", [settings, first](Scene& scene) {
        MenuSceneSettings s = settings;
        if (!*first) s.firstScreen.clear();  // the first screen asked for is the first build's only
        *first = false;
        BuildMenuScene(scene, s);
    });
}

void BuildMenuScene(Scene& scene, const MenuSceneSettings& s) {
    const MenuArt& art = MenuArt::Get();
    const TableArt& table = TableArt::Get();

    // ---- camera, backdrop and the game's name
    Child(scene, nullptr, "MenuCamera", {0, 0, -300}).AddComponent<Camera>();
    AddSprite(Child(scene, nullptr, "Backdrop", {0, 0, 100}), art.backdrop, 1920, 1080);
    GameObject& title = Child(scene, nullptr, "Title", {0, 420, -10});
    AddSprite(title, art.title, MenuArt::kTitleWidth * 0.8f, MenuArt::kTitleHeight * 0.8f);
    AddCaption<SetArabic3dText>(Child(scene, &title, "TitleText", {0, 4, -1}), kGameName, 104, kGoldText);

    // ---- the controller on the root of the menus' hierarchy, and its spots
    GameObject& root = Child(scene, nullptr, "Menu", {});
    GameObject& middle = Child(scene, &root, "MiddlePos", s.middlePos);
    GameObject& right = Child(scene, &root, "RightPos", s.rightPos);
    GameObject& left = Child(scene, &root, "LeftPos", s.leftPos);

    // ---- the dimmer (it catches the presses meant for what lies under it) and the exit dialog
    GameObject& dimmer = Child(scene, &root, "Dimmer", {0, 0, -40});
    AddSprite(dimmer, table.dimmer, 1920, 1080);
    dimmer.AddComponent<BoxCollider>().size = {1920, 1080, 2};
    dimmer.SetActive(false);
    GameObject& dialog = Child(scene, &root, "DialogExit", {0, 0, -60});
    AddSprite(dialog, art.dialog, MenuArt::kDialogWidth, MenuArt::kDialogHeight);
    AddCaption<SetArabic3dText>(Child(scene, &dialog, "Question", {0, 80, -1}), kExitQuestion, 60, kGoldText);
    MenuButton(scene, dialog, "ExitConfirm", {170, -90, -2}, art.smallButton, MenuArt::kSmallButtonWidth,
               MenuArt::kSmallButtonHeight, 0, kYes, 50, kInk);
    MenuButton(scene, dialog, "ExitCancel", {-170, -90, -2}, art.smallButton, MenuArt::kSmallButtonWidth,
               MenuArt::kSmallButtonHeight, 0, kNo, 50, kInk);
    dialog.SetActive(false);

    // ---- the menus
    auto& menu = root.AddComponent<MenuInput>();
    menu.menuSpeed = s.menuSpeed;
    menu.middlePos = &middle;
    menu.rightPos = &right;
    menu.leftPos = &left;
    menu.MainMenu = &MakeMainMenu(scene, s);
    menu.PlaceMenu = &MakePlaceMenu(scene);
    menu.AvatarMenu = &MakeAvatarMenu(scene);
    menu.DifficaultyMenu = &MakeDifficultyMenu(scene, s.offerExpert);
    menu.DialogExit = &dialog;
    menu.Dimmer = &dimmer;
    menu.rateUrl = s.rateUrl;
    menu.otherGameUrl = s.otherGameUrl;
    menu.gameLoadFrames = s.gameLoadFrames;
    menu.SettingsMenu = &MakeSettingsMenu(scene);
    menu.StatisticsMenu = &MakeStatisticsMenu(scene);
    menu.DialogReset = &MakeResetDialog(scene, root);
    if (s.firstScreen == "settings") menu.firstMenu = menu.SettingsMenu;
    if (s.firstScreen == "statistics") menu.firstMenu = menu.StatisticsMenu;
    menu.HelpMenu = &KeysScreen::Make(scene);
    if (s.firstScreen == "keys") menu.firstMenu = menu.HelpMenu;
}
