#include "TableArt.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "Painter.h"
#include "platform/TextRasterizer.h"

namespace {

using Rgba = std::uint32_t;
constexpr Rgba kRed = Painter::Rgba(200, 28, 40);
constexpr Rgba kBlack = Painter::Rgba(24, 24, 32);
constexpr Rgba kGold = Painter::Rgba(236, 190, 84);

std::shared_ptr<Texture> Make(int w, int h) { return std::make_shared<Texture>(w, h); }

/// Text painted through the rasteriser, or null when none is installed.
std::shared_ptr<Texture> Text(const std::string& text, int px, Rgba rgba, bool bold) {
    TextRasterizer* r = TextRasterizer::instance();
    if (!r) return nullptr;
    const Color c{float((rgba >> 24) & 255) / 255.f, float((rgba >> 16) & 255) / 255.f,
                  float((rgba >> 8) & 255) / 255.f, 1};
    return r->Render(text, px, c, bold);
}

const char* RankLabel(int rank) {
    static const char* const labels[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return labels[rank - 2];
}

std::shared_ptr<Texture> CardFace(int suit, int rank) {
    const int w = TableArt::kCardWidth, h = TableArt::kCardHeight;
    auto t = Make(w, h);
    Painter p(*t);
    const Rgba ink = (suit == 0 || suit == 1) ? kRed : kBlack;
    p.FillRoundedRect(1, 2, float(w) - 1, float(h), 14, Painter::Rgba(0, 0, 0, 70));  // shadow
    p.FillRoundedRect(0, 0, float(w) - 2, float(h) - 2, 14, Painter::Rgba(252, 250, 244));
    p.StrokeRoundedRect(0, 0, float(w) - 2, float(h) - 2, 14, 2.5f, Painter::Rgba(150, 150, 160));
    // Corner indices: the rank above a small suit, and the same turned round at the other corner.
    if (auto label = Text(RankLabel(rank), 40, ink, true)) {
        p.BlitCentered(*label, 26, 28);
        p.BlitCentered(*label, float(w) - 28, float(h) - 30, true);
    }
    p.FillSuit(suit, 26, 62, 26, ink);
    p.FillSuit(suit, float(w) - 28, float(h) - 64, 26, ink, true);
    if (rank >= 11 && rank <= 13) {
        // Court cards: a framed panel with the letter and the suit.
        p.FillRoundedRect(42, 40, float(w) - 44, float(h) - 42, 8, Painter::Rgba(250, 236, 200));
        p.StrokeRoundedRect(42, 40, float(w) - 44, float(h) - 42, 8, 3, ink);
        if (auto big = Text(RankLabel(rank), 64, ink, true)) p.BlitCentered(*big, float(w) / 2 - 1, 86);
        p.FillSuit(suit, float(w) / 2 - 1, 136, 44, ink);
    } else if (rank == 14) {
        p.FillSuit(suit, float(w) / 2 - 1, float(h) / 2, 92, ink);
    } else {
        // Pips in two columns and a middle one, as many as the rank.
        static const float kRows[][2] = {{0.5f, 0}};
        (void)kRows;
        std::vector<Point2> pips;
        const float lx = 54, mx = float(w) / 2 - 1, rx = float(w) - 56;
        const float top = 46, bottom = float(h) - 48, mid = (top + bottom) / 2;
        auto col = [&](float x, int n) {
            for (int i = 0; i < n; ++i)
                pips.push_back({x, n == 1 ? mid : top + (bottom - top) * float(i) / float(n - 1)});
        };
        switch (rank) {
            case 2: col(mx, 2); break;
            case 3: col(mx, 3); break;
            case 4: col(lx, 2), col(rx, 2); break;
            case 5: col(lx, 2), col(rx, 2), col(mx, 1); break;
            case 6: col(lx, 3), col(rx, 3); break;
            case 7: col(lx, 3), col(rx, 3), pips.push_back({mx, (top + mid) / 2}); break;
            case 8: col(lx, 3), col(rx, 3), pips.push_back({mx, (top + mid) / 2}), pips.push_back({mx, (mid + bottom) / 2}); break;
            case 9: col(lx, 4), col(rx, 4), col(mx, 1); break;
            default: col(lx, 4), col(rx, 4), pips.push_back({mx, top + (bottom - top) / 6}),
                     pips.push_back({mx, bottom - (bottom - top) / 6}); break;
        }
        for (const Point2& pip : pips) p.FillSuit(suit, pip.x, pip.y, 30, ink);
    }
    return t;
}

std::shared_ptr<Texture> CardBack() {
    const int w = TableArt::kCardWidth, h = TableArt::kCardHeight;
    auto t = Make(w, h);
    Painter p(*t);
    p.FillRoundedRect(0, 0, float(w) - 2, float(h) - 2, 14, Painter::Rgba(250, 248, 240));
    p.FillRoundedRect(9, 9, float(w) - 11, float(h) - 11, 9, Painter::Rgba(128, 22, 36));
    for (int i = -8; i < 16; ++i) {
        const float x = float(i) * 22;
        p.FillPolygon({{x, 9}, {x + 6, 9}, {x + 6 + 180, float(h) - 11}, {x + 180, float(h) - 11}},
                      Painter::Rgba(168, 48, 60, 160));
        p.FillPolygon({{x + 180, 9}, {x + 186, 9}, {x + 6, float(h) - 11}, {x, float(h) - 11}},
                      Painter::Rgba(168, 48, 60, 160));
    }
    // Repaint the white margin over the lattice's overrun.
    p.StrokeRoundedRect(0, 0, float(w) - 2, float(h) - 2, 14, 9, Painter::Rgba(250, 248, 240));
    p.FillCircle(float(w) / 2 - 1, float(h) / 2 - 1, 26, Painter::Rgba(240, 200, 90));
    p.FillSuit(2, float(w) / 2 - 1, float(h) / 2 - 1, 30, Painter::Rgba(128, 22, 36));
    return t;
}

std::shared_ptr<Texture> Felt(Rgba centre, Rgba edge, Rgba wood, unsigned seed) {
    const int w = 960, h = 540;
    auto t = Make(w, h);
    std::mt19937 noise(seed);
    const auto c = [](Rgba v, int shift) { return float((v >> shift) & 255); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) - w / 2.f) / (w / 2.f), dy = (float(y) - h / 2.f) / (h / 2.f);
            const float v = std::min(1.f, std::sqrt(dx * dx * 0.7f + dy * dy * 0.9f));
            const float n = float(int(noise() % 17) - 8);
            auto ch = [&](int shift) {
                return std::clamp(int(c(centre, shift) + (c(edge, shift) - c(centre, shift)) * v + n), 0, 255);
            };
            t->pixels[std::size_t(y) * w + std::size_t(x)] = Painter::Rgba(ch(24), ch(16), ch(8));
        }
    }
    Painter p(*t);
    p.StrokeRoundedRect(0, 0, float(w), float(h), 40, 22, wood);
    p.StrokeRoundedRect(20, 20, float(w) - 20, float(h) - 20, 24, 3, Painter::Rgba(255, 230, 160, 90));
    return t;
}

