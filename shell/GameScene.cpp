#include "GameScene.h"

#include <algorithm>
#include <array>
#include <functional>

#include "GameSaver.h"
#include "GameStore.h"
#include "HintControl.h"
#include "SceneKit.h"
#include "PauseSettings.h"
#include "SettingsList.h"
#include "StatisticsRecorder.h"
#include "UndoControl.h"
#include "shell/art/Sounds.h"
#include "shell/art/TableArt.h"
#include "shell/art/HandArt.h"
#include "flow/GameMind.h"
#include "flow/RoundReplay.h"
#include "input/HumanPlayback.h"
#include "input/InputHandler.h"
#include "platform/ArabicShaper.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "table/CardPick.h"
#include "table/DealReplay.h"
#include "table/EnemyCards.h"
#include "table/EnemyScene.h"
#include "table/FloatingText.h"
#include "table/ForcedCardPlay.h"
#include "table/GameOverBanner.h"
#include "table/HandCaption.h"
#include "table/LastSetView.h"
#include "table/PlayerScene.h"
#include "table/RoundReview.h"
#include "table/SceneManager.h"
#include "table/ScoreBanner.h"
#include "table/ThrowLine.h"
#include "table/TurnMarker.h"

namespace {

// Captions, in logical order; they are shaped when the scene is built.
const char* const kPass = "\u062A\u0645\u0631\u064A\u0631";                            // pass
const char* const kContinue = "\u0645\u062A\u0627\u0628\u0639\u0629";                  // continue
const char* const kNewGame = "\u0644\u0639\u0628\u0629 \u062C\u062F\u064A\u062F\u0629"; // new game
const char* const kMenu = "\u0627\u0644\u0642\u0627\u0626\u0645\u0629";                // the menu
const char* const kUs = "\u0646\u062D\u0646";                                          // us
const char* const kThem = "\u0647\u0645";                                              // them
const char* const kScore = "\u0627\u0644\u0646\u062A\u064A\u062C\u0629";               // the score
const char* const kWeWon = "\u0641\u0632\u0646\u0627!";                                // we won!
const char* const kTheyWon = "\u0641\u0627\u0632\u0648\u0627!";                        // they won!
const char* const kChooseTrump = "\u0627\u062E\u062A\u0631 \u0627\u0644\u0637\u0631\u0646\u064A\u0628";  // choose the trump
const char* const kYourBid = "\u0643\u0645 \u0644\u0645\u0629\u061F";                 // how many sets?
// The state of the game on show.
const char* const kPartner = "\u0634\u0631\u064A\u0643\u0643";                                  // your partner
const char* const kRoundSets = "\u0644\u0645\u0627\u062A \u0627\u0644\u062C\u0648\u0644\u0629";  // sets this round
const char* const kGamePoints = "\u0646\u0642\u0627\u0637 \u0627\u0644\u0644\u0639\u0628\u0629"; // game points
const char* const kPlayTo = "\u0627\u0644\u0644\u0639\u0628\u0629 \u0625\u0644\u0649 51";       // the game goes to 51
const char* const kLastSet = "\u0622\u062E\u0631 \u0644\u0645\u0629";                         // the last set
const char* const kPaused = "\u0627\u0644\u0644\u0639\u0628\u0629 \u0645\u062A\u0648\u0642\u0641\u0629";  // the game is paused
const char* const kTapToGoOn = "\u0627\u0636\u063A\u0637 \u0644\u0644\u0645\u062A\u0627\u0628\u0639\u0629";  // press to continue
const std::array<const char*, 4> kPlaces = {
    "\u0627\u0644\u0645\u0642\u0647\u0649",        // the café
    "\u0627\u0644\u0628\u062D\u0631",              // the sea
    "\u0627\u0644\u062F\u064A\u0648\u0627\u0646",  // the diwan
    "\u0627\u0644\u062D\u062F\u064A\u0642\u0629"}; // the garden

constexpr Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr Color kInk{0.16f, 0.12f, 0.1f, 1};
constexpr Color kGoldText{0.98f, 0.82f, 0.4f, 1};

using SceneKit::AddSprite;
using SceneKit::AddText;
using SceneKit::Child;

/// A banner: a panel whose first child holds the text.
GameObject& Banner(Scene& scene, GameObject* parent, const std::string& name, Vector3 local,
                   std::shared_ptr<const SpriteCollection> art, float w, float h, float textSize, Color color) {
    GameObject& banner = Child(scene, parent, name, local);
    GameObject& line = Child(scene, &banner, name + "Text", {0, 0, -1});
    AddText(line, "", textSize, color);
    AddSprite(banner, std::move(art), w, h);
    return banner;
}

GameObject& MakeButton(Scene& scene, GameObject* parent, const std::string& operation, GameObject& target,
                       Vector3 local, std::shared_ptr<const SpriteCollection> art, float w, float h,
                       const std::string& label, float textSize) {
    GameObject& b = Child(scene, parent, operation, local);
    b.SetLayer(GameSceneSettings::kUiLayer);
    AddSprite(b, std::move(art), w, h);
    auto& collider = b.AddComponent<BoxCollider>();
    collider.size = {w, h, 4};
    auto& button = b.AddComponent<Button>();
    button.target = &target;
    button.operation = operation;
    if (!label.empty()) AddText(Child(scene, &b, operation + "Label", {0, 2, -1}), label, textSize, kInk);
    return b;
}

GameObject& CardTemplate(Scene& scene, CardSigns sign, int rank) {
    const TableArt& art = TableArt::Get();
    GameObject& card = scene.CreateTemplate(Cards::Make(sign, rank));
    card.SetLayer(GameSceneSettings::kHandLayer);
    AddSprite(card, art.faces[static_cast<std::size_t>(sign)], TableArt::kCardWidth, TableArt::kCardHeight, rank - 2);
    auto& collider = card.AddComponent<BoxCollider>();
    collider.size = {float(TableArt::kCardWidth), float(TableArt::kCardHeight), 2};
    card.AddComponent<AudioSource>();
    card.AddComponent<CardPick>().cardThrowSound = Sounds::Get().cardThrow;
    return card;
}

// ---------------------------------------------------------------- the state of the game on show
// Where each seat shows the contract when it won the bidding: the trump sign and the bid banner,
// local to the seat's view. Each pair sits beside its own avatar, clear of every other seat's
// avatar, bid banner and cards and of the score board: the human's right of the avatar (between
// it and the hand), the side seats' below theirs, the partner's right of the avatar.
struct ContractBadgeAt {
    Vector3 sign, bid;
};
constexpr std::array<ContractBadgeAt, 4> kContractBadgeAt = {{{{124, 45, -2}, {124, -35, -2}},
                                                               {{-45, -140, -2}, {45, -140, -2}},
                                                               {{128, 30, -2}, {128, -50, -2}},
                                                               {{45, -140, -2}, {-45, -140, -2}}}};
constexpr float kTrumpSignSize = 80;
// The turn marker's chevron sits outside the ring where the seat has room: below the human,
// above the side seats, left of the partner (degrees the seat's marker spot is turned).
constexpr std::array<float, 4> kTurnChevronTurn = {{180, 0, 90, 0}};

/// The gold frame that marks the standing highest bid, behind the banner's text.
void AddHighestBidFrame(Scene& scene, SeatScene& view, float w, float h) {
    GameObject& frame = Child(scene, view.BiddingBanner, "HighestBidFrame", {0, 0, -0.5f});
    AddSprite(frame, TableArt::Get().highestBidFrame, w + 32, h + 32);
    frame.SetActive(false);
    view.highestBidFrame = &frame;
}

/// The ring with its chevron, and one spot per seat centred on the seat's avatar.
TurnMarker& BuildTurnMarker(Scene& scene, const std::array<GameObject*, 4>& seats) {
    const TableArt& art = TableArt::Get();
    GameObject& marker = Child(scene, nullptr, "TurnMarker", {});
    AddSprite(marker, art.turnRing, 200, 200);
    AddSprite(Child(scene, &marker, "TurnChevron", {0, 125, 0}), art.turnChevron, 64, 52);
    auto& turn = marker.AddComponent<TurnMarker>();
    for (std::size_t seat = 0; seat < 4; ++seat) {
        // Behind the avatar (the ring is wider than it), before the table.
        GameObject& spot = Child(scene, seats[seat], "TurnSpot", {0, 0, 1});
        spot.SetLocalRotation(Quaternion::RollZ(kTurnChevronTurn[seat]));
        turn.seatSpots[seat] = &spot;
    }
    marker.SetActive(false);
    return turn;
}

struct GameScoreTexts {
    TextMesh *roundUs, *roundThem, *gameUs, *gameThem;
};

/// The table's score board: for us and them, the sets won this round and the game points, with
/// the target. In the bottom right corner, where no +1 sign rises and no card is dealt.
GameScoreTexts BuildScoreBoard(Scene& scene, const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    // As large as the corner allows: clear of the hand's last card (its edge at x 627) and
    // within the rim; its smallest caption is 30 units, 10 points on a phone's 640x360 screen.
    GameObject& board = Child(scene, nullptr, "RoundScore", {788, -392, -20});
    AddSprite(board, art.gameScoreBoard, 320, 236);
    // Right to left: the row's name, then us, then them.
    constexpr float kLabelX = 70, kUsX = -42, kThemX = -116;
    constexpr float kFigure = SceneManager::kScoreFontSize;  // smaller for a long figure
    AddText(Child(scene, &board, "UsLabel", {kUsX, 80, -1}), shape(kUs), 32, kCream);
    AddText(Child(scene, &board, "ThemLabel", {kThemX, 80, -1}), shape(kThem), 32, kCream);
    AddText(Child(scene, &board, "RoundSetsLabel", {kLabelX, 26, -1}), shape(kRoundSets), 30, kCream, false);
    AddText(Child(scene, &board, "GamePointsLabel", {kLabelX, -28, -1}), shape(kGamePoints), 30, kCream, false);
    GameScoreTexts texts{};
    texts.roundUs = &AddText(Child(scene, &board, "RoundScoreUs", {kUsX, 26, -1}), "0", kFigure, kGoldText);
    texts.roundThem = &AddText(Child(scene, &board, "RoundScoreThem", {kThemX, 26, -1}), "0", kFigure, kGoldText);
    texts.gameUs = &AddText(Child(scene, &board, "GameScoreUs", {kUsX, -28, -1}), "0", kFigure, kGoldText);
    texts.gameThem = &AddText(Child(scene, &board, "GameScoreThem", {kThemX, -28, -1}), "0", kFigure, kGoldText);
    AddText(Child(scene, &board, "PlayTo", {0, -84, -1}), shape(kPlayTo), 30, kCream, false);
    return texts;
}

/// The "last set" control (hidden until the first set of a round is closed) and its view, a
/// panel above everything on the table with each seat's card on that seat's side.
LastSetView& BuildLastSet(Scene& scene, const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& control = Child(scene, nullptr, "LastSet", {785, -215, -120});
    control.SetLayer(GameSceneSettings::kUiLayer);
    AddSprite(control, art.button, 220, 80);
    control.AddComponent<BoxCollider>().size = {220, 80, 4};
    AddText(Child(scene, &control, "LastSetLabel", {0, 2, -1}), shape(kLastSet), 34, kInk);
    auto& view = control.AddComponent<LastSetView>();

    GameObject& panel = Child(scene, nullptr, "LastSetPanel", {0, 20, -160});
    AddSprite(panel, art.lastSetPanel, 760, 600);
    AddText(Child(scene, &panel, "LastSetTitle", {0, 255, -1}), shape(kLastSet), 40, kGoldText);
    const std::array<Vector3, 4> cardAt = {{{0, -170, -1}, {245, -30, -1}, {0, 110, -1}, {-245, -30, -1}}};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        GameObject& card = Child(scene, &panel, "LastSetCard" + std::to_string(seat), cardAt[seat]);
        view.cardPictures[seat] = &AddSprite(card, art.back, TableArt::kCardWidth, TableArt::kCardHeight);
    }
    GameObject& frame = Child(scene, &panel, "LastSetWinner", {});
    AddSprite(frame, art.lastSetWinnerFrame, TableArt::kCardWidth + 26, TableArt::kCardHeight + 26);
    view.winnerFrame = &frame;
    view.panel = &panel;
    panel.SetActive(false);
    control.SetActive(false);
    return view;
}