// ---- avatars: a portrait each, drawn from shapes
std::shared_ptr<Texture> Avatar(int n) {
    const int s = TableArt::kAvatarSize;
    const float c = float(s) / 2;
    auto t = Make(s, s);
    Painter p(*t);
    static const Rgba kBackgrounds[10] = {Painter::Rgba(60, 60, 72),   Painter::Rgba(214, 120, 150),
                                          Painter::Rgba(80, 110, 190), Painter::Rgba(160, 110, 60),
                                          Painter::Rgba(60, 150, 150), Painter::Rgba(90, 140, 80),
                                          Painter::Rgba(170, 60, 50),  Painter::Rgba(120, 70, 160),
                                          Painter::Rgba(40, 40, 40),   Painter::Rgba(230, 160, 60)};
    const Rgba skin = Painter::Rgba(238, 196, 160), dark = Painter::Rgba(30, 24, 22);
    p.FillCircle(c, c, c - 1, Painter::Rgba(250, 240, 220));
    p.FillCircle(c, c, c - 6, kBackgrounds[n]);
    auto eyes = [&](Rgba col) {
        p.FillCircle(c - 18, c - 6, 6, col);
        p.FillCircle(c + 18, c - 6, 6, col);
    };
    auto smile = [&](Rgba col) { p.FillEllipse(c, c + 26, 16, 6, col); };
    auto face = [&](Rgba col) { p.FillEllipse(c, c + 6, 42, 50, col); };
    auto shoulders = [&](Rgba col) { p.FillEllipse(c, float(s) + 14, 62, 40, col); };
    switch (n) {
        case 0:  // Skeleton
            shoulders(Painter::Rgba(220, 220, 210));
            face(Painter::Rgba(236, 234, 222));
            p.FillCircle(c - 18, c - 2, 11, dark);
            p.FillCircle(c + 18, c - 2, 11, dark);
            p.FillPolygon({{c, c + 10}, {c - 6, c + 20}, {c + 6, c + 20}}, dark);
            for (int i = -3; i <= 3; ++i) p.FillRect(c + float(i) * 7 - 2, c + 30, c + float(i) * 7 + 2, c + 42, dark);
            break;
        case 1:  // Girl
            p.FillEllipse(c, c + 10, 56, 64, Painter::Rgba(120, 60, 30));
            shoulders(Painter::Rgba(230, 80, 120));
            face(skin);
            p.FillEllipse(c, c - 38, 46, 22, Painter::Rgba(120, 60, 30));
            eyes(dark);
            smile(Painter::Rgba(200, 50, 80));
            break;
        case 2:  // Musician: headphones
            shoulders(Painter::Rgba(40, 40, 60));
            face(skin);
            p.FillRing(c, c, 50, 58, Painter::Rgba(30, 30, 30));
            p.FillRect(c - 60, c - 8, c - 38, c + 24, Painter::Rgba(30, 30, 30));
            p.FillRect(c + 38, c - 8, c + 60, c + 24, Painter::Rgba(30, 30, 30));
            p.FillRect(c - 60, c, c + 60, c + 60, kBackgrounds[n]);  // keep only the band's top
            face(skin);
            p.FillRect(c - 56, c - 10, c - 40, c + 22, Painter::Rgba(20, 20, 20));
            p.FillRect(c + 40, c - 10, c + 56, c + 22, Painter::Rgba(20, 20, 20));
            eyes(dark);
            smile(dark);
            break;
        case 3:  // Shanab: a grand moustache
            shoulders(Painter::Rgba(240, 240, 240));
            face(skin);
            p.FillEllipse(c, c - 40, 40, 16, dark);
            eyes(dark);
            p.FillEllipse(c - 16, c + 18, 20, 8, dark);
            p.FillEllipse(c + 16, c + 18, 20, 8, dark);
            break;
        case 4:  // Driod: a robot
            shoulders(Painter::Rgba(120, 130, 140));
            p.FillRect(c - 2, c - 62, c + 2, c - 40, Painter::Rgba(180, 180, 190));
            p.FillCircle(c, c - 62, 6, Painter::Rgba(255, 80, 60));
            p.FillRoundedRect(c - 42, c - 40, c + 42, c + 46, 12, Painter::Rgba(180, 186, 196));
            p.FillRoundedRect(c - 32, c - 20, c + 32, c + 4, 8, Painter::Rgba(30, 40, 60));
            p.FillCircle(c - 14, c - 8, 6, Painter::Rgba(90, 230, 255));
            p.FillCircle(c + 14, c - 8, 6, Painter::Rgba(90, 230, 255));
            p.FillRect(c - 20, c + 20, c + 20, c + 28, Painter::Rgba(60, 70, 80));
            break;
        case 5:  // Man
            shoulders(Painter::Rgba(50, 90, 160));
            face(skin);
            p.FillEllipse(c, c - 40, 44, 18, Painter::Rgba(70, 50, 40));
            eyes(dark);
            smile(dark);
            break;
        case 6:  // Antar: a warrior's headband and beard
            shoulders(Painter::Rgba(150, 40, 30));
            face(Painter::Rgba(200, 150, 110));
            p.FillEllipse(c, c + 40, 38, 24, dark);
            p.FillRect(c - 44, c - 34, c + 44, c - 22, Painter::Rgba(200, 30, 30));
            eyes(dark);
            break;
        case 7:  // Mask
            shoulders(Painter::Rgba(60, 30, 90));
            face(skin);
            p.FillRoundedRect(c - 40, c - 18, c + 40, c + 6, 10, Painter::Rgba(20, 20, 30));
            p.FillCircle(c - 18, c - 6, 5, Painter::Rgba(255, 255, 255));
            p.FillCircle(c + 18, c - 6, 5, Painter::Rgba(255, 255, 255));
            smile(dark);
            break;
        case 8:  // Mafia: fedora and dark glasses
            shoulders(Painter::Rgba(30, 30, 30));
            face(skin);
            p.FillEllipse(c, c - 36, 62, 12, Painter::Rgba(20, 20, 20));
            p.FillRoundedRect(c - 34, c - 76, c + 34, c - 34, 10, Painter::Rgba(20, 20, 20));
            p.FillRect(c - 34, c - 46, c + 34, c - 38, Painter::Rgba(160, 30, 30));
            p.FillRoundedRect(c - 34, c - 12, c - 4, c + 4, 5, dark);
            p.FillRoundedRect(c + 4, c - 12, c + 34, c + 4, 5, dark);
            p.FillEllipse(c, c + 26, 12, 4, dark);
            break;
        default:  // Boy: a cap
            shoulders(Painter::Rgba(240, 200, 40));
            face(skin);
            p.FillEllipse(c, c - 38, 44, 24, Painter::Rgba(40, 120, 220));
            p.FillEllipse(c + 30, c - 26, 30, 8, Painter::Rgba(30, 90, 180));
            eyes(dark);
            smile(dark);
            break;
    }
    return t;
}