// ---------------------------------------------------------------- kept between runs
// The statistics recorder, and the settings over the paused table: the pause banner's settings
// button opens the settings' list (the main menu's, SettingsList) on a panel in place of the
// banner; its back button (or the back key) brings the banner back.
const char* const kSettings = "\u0627\u0644\u0625\u0639\u062F\u0627\u062F\u0627\u062A";  // settings
const char* const kBack = "\u0631\u062C\u0648\u0639";                                      // back

void AddPauseSettings(Scene& scene, SceneManager& director, GameObject& pauseHolder,
                      const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& holder = Child(scene, nullptr, "PauseSettings", {0, 20, -210});
    auto& settings = holder.AddComponent<PauseSettings>();
    GameObject& list = Child(scene, &holder, "PauseSettingsPanel", {});
    AddSprite(list, art.lastSetPanel, 980, 590);
    AddText(Child(scene, &list, "PauseSettingsTitle", {0, 226, -1}), shape(kSettings), 52, kGoldText);
    MakeButton(scene, &list, "BackToPause", holder, {-330, 226, -2}, art.button, 200, 80, shape(kBack), 36);
    SettingsList::Layout layout;
    layout.top = 136;
    layout.pitch = 88;
    layout.nameX = 420;
    layout.buttonX = -250;
    layout.nameSize = 40;
    layout.stateSize = 34;
    layout.nameColor = kCream;
    layout.stateColor = kInk;
    SettingsList::Build(scene, list, layout, [&scene, &holder, &art](GameObject& parent, const std::string& operation,
                                                                     Vector3 at) -> GameObject& {
        return MakeButton(scene, &parent, operation, holder, at, art.button, 250, 80, "", 0);
    });
    list.SetActive(false);

    GameObject* banner = pauseHolder.firstChild();
    if (GameObject* open = banner ? banner->FindChild("Settings") : nullptr) open->GetComponent<Button>()->target = &holder;
    settings.director = &director;
    settings.banner = banner;
    settings.list = &list;
    director.pauseHeld = [&settings] { return settings.holdsPause(); };
}

void AddStatisticsRecorder(Scene& scene) { Child(scene, nullptr, "StatisticsRecorder", {}).AddComponent<StatisticsRecorder>(); }

/// The game kept in the data folder after every decision, for "continue" on the main menu.
void AddGameSaver(Scene& scene, SceneManager& director) {
    auto& saver = Child(scene, nullptr, "GameSaver", {}).AddComponent<GameSaver>();
    saver.opponents = [&director] { return director.opponents(); };
}

/// The pause banner, parked (and hidden) in its holder: it says that the game is paused, and a
/// tap anywhere, its continue button or the back key goes on; its menu button leaves the game.
GameObject& BuildPauseBanner(Scene& scene, GameObject& director, const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& holder = Child(scene, nullptr, "PauseBannerHolder", {0, 1300, -200});
    GameObject& banner = Child(scene, &holder, "PauseBanner", {});
    AddSprite(banner, art.pausePanel, 760, 380);
    AddText(Child(scene, &banner, "PauseTitle", {0, 100, -1}), shape(kPaused), 64, kGoldText);
    AddText(Child(scene, &banner, "PauseHint", {0, 22, -1}), shape(kTapToGoOn), 34, kCream, false);
    MakeButton(scene, &banner, "NextRound", director, {-245, -100, -2}, art.button, 200, 92, shape(kContinue), 38);
    MakeButton(scene, &banner, "NewGame", director, {0, -100, -2}, art.button, 200, 92, shape(kMenu), 38);
    // Bound to the settings over the paused table once they are built (AddPauseSettings).
    MakeButton(scene, &banner, "Settings", banner, {245, -100, -2}, art.button, 200, 92, shape(kSettings), 34);
    // A tap anywhere else on the paused table goes on too: a catcher behind the buttons, wider
    // than the view.
    GameObject& catcher = Child(scene, &banner, "TapToResume", {0, 0, 5});
    catcher.SetLayer(GameSceneSettings::kUiLayer);
    catcher.AddComponent<BoxCollider>().size = {2400, 1500, 2};
    auto& resume = catcher.AddComponent<Button>();
    resume.target = &director;
    resume.operation = "NextRound";
    banner.SetActive(false);
    return holder;
}

// ---------------------------------------------------------------- the play rule at the hand
// The throw line past which a dragged card is played (the hand's height plus the throw distance,
// behind the cards) and, just above it, the caption line: the hint of the game's first turn
// and a locked card's answer.
const char* const kHowToPlay =  // press the card twice or drag it above the line to play it
    "\u0627\u0636\u063A\u0637 \u0639\u0644\u0649 \u0627\u0644\u0648\u0631\u0642\u0629 \u0645\u0631\u062A\u064A\u0646 "
    "\u0623\u0648 \u0627\u0633\u062D\u0628\u0647\u0627 \u0641\u0648\u0642 \u0627\u0644\u062E\u0637 "
    "\u0644\u062A\u0644\u0639\u0628\u0647\u0627";
const char* const kMustFollow = "\u0639\u0644\u064A\u0643 \u0623\u0646 \u062A\u0644\u0639\u0628 ";  // you must play
const char* const kNotYourTurn = "\u0644\u064A\u0633 \u062F\u0648\u0631\u0643";                     // not your turn
const std::array<const char*, 4> kSuitNames = {
    "\u0643\u0628\u0629",                          // hearts
    "\u062F\u064A\u0646\u0627\u0631\u064A",     // diamonds
    "\u0628\u0633\u062A\u0648\u0646\u064A",     // spades
    "\u0633\u0628\u0627\u062A\u064A"};           // clubs

void AddHandGuides(Scene& scene, const GameSceneSettings& s, InputHandler& input) {
    const HandArt& art = HandArt::Get();
    const float lineY = s.handY + CardPick::kThrowDistance;
    GameObject& lineObject = Child(scene, nullptr, "ThrowLine", {0, lineY, 0.5f});
    // The picture's dashes lie below its middle (the arrow is above them): they sit on lineY.
    GameObject& picture = Child(scene, &lineObject, "ThrowLineArt", {0, HandArt::kLineHeight * 0.12f, 0});
    auto& line = lineObject.AddComponent<ThrowLine>();
    line.line = &AddSprite(picture, art.throwLine, HandArt::kLineWidth, HandArt::kLineHeight);
    input.throwLine = &line;

    GameObject& captionObject = Child(scene, nullptr, "HandCaption", {0, lineY + 50, -15});
    GameObject& panel = Child(scene, &captionObject, "HandCaptionPanel", {});
    auto& caption = captionObject.AddComponent<HandCaption>();
    caption.panel = &panel;
    caption.backing = &AddSprite(panel, art.captionBacking, HandArt::kHintWidth, HandArt::kCaptionHeight);
    caption.text = &AddText(Child(scene, &panel, "HandCaptionText", {0, 0, -1}), "", 36, kCream);
    caption.hint = kHowToPlay;
    caption.mustFollow = kMustFollow;
    for (std::size_t i = 0; i < kSuitNames.size(); ++i) caption.suitNames[i] = kSuitNames[i];
    caption.notYourTurn = kNotYourTurn;
    caption.answerTime = 1.5f;
    caption.hintWidth = HandArt::kHintWidth;
    caption.answerWidth = HandArt::kAnswerWidth;
    caption.height = HandArt::kCaptionHeight;
    input.handCaption = &caption;
}

// ---------------------------------------------------------------- the hint and the player's play settings
// The hint button sits below the human's avatar, left of the hand (clear of the turn marker's
// chevron); the gold frames it lays over the hinted card or button; the one-tap setting for the
// input and the forced card played by itself.
const char* const kHint = "\u062A\u0644\u0645\u064A\u062D";  // hint

void AddHintAndPlaySettings(Scene& scene, GameObject& referee, InputHandler& input,
                            const std::vector<GameObject*>& slots, GameObject& suitPanel,
                            const std::array<GameObject*, 7>& bidButtons,
                            const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& holder = Child(scene, nullptr, "Hint", {});
    auto& hint = holder.AddComponent<HintControl>();
    hint.mind = referee.GetComponent<GameMind>();
    hint.button = &MakeButton(scene, nullptr, "HintButton", holder, {-790, -452, -120}, art.button, 160, 66,
                              shape(kHint), 32);
    hint.button->GetComponent<Button>()->operation = "Hint";
    GameObject& cardMark = Child(scene, &holder, "HintCardFrame", {});
    AddSprite(cardMark, art.lastSetWinnerFrame, TableArt::kCardWidth + 26, TableArt::kCardHeight + 26);
    hint.cardMark = &cardMark;
    GameObject& buttonMark = Child(scene, &holder, "HintButtonFrame", {});
    AddSprite(buttonMark, art.highestBidFrame, 152, 124);
    hint.buttonMark = &buttonMark;
    hint.handSlots = slots;
    hint.bidButtons = bidButtons;
    const std::array<const char*, 4> suitOps = {"HeartsButton", "DiamondsButton", "SpadesButton", "ClubsButton"};
    for (std::size_t i = 0; i < 4; ++i) hint.suitButtons[i] = suitPanel.FindChild(suitOps[i]);
    GameObject* recorder = scene.Find("StatisticsRecorder");
    if (auto* r = recorder ? recorder->GetComponent<StatisticsRecorder>() : nullptr)
        hint.onHintUsed = [r] { r->OnHintUsed(); };

    input.hint = [&hint] { hint.Ask(); };  // the keyboard's I and ?
    input.oneTapPlays = [] { return GameStore::Current().settings().oneTapPlay; };
    auto& forced = Child(scene, nullptr, "ForcedCardPlay", {}).AddComponent<ForcedCardPlay>();
    forced.handSlots = slots;
    forced.enabled = [] { return GameStore::Current().settings().autoPlayForcedCard; };
}