std::shared_ptr<Texture> Panel(int w, int h, Rgba top, Rgba bottom, Rgba border, float radius) {
    auto t = Make(w, h);
    Painter p(*t);
    p.FillRoundedRect(3, 5, float(w) - 1, float(h) - 1, radius, Painter::Rgba(0, 0, 0, 90));
    p.FillRoundedRectGradient(0, 0, float(w) - 4, float(h) - 6, radius, top, bottom);
    p.StrokeRoundedRect(0, 0, float(w) - 4, float(h) - 6, radius, 3, border);
    return t;
}

std::shared_ptr<Texture> SuitDisc(int suit, int size, bool button) {
    auto t = Make(size, size);
    Painter p(*t);
    const float c = float(size) / 2;
    p.FillCircle(c, c + 2, c - 1, Painter::Rgba(0, 0, 0, 80));
    p.FillCircle(c, c, c - 3, button ? Painter::Rgba(255, 246, 226) : Painter::Rgba(255, 255, 255));
    p.FillRing(c, c, c - 7, c - 3, kGold);
    p.FillSuit(suit, c, c, float(size) * 0.55f, (suit == 0 || suit == 1) ? kRed : kBlack);
    return t;
}

std::shared_ptr<Texture> Glow(int size) {
    auto t = Make(size, size);
    const float c = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((float(x) - c) * (float(x) - c) + (float(y) - c) * (float(y) - c)) / c;
            const float a = d > 1 ? 0 : std::pow(1 - d, 0.8f) * (d > 0.55f ? 1.f : d / 0.55f);
            t->pixels[std::size_t(y) * size + std::size_t(x)] = Painter::Rgba(255, 220, 90, int(a * 230));
        }
    return t;
}