// ---------------------------------------------------------------- undo
// The undo button takes the human's last card back while its set is open; it stands in the
// hint button's corner, the hint being on show only during the human's turn and undo only
// after the human's card.
const char* const kUndo = "\u062A\u0631\u0627\u062C\u0639";  // undo

void AddUndo(Scene& scene, GameObject& referee, SceneManager& director, InputHandler& input,
             const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& holder = Child(scene, nullptr, "Undo", {});
    auto& undo = holder.AddComponent<UndoControl>();
    undo.mind = referee.GetComponent<GameMind>();
    undo.director = &director;
    undo.button = &MakeButton(scene, nullptr, "UndoButton", holder, {-790, -452, -120}, art.button, 160, 66,
                              shape(kUndo), 32);
    undo.button->GetComponent<Button>()->operation = "Undo";
    undo.button->SetActive(false);
    input.undo = [&undo] { undo.Undo(); };  // the keyboard's Z and Backspace
}

// ---------------------------------------------------------------- a resumed game played back
/// The human's recorded answers given at the table while a resumed game's record is played
/// back (GameMind::resume), through the input's own buttons and the cards' play.
void AddHumanPlayback(Scene& scene, InputHandler& input, const std::vector<GameObject*>& slots) {
    auto& playback = Child(scene, nullptr, "HumanPlayback", {}).AddComponent<HumanPlayback>();
    playback.input = &input;
    playback.handSlots = slots;
    playback.recorded = [](RoundDecision::Kind kind) { return RecordPlayback::Due(0, kind); };
    playback.giveUp = [](const std::string& why) {
        if (RecordPlayback* playing = RecordPlayback::Current()) playing->Stop(why);
    };
}

// ---------------------------------------------------------------- the deal's number and its replay
const char* const kDealNumber = "\u0631\u0642\u0645 \u0627\u0644\u062A\u0648\u0632\u064A\u0639";  // the deal's number
const char* const kReplayDeal = "\u0623\u0639\u062F \u0647\u0630\u0627 \u0627\u0644\u062A\u0648\u0632\u064A\u0639";  // replay this deal

/// The score banner's line with the deal's number (the caption on the right, the number left of
/// it, left to right) and the replay button between continue and the menu.
void AddDealReplay(Scene& scene, GameObject& scoreBanner, GameObject& director,
                   const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    auto& replay = scoreBanner.AddComponent<DealReplay>();
    replay.caption = &AddText(Child(scene, &scoreBanner, "DealNumberCaption", {14, -78, -1}), shape(kDealNumber), 34,
                              kCream, false);
    replay.caption->alignment = TextMesh::Alignment::Left;
    replay.number = &AddText(Child(scene, &scoreBanner, "DealNumber", {-14, -78, -1}), "", 34, kGoldText, false);
    replay.number->alignment = TextMesh::Alignment::Right;
    replay.replayButton = &MakeButton(scene, &scoreBanner, "ReplayDeal", scoreBanner, {0, -160, -2}, art.button, 250,
                                      92, shape(kReplayDeal), 30);
    replay.director = director.GetComponent<SceneManager>();
}

// ---------------------------------------------------------------- the round's review
// The score banner's review button (top left of the banner) and the review it opens over the
// table: every hand face up at its seat (small cards: the human's along the bottom, the
// partner's along the top, the opponents' in columns at the sides), the set's four cards in
// front of their seats, the leader's marked by a ribbon and the winner's framed in gold, the
// set's number, who won it and the contract along the top; ‹ and › step, the close button
// goes back to the banner. The data is the referee's record of the round, replayed.
const char* const kReview = "\u0645\u0631\u0627\u062C\u0639\u0629";           // review
const char* const kCloseReview = "\u0625\u063A\u0644\u0627\u0642";            // close
const char* const kTheSet = "\u0627\u0644\u0644\u0645\u0629";                 // the set
const char* const kOf = "\u0645\u0646";                                       // of
const char* const kFirstCard = "\u0623\u0648\u0644 \u0648\u0631\u0642\u0629";  // the first card
const char* const kWonBy = "\u0641\u0627\u0632\u062A \u0628\u0647\u0627 ";     // won by
const std::array<const char*, 4> kSeatsHand = {
    "\u064A\u062F\u0643",                                                              // your hand
    "\u064A\u062F \u0627\u0644\u062E\u0635\u0645 \u0627\u0644\u0623\u064A\u0645\u0646",  // the right opponent's hand
    "\u064A\u062F \u0634\u0631\u064A\u0643\u0643",                                      // your partner's hand
    "\u064A\u062F \u0627\u0644\u062E\u0635\u0645 \u0627\u0644\u0623\u064A\u0633\u0631"};  // the left opponent's hand
const std::array<const char*, 4> kSeatBid = {
    "\u0637\u0644\u0628\u062A",                                                          // you bid
    "\u0637\u0644\u0628 \u0627\u0644\u062E\u0635\u0645 \u0627\u0644\u0623\u064A\u0645\u0646",  // the right opponent bid
    "\u0637\u0644\u0628 \u0634\u0631\u064A\u0643\u0643",                                  // your partner bid
    "\u0637\u0644\u0628 \u0627\u0644\u062E\u0635\u0645 \u0627\u0644\u0623\u064A\u0633\u0631"};  // the left opponent bid

/// The round as the review shows it: each closed set with the hands as they stood at its lead.
/// The round is replayed to its end and to its first card only; each later set's hands are the
/// ones before it less the cards played to it. A record that does not read (it never is, from
/// the referee) gives no sets.
ReviewedRound ReviewOf(const RoundRecord& round) {
    ReviewedRound review;
    const std::optional<RoundState> end = RoundReplay::StateAfter(round, round.decisions.size());
    if (!end) return review;
    review.declarer = end->declarer;
    review.contract = end->contract;
    review.trump = end->trump;
    if (end->sets.empty()) return review;
    const auto firstCard = std::find_if(round.decisions.begin(), round.decisions.end(),
                                        [](const RoundDecision& d) { return d.kind == RoundDecision::Kind::Card; });
    const std::optional<RoundState> led =
        RoundReplay::StateAfter(round, static_cast<std::size_t>(firstCard - round.decisions.begin()));
    if (!led) return {};
    std::array<CardList, 4> hands = led->hands;
    for (const ClosedSet& closed : end->sets) {
        review.sets.push_back({hands, closed.leader, closed.cards, closed.winner});
        for (std::size_t seat = 0; seat < 4; ++seat) {
            CardList& hand = hands[seat];
            if (const auto held = std::find(hand.begin(), hand.end(), closed.cards[seat]); held != hand.end())
                hand.erase(held);
        }
    }
    return review;
}

void AddRoundReview(Scene& scene, GameObject& scoreBanner, SceneManager& director, GameObject& referee,
                    InputHandler& input, const std::function<std::string(const char*)>& shape) {
    const TableArt& art = TableArt::Get();
    GameObject& holder = Child(scene, nullptr, "RoundReview", {});
    auto& review = holder.AddComponent<RoundReview>();
    MakeButton(scene, &scoreBanner, "Review", holder, {-270, 170, -2}, art.button, 190, 70, shape(kReview), 32);

    // Before the banners and the pause block.
    GameObject& panel = Child(scene, &holder, "RoundReviewPanel", {0, 0, -215});
    // Three more shades over the pause block's: the table fades out (the score board's bright
    // figures no longer show between the right-hand column's cards), the faces stand out.
    AddSprite(Child(scene, &panel, "RoundReviewShade", {0, 0, 0}), art.dimmer, 1920, 1080);
    AddSprite(Child(scene, &panel, "RoundReviewShade2", {0, 0, -0.3f}), art.dimmer, 1920, 1080);
    AddSprite(Child(scene, &panel, "RoundReviewShade3", {0, 0, -0.6f}), art.dimmer, 1920, 1080);
    constexpr float kHandScale = 0.7f, kSetScale = 0.8f, kPitch = 58;
    constexpr float kHandW = TableArt::kCardWidth * kHandScale, kHandH = TableArt::kCardHeight * kHandScale;
    constexpr float kSetW = TableArt::kCardWidth * kSetScale, kSetH = TableArt::kCardHeight * kSetScale;
    review.handLayout = {{{{0, -400, -1}, {kPitch, 0, 0}},
                          {{790, 0, -1}, {0, -kPitch, 0}},
                          {{0, 345, -1}, {kPitch, 0, 0}},
                          {{-790, 0, -1}, {0, -kPitch, 0}}}};
    review.playedLift = {{{0, 28, 0}, {-28, 0, 0}, {0, -28, 0}, {28, 0, 0}}};
    const std::array<Vector3, 4> setAt = {{{0, -125, -1}, {240, 15, -1}, {0, 140, -1}, {-240, 15, -1}}};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const std::string name = "RoundReviewSeat" + std::to_string(seat);
        for (int i = 0; i < 13; ++i) {
            GameObject& card = Child(scene, &panel, name + "Hand" + std::to_string(i), review.handLayout[seat].middle);
            review.handCards[seat].push_back(&AddSprite(card, art.back, kHandW, kHandH));
        }
        GameObject& card = Child(scene, &panel, name + "Card", setAt[seat]);
        review.setCards[seat] = &AddSprite(card, art.back, kSetW, kSetH);
        // The leader's ribbon lies across the lower half of its card, clear of the index.
        review.leaderMarkAt[seat] = setAt[seat] + Vector3{0, -kSetH * 0.34f, -3};
    }
    GameObject& frame = Child(scene, &panel, "RoundReviewWinner", {});
    AddSprite(frame, art.lastSetWinnerFrame, kSetW + 22, kSetH + 22);
    review.winnerFrame = &frame;
    GameObject& ribbon = Child(scene, &panel, "RoundReviewFirstCard", {});
    // Wide enough that its words keep clear of the plaque's rounded ends on a phone's screen too.
    AddSprite(ribbon, art.partnerPlaque, 190, 56);
    AddText(Child(scene, &ribbon, "RoundReviewFirstCardLabel", {0, 1, -1}), shape(kFirstCard), 34, kCream);
    review.leaderMark = &ribbon;

    // Along the top: close on the left, who won the set, the set's number, the contract.
    MakeButton(scene, &panel, "ReviewClose", holder, {-810, 480, -2}, art.button, 200, 80, shape(kCloseReview), 36);
    review.winnerLine = &AddText(Child(scene, &panel, "RoundReviewWinnerLine", {-430, 488, -1}), "", 40, kCream);
    review.title = &AddText(Child(scene, &panel, "RoundReviewTitle", {0, 490, -1}), "", 48, kGoldText);
    review.contractLine = &AddText(Child(scene, &panel, "RoundReviewContract", {845, 488, -1}), "", 40, kCream);
    review.contractLine->alignment = TextMesh::Alignment::Right;
    review.trumpSign = &AddSprite(Child(scene, &panel, "RoundReviewTrump", {895, 488, -1}), art.back, 60, 60);
    // Below, either side of the human's hand: back and on.
    MakeButton(scene, &panel, "ReviewBack", holder, {-560, -400, -2}, art.smallButton, 120, 92, "\u2039", 64);
    MakeButton(scene, &panel, "ReviewNext", holder, {560, -400, -2}, art.smallButton, 120, 92, "\u203A", 64);
    panel.SetActive(false);
    review.panel = &panel;

    review.faces = art.faces;
    review.trumpSigns = art.trumpSigns;
    review.titleText = [shape](int set, int sets) {
        const std::string line = std::string(kTheSet) + " " + std::to_string(set) + " " + kOf + " " + std::to_string(sets);
        return shape(line.c_str());
    };
    review.winnerText = [shape](int seat) {
        return shape((std::string(kWonBy) + kSeatsHand[static_cast<std::size_t>(seat)]).c_str());
    };
    review.contractText = [shape](int declarer, int bid) {
        return shape((std::string(kSeatBid[static_cast<std::size_t>(declarer)]) + " " + std::to_string(bid)).c_str());
    };
    review.source = [mind = Handle<GameObject>(&referee)] {
        const GameObject* r = mind.get();
        const GameMind* m = r ? r->GetComponent<GameMind>() : nullptr;
        return m ? ReviewOf(m->CurrentRound()) : ReviewedRound{};
    };
    review.director = &director;
    review.banner = &scoreBanner;
    input.keysTaken = [&review] { return review.holdsKeys(); };  // Enter must not continue under it
}

}  // namespace