std::shared_ptr<Texture> PlusOne() {
    auto t = Make(110, 80);
    Painter p(*t);
    if (auto text = Text("+1", 64, kGold, true)) {
        if (auto outline = Text("+1", 64, Painter::Rgba(60, 30, 0), true)) {
            for (int dx : {-2, 2}) p.BlitCentered(*outline, 55 + float(dx), 40);
            for (int dy : {-2, 2}) p.BlitCentered(*outline, 55, 40 + float(dy));
        }
        p.BlitCentered(*text, 55, 40);
    } else {
        p.FillCircle(55, 40, 30, kGold);
        p.FillRect(40, 37, 70, 43, Painter::Rgba(60, 30, 0));
        p.FillRect(52, 25, 58, 55, Painter::Rgba(60, 30, 0));
    }
    return t;
}

}  // namespace

std::shared_ptr<const SpriteCollection> TableArt::Single(std::shared_ptr<const Texture> texture) {
    auto c = std::make_shared<SpriteCollection>();
    c->sprites.push_back(std::move(texture));
    return c;
}

const TableArt& TableArt::Get() {
    static const TableArt art = [] {
        TableArt a;
        for (int suit = 0; suit < 4; ++suit) {
            auto c = std::make_shared<SpriteCollection>();
            for (int rank = 2; rank <= 14; ++rank) c->sprites.push_back(CardFace(suit, rank));
            a.faces[static_cast<std::size_t>(suit)] = c;
            a.trumpSigns[static_cast<std::size_t>(suit)] = Single(SuitDisc(suit, 96, false));
            a.suitButtons[static_cast<std::size_t>(suit)] = Single(SuitDisc(suit, 130, true));
        }
        a.back = Single(CardBack());
        auto tables = std::make_shared<SpriteCollection>();
        tables->sprites = {Felt(Painter::Rgba(38, 120, 70), Painter::Rgba(12, 56, 32), Painter::Rgba(92, 54, 28), 1),
                           Felt(Painter::Rgba(40, 86, 150), Painter::Rgba(14, 34, 72), Painter::Rgba(70, 44, 30), 2),
                           Felt(Painter::Rgba(140, 36, 46), Painter::Rgba(60, 12, 20), Painter::Rgba(60, 36, 24), 3),
                           Felt(Painter::Rgba(30, 110, 112), Painter::Rgba(8, 44, 48), Painter::Rgba(110, 80, 40), 4)};
        a.tables = tables;
        auto avatars = std::make_shared<SpriteCollection>();
        for (int n = 0; n < 10; ++n) avatars->sprites.push_back(Avatar(n));
        a.avatars = avatars;
        const Rgba panelTop = Painter::Rgba(40, 30, 24, 235), panelBottom = Painter::Rgba(20, 14, 10, 235);
        a.bidBanner = Single(Panel(180, 80, panelTop, panelBottom, kGold, 20));
        a.talbehBanner = Single(Panel(100, 70, Painter::Rgba(250, 236, 190), Painter::Rgba(226, 196, 120), kGold, 18));
        a.tauntBanner = Single(Panel(460, 96, Painter::Rgba(255, 255, 255, 245), Painter::Rgba(232, 232, 240, 245),
                                     Painter::Rgba(60, 60, 80), 30));
        a.scorePanel = Single(Panel(760, 460, panelTop, panelBottom, kGold, 36));
        a.gameOverPanel = Single(Panel(900, 420, Painter::Rgba(60, 20, 24, 245), Painter::Rgba(24, 8, 10, 245), kGold, 40));
        a.scoreBoard = Single(Panel(300, 150, Painter::Rgba(30, 24, 20, 200), Painter::Rgba(16, 12, 10, 200),
                                    Painter::Rgba(200, 170, 90), 20));
        a.button = Single(Panel(200, 92, Painter::Rgba(252, 214, 110), Painter::Rgba(214, 150, 40),
                                Painter::Rgba(120, 70, 10), 26));
        a.smallButton = Single(Panel(120, 92, Painter::Rgba(252, 214, 110), Painter::Rgba(214, 150, 40),
                                     Painter::Rgba(120, 70, 10), 26));
        a.glow = Single(Glow(230));
        auto dim = Make(8, 8);
        Painter(*dim).Clear(Painter::Rgba(0, 0, 0, 150));
        a.dimmer = Single(dim);
        a.plusOne = Single(PlusOne());
        auto slot = Make(TableArt::kCardWidth, TableArt::kCardHeight);
        Painter(*slot).StrokeRoundedRect(2, 2, float(kCardWidth) - 4, float(kCardHeight) - 4, 14, 3,
                                         Painter::Rgba(255, 255, 255, 60));
        a.slot = Single(slot);
        return a;
    }();
    return art;
}