const std::array<std::string, 20>& TauntLines() {
    static const std::array<std::string, 20> lines = {
        // Skeleton
        "\u0639\u0638\u0627\u0645\u064A \u062A\u0631\u062C\u0641 \u0645\u0646 \u0627\u0644\u0627\u0646\u062A\u0638\u0627\u0631!",
        "\u062D\u062A\u0649 \u0627\u0644\u0647\u064A\u0643\u0644 \u0623\u0633\u0631\u0639 \u0645\u0646\u0643",
        // Girl
        "\u064A\u0644\u0627\u060C \u0645\u0627 \u0639\u0646\u062F\u0646\u0627 \u0643\u0644 \u0627\u0644\u064A\u0648\u0645!",
        "\u0641\u0643\u0651\u0631 \u0623\u0633\u0631\u0639 \u0634\u0648\u064A",
        // Musician
        "\u0644\u0639\u0628\u0643 \u0628\u062F\u0648\u0646 \u0625\u064A\u0642\u0627\u0639",
        "\u0647\u0627\u0644\u0648\u0631\u0642\u0629 \u0646\u0634\u0627\u0632!",
        // Shanab
        "\u0648\u062D\u064A\u0627\u0629 \u0634\u0646\u0628\u064A \u0631\u062D \u062A\u062E\u0633\u0631",
        "\u0634\u0646\u0628\u064A \u0623\u0637\u0648\u0644 \u0645\u0646 \u062A\u0641\u0643\u064A\u0631\u0643",
        // Driod
        "\u062C\u0627\u0631\u064D \u062D\u0633\u0627\u0628 \u0647\u0632\u064A\u0645\u062A\u0643...",
        "\u062E\u0637\u0623: \u0644\u0627\u0639\u0628 \u0628\u0637\u064A\u0621 \u062C\u062F\u0627\u064B",
        // Man
        "\u0634\u0648\u060C \u0646\u0645\u062A\u061F",
        "\u0627\u0644\u0639\u0628 \u064A\u0627 \u0631\u062C\u0644!",
        // Antar
        "\u0623\u0646\u0627 \u0639\u0646\u062A\u0631\u0629\u060C \u0627\u0633\u062A\u0633\u0644\u0645!",
        "\u0633\u064A\u0641\u064A \u0623\u0633\u0631\u0639 \u0645\u0646 \u0648\u0631\u0642\u062A\u0643",
        // Mask
        "\u0623\u0646\u0627 \u0623\u0639\u0631\u0641 \u0643\u0644 \u0623\u0648\u0631\u0627\u0642\u0643",
        "\u0644\u0627 \u062A\u062E\u062A\u0628\u0626 \u0648\u0631\u0627\u0621 \u0623\u0648\u0631\u0627\u0642\u0643",
        // Mafia
        "\u0639\u0631\u0636 \u0644\u0627 \u064A\u0631\u0641\u0636: \u0627\u0644\u0639\u0628!",
        "\u0627\u0644\u0639\u0627\u0626\u0644\u0629 \u062A\u0646\u062A\u0638\u0631",
        // Boy
        "\u0623\u0646\u0627 \u0623\u0635\u063A\u0631 \u0645\u0646\u0643 \u0648\u0623\u0634\u0637\u0631",
        "\u0645\u0627\u0645\u0627\u060C \u0647\u0627\u062F \u0628\u0637\u064A\u0621!",
    };
    return lines;
}

void RegisterGameScene(const GameSceneSettings& settings) {
    Engine::current().RegisterScene("game", [settings](Scene& scene) { BuildGameScene(scene, settings); });
}

void BuildGameScene(Scene& scene, const GameSceneSettings& s) {
    const TableArt& art = TableArt::Get();
    const Sounds& sounds = Sounds::Get();
    ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
    auto shape = [](const char* text) { return ArabicShaper::Shape(text); };

    // ---- camera and table
    // The camera sits 300 units before the table, so a dragged card (held 300 units along the
    // pointer ray) lies on the table's plane.
    GameObject& cameraObject = Child(scene, nullptr, "TableCamera", {0, 0, -300});
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& background = Child(scene, nullptr, "Background", {0, 0, 100});
    AddSprite(background, art.tables, 1920, 1080, 0);

    // ---- the director and the referee
    GameObject& director = Child(scene, nullptr, "SceneManager", {});
    Child(scene, &director, "PlaceDecor", {});  // the place's copy of its set-up goes under the first child
    director.AddComponent<AudioSource>();
    GameObject& referee = Child(scene, nullptr, "GameMind", {});
    GameObject& inputObject = Child(scene, nullptr, "InputHandler", {});

    // ---- the human's hand slots and the throw spots
    std::vector<GameObject*> slots;
    for (int i = 0; i < 13; ++i) {
        const float x = (float(i) - 6) * s.handSpacing;
        GameObject& slot = Child(scene, nullptr, "Slot" + std::to_string(i), {x, s.handY, -0.1f * float(i)});
        slots.push_back(&slot);
    }
    std::array<GameObject*, 4> throwPos{};
    for (int seat = 0; seat < 4; ++seat) {
        GameObject& spot =
            Child(scene, nullptr, "ThrowSpot" + std::to_string(seat), s.throwSpots[static_cast<std::size_t>(seat)]);
        spot.SetLocalRotation(Quaternion::RollZ(s.throwTurns[static_cast<std::size_t>(seat)]));
        throwPos[static_cast<std::size_t>(seat)] = &spot;
    }

    // ---- the templates
    std::array<const GameObject*, 13> hearts{}, diamonds{}, clubs{}, spades{};
    for (int rank = 2; rank <= 14; ++rank) {
        const auto i = static_cast<std::size_t>(rank - 2);
        hearts[i] = &CardTemplate(scene, CardSigns::Hearts, rank);
        diamonds[i] = &CardTemplate(scene, CardSigns::Diamonds, rank);
        clubs[i] = &CardTemplate(scene, CardSigns::Clubs, rank);
        spades[i] = &CardTemplate(scene, CardSigns::Spades, rank);
    }
    std::vector<const GameObject*> avatars;
    for (int n = 0; n < 10; ++n) {
        GameObject& avatar = scene.CreateTemplate("Avatar" + std::to_string(n));
        avatar.SetTag(std::to_string(n));
        AddSprite(avatar, art.avatars, TableArt::kAvatarSize, TableArt::kAvatarSize, n);
        avatars.push_back(&avatar);
    }
    std::array<const GameObject*, 4> signs{};
    for (int suit = 0; suit < 4; ++suit) {
        GameObject& sign = scene.CreateTemplate(std::string("Tarneeb") + Cards::SignName(static_cast<CardSigns>(suit)));
        AddSprite(sign, art.trumpSigns[static_cast<std::size_t>(suit)], kTrumpSignSize, kTrumpSignSize);
        signs[static_cast<std::size_t>(suit)] = &sign;
    }
    GameObject& plusOne = scene.CreateTemplate("PlusOne");
    AddSprite(plusOne, art.plusOne, 110, 80);
    plusOne.AddComponent<FloatingText>();
    std::array<const GameObject*, 4> places{};
    for (int p = 0; p < 4; ++p) {
        GameObject& decor = scene.CreateTemplate("Place" + std::to_string(p + 1));
        // The place's name on a brass plate on the table's rim, above the top seat's avatar.
        decor.SetLocalPosition({0, 512, -20});
        AddSprite(decor, art.namePlaque, TableArt::kNamePlaqueWidth, TableArt::kNamePlaqueHeight);
        AddText(Child(scene, &decor, "PlaceName", {0, 2, -1}), shape(kPlaces[static_cast<std::size_t>(p)]), 42,
                Color{0.24f, 0.13f, 0.03f, 1});
        places[static_cast<std::size_t>(p)] = &decor;
    }

    // ---- the seat views
    auto seatBase = [&](int seat, SeatScene& view, GameObject& o) {
        const ContractBadgeAt& badge = kContractBadgeAt[static_cast<std::size_t>(seat)];
        GameObject& glow = Child(scene, &o, "Glow", {0, 0, 2});
        AddSprite(glow, art.glow, 230, 230);
        glow.SetActive(false);
        view.glow = &glow;
        view.tarneebPosition = &Child(scene, &o, "TarneebPosition", badge.sign);
        GameObject& talbeh = Banner(scene, &o, "Talbeh_Banner", badge.bid, art.talbehBanner, 84, 64, 40, kInk);
        talbeh.SetActive(false);
        view.Talbeh_Banner = &talbeh;
        view.pluseOneSign = &plusOne;
    };
    GameObject& seat0 = Child(scene, nullptr, "PlayerScene", s.seatPositions[0]);
    PlayerScene& playerView = seat0.AddComponent<PlayerScene>();
    seatBase(0, playerView, seat0);
    // The human's bid stays on show like the others', above the avatar.
    playerView.BiddingBanner = &Banner(scene, &seat0, "BiddingBanner", {0, 116, -3}, art.bidBanner, 170, 76, 40, kGoldText);
    playerView.BiddingBanner->SetActive(false);
    AddHighestBidFrame(scene, playerView, 170, 76);
    std::array<EnemyScene*, 3> enemyViews{};
    const std::array<Vector3, 3> bidAt = {{{-190, 0, -3}, {0, -150, -3}, {190, 0, -3}}};
    const std::array<Vector3, 3> tauntAt = {{{-320, 140, -30}, {430, -20, -30}, {330, 140, -30}}};
    for (int seat = 1; seat <= 3; ++seat) {
        const auto k = static_cast<std::size_t>(seat - 1);
        GameObject& o = Child(scene, nullptr, "EnemyScene" + std::to_string(seat), s.seatPositions[static_cast<std::size_t>(seat)]);
        o.AddComponent<AudioSource>();
        EnemyScene& view = o.AddComponent<EnemyScene>();
        seatBase(seat, view, o);
        GameObject& bid = Banner(scene, &o, "BiddingBanner", bidAt[k], art.bidBanner, 180, 80, 44, kGoldText);
        bid.SetActive(false);
        view.BiddingBanner = &bid;
        AddHighestBidFrame(scene, view, 180, 80);
        GameObject& taunt = Banner(scene, &o, "Bitching_Banner", tauntAt[k], art.tauntBanner, 460, 96, 30, kInk);
        taunt.SetActive(false);
        view.Bitching_Banner = &taunt;
        view.throwPosition = throwPos[static_cast<std::size_t>(seat)];
        view.bitchingFadeTime = s.bitchingFadeTime;
        view.cardThrowSound = sounds.cardThrow;
        enemyViews[k] = &view;

        // The seat's face-down fan, laid out from a pile when the human's hand is dealt.
        const Vector3 towardsTable = seat == 1 ? Vector3{-190, -120, 5} : seat == 2 ? Vector3{-300, -10, 5} : Vector3{190, -120, 5};
        GameObject& fan = Child(scene, &o, "EnemyCards", towardsTable);
        GameObject& pile = Child(scene, &fan, "Pile", {});
        EnemyCards& cards = fan.AddComponent<EnemyCards>();
        cards.firstPosition = &pile;
        for (int i = 0; i < 13; ++i) {
            const float spread = (float(i) - 6) * 14;
            GameObject& slot = Child(scene, &fan, "FanSlot" + std::to_string(i),
                                     seat == 2 ? Vector3{spread, 0, -0.1f * float(i)} : Vector3{0, spread, -0.1f * float(i)});
            slot.SetLocalRotation(Quaternion::RollZ(seat == 2 ? float(i - 6) * 2 : 90 + float(i - 6) * 2));
            cards.cardPositions.push_back(&slot);
            GameObject& back = Child(scene, &pile, "Back" + std::to_string(i), {0, 0, -0.1f * float(i)});
            AddSprite(back, art.back, TableArt::kCardWidth * 0.5f, TableArt::kCardHeight * 0.5f);
        }
    }

    // ---- the state of the game on show: the turn marker, the partner's plaque, the score board
    // (sets won this round and the game points) and the last set
    TurnMarker& turnMarker = BuildTurnMarker(
        scene, {&seat0, &enemyViews[0]->gameObject(), &enemyViews[1]->gameObject(), &enemyViews[2]->gameObject()});
    GameObject& partner = Child(scene, &enemyViews[1]->gameObject(), "PartnerPlaque", {0, -72, -3});
    AddSprite(partner, art.partnerPlaque, 140, 46);
    AddText(Child(scene, &partner, "PartnerLabel", {0, 1, -1}), shape(kPartner), 30, kCream);
    const GameScoreTexts scores = BuildScoreBoard(scene, shape);
    TextMesh& roundUs = *scores.roundUs;
    TextMesh& roundThem = *scores.roundThem;
    LastSetView& lastSet = BuildLastSet(scene, shape);

    // ---- the input's panels: the dimmer, the bid buttons, the suit buttons
    // Behind the hand, so the player sees the cards while bidding and naming the trump.
    GameObject& dim = Child(scene, nullptr, "BackgroundDim", {0, 0, 50});
    AddSprite(dim, art.dimmer, 1920, 1080);
    dim.SetActive(false);
    GameObject& bidPanel = Child(scene, nullptr, "BidButtons", {0, -80, -150});
    AddText(Child(scene, &bidPanel, "BidTitle", {0, 110, -1}), shape(kYourBid), 44, kCream);
    std::array<GameObject*, 7> bidButtons{};
    const std::array<std::pair<const char*, std::string>, 7> bids = {
        {{"Bid7", "7"}, {"Bid8", "8"}, {"Bid9", "9"}, {"Bid10", "10"}, {"Bid11", "11"}, {"Bid13", "13"}, {"BidPass", shape(kPass)}}};
    for (std::size_t i = 0; i < bids.size(); ++i) {
        const bool pass = i == 6;
        const float x = -405 + float(i) * 130 + (pass ? 30 : 0);
        bidButtons[i] = &MakeButton(scene, &bidPanel, bids[i].first, inputObject, {x, 0, -2},
                                    pass ? art.button : art.smallButton, pass ? 180.f : 120.f, 92, bids[i].second,
                                    pass ? 38.f : 46.f);
    }
    bidPanel.SetActive(false);
    GameObject& suitPanel = Child(scene, nullptr, "TarneebButtons", {0, -60, -150});
    AddText(Child(scene, &suitPanel, "TarneebTitle", {0, 120, -1}), shape(kChooseTrump), 44, kCream);
    const std::array<const char*, 4> suitOps = {"HeartsButton", "DiamondsButton", "SpadesButton", "ClubsButton"};
    for (std::size_t i = 0; i < 4; ++i)
        MakeButton(scene, &suitPanel, suitOps[i], inputObject, {-255 + float(i) * 170, 0, -2}, art.suitButtons[i], 130,
                   130, "", 0);
    suitPanel.SetActive(false);

    // ---- the pause block, the score banner and the game-over banner
    GameObject& block = Child(scene, nullptr, "PauseBlock", {0, 0, -180});
    block.SetTag("block");
    block.SetLayer(GameSceneSettings::kBlockLayer);
    AddSprite(block, art.dimmer, 1920, 1080);
    block.AddComponent<BoxCollider>().size = {1920, 1080, 2};
    block.SetActive(false);

    // The banners' spot comes first, then the pause banner, then the score banner: whichever is
    // on show, its continue button is the first of that name in the scene.
    GameObject& bannerSpot = Child(scene, nullptr, "BannerPosition", {0, 20, -200});
    GameObject& pauseHolder = BuildPauseBanner(scene, director, shape);
    GameObject& scoreHolder = Child(scene, nullptr, "ScoreBannerHolder", {0, 1300, -200});
    GameObject& scoreBanner = Child(scene, &scoreHolder, "ScoreBanner", {});
    AddSprite(scoreBanner, art.scorePanel, 760, 460);
    AddText(Child(scene, &scoreBanner, "ScoreTitle", {0, 170, -1}), shape(kScore), 52, kGoldText);
    AddText(Child(scene, &scoreBanner, "UsTitle", {170, 95, -1}), shape(kUs), 40, kCream);
    AddText(Child(scene, &scoreBanner, "ThemTitle", {-170, 95, -1}), shape(kThem), 40, kCream);
    auto& scoreTexts = scoreBanner.AddComponent<ScoreBanner>();
    scoreTexts.usScore = &AddText(Child(scene, &scoreBanner, "UsScore", {170, 5, -1}), "\n0", 48, kCream);
    scoreTexts.themScore = &AddText(Child(scene, &scoreBanner, "ThemScore", {-170, 5, -1}), "\n0", 48, kCream);
    GameObject& director_ = director;
    MakeButton(scene, &scoreBanner, "NextRound", director_, {-255, -160, -2}, art.button, 200, 92, shape(kContinue), 38);
    MakeButton(scene, &scoreBanner, "NewGame", director_, {255, -160, -2}, art.button, 200, 92, shape(kMenu), 38);

    GameObject& overHolder = Child(scene, nullptr, "GameOverBannerHolder", {0, -1300, -220});
    GameObject& overSpot = Child(scene, nullptr, "GameOverBannerPosition", {0, 40, -220});
    GameObject& overBanner = Child(scene, &overHolder, "GameOverBanner", {});
    AddSprite(overBanner, art.gameOverPanel, 900, 420);
    auto& winner = overBanner.AddComponent<GameOverBanner>();
    winner.usBanner = &Child(scene, &overBanner, "UsWon", {0, 112, -1});
    AddText(*winner.usBanner, shape(kWeWon), 96, kGoldText);
    winner.themBanner = &Child(scene, &overBanner, "ThemWon", {0, 112, -1});
    AddText(*winner.themBanner, shape(kTheyWon), 96, Color{0.95f, 0.5f, 0.45f, 1});
    // The final score of both sides, us on the right.
    AddText(Child(scene, &overBanner, "UsFinalTitle", {150, 30, -1}), shape(kUs), 34, kCream);
    AddText(Child(scene, &overBanner, "ThemFinalTitle", {-150, 30, -1}), shape(kThem), 34, kCream);
    winner.usFinalScore = &AddText(Child(scene, &overBanner, "UsFinalScore", {150, -22, -1}), "0", 48, kGoldText);
    winner.themFinalScore = &AddText(Child(scene, &overBanner, "ThemFinalScore", {-150, -22, -1}), "0", 48, kGoldText);
    MakeButton(scene, &overBanner, "Restart", inputObject, {-130, -125, -2}, art.button, 220, 92, shape(kNewGame), 34);
    MakeButton(scene, &overBanner, "Exit", inputObject, {130, -125, -2}, art.button, 220, 92, shape(kMenu), 34);

    GameObject& pauseButton = MakeButton(scene, nullptr, "Pause", director_, {880, 470, -120}, art.smallButton, 100, 80, "II", 40);
    (void)pauseButton;

    // ---- wire the director, the input and the referee
    auto& input = inputObject.AddComponent<InputHandler>();
    input.inputCamera = &camera;
    input.throwPoint = throwPos[0];
    input.bidButtons = &bidPanel;
    input.bidButton7 = bidButtons[0];
    input.bidButton8 = bidButtons[1];
    input.bidButton9 = bidButtons[2];
    input.bidButton10 = bidButtons[3];
    input.bidButton11 = bidButtons[4];
    input.bidButton13 = bidButtons[5];
    input.bidButtonPass = bidButtons[6];
    input.backgroundDim = &dim;
    input.TarneebButtons = &suitPanel;
    input.layerMask = LayerMask{0}.With(GameSceneSettings::kHandLayer).With(GameSceneSettings::kBlockLayer);
    input.scaleSpeed = s.scaleSpeed;
    AddHandGuides(scene, s, input);

    auto& sm = director.AddComponent<SceneManager>();
    // The keyboard's reach: the hand's slots, the director's banners and the last set.
    input.handSlots = slots;
    input.director = &sm;
    input.lastSet = &lastSet;
    sm.throwPos = throwPos;
    sm.backGround = &background;
    sm.scoreBanner = &scoreHolder;
    sm.gameOverBanner = &overHolder;
    sm.pauseBlock = &block;
    sm.bannerPosition = &bannerSpot;
    sm.gameOverBannerPosition = &overSpot;
    sm.CardPositions = slots;
    sm.Cameras3D = places;
    sm.Avatars = avatars;
    sm.TarneebSigns = signs;
    sm.Hearts = hearts;
    sm.Diamonds = diamonds;
    sm.Clubs = clubs;
    sm.Spades = spades;
    sm.bitches.assign(TauntLines().begin(), TauntLines().end());
    sm.player = &playerView;
    sm.enemy1 = enemyViews[0];
    sm.enemy2 = enemyViews[1];
    sm.enemy3 = enemyViews[2];
    sm.roundScoreUs = &roundUs;
    sm.roundScoreThem = &roundThem;
    sm.biddingInterval = s.biddingInterval;
    sm.pickingPhaseTimeout = s.pickingPhaseTimeout;
    sm.playingPhaseTimeout = s.playingPhaseTimeout;
    sm.bitchingTimeOut = s.bitchingTimeOut;
    sm.cardDistSound = sounds.deal;
    sm.winSound = sounds.win;
    sm.pauseBanner = &pauseHolder;
    sm.gameScoreUs = scores.gameUs;
    sm.gameScoreThem = scores.gameThem;
    sm.turnMarker = &turnMarker;
    sm.lastSet = &lastSet;
    AddDealReplay(scene, scoreBanner, director, shape);
    AddRoundReview(scene, scoreBanner, sm, referee, input, shape);
    AddPauseSettings(scene, sm, pauseHolder, shape);

    referee.AddComponent<GameMind>();
    AddStatisticsRecorder(scene);
    AddGameSaver(scene, sm);
    AddHintAndPlaySettings(scene, referee, input, slots, suitPanel, bidButtons, shape);
    AddUndo(scene, referee, sm, input, shape);
    AddHumanPlayback(scene, input, slots);
}
