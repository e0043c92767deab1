#include "SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"

namespace {

// The drawing area of the window `windowId`, pixels; false for an event of no window, or of one
// without a renderer.
bool DrawingSizeOf(Uint32 windowId, int& width, int& height) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

// Pixels of the drawing area per point of the window `windowId` reports its mouse in: 1 on most
// screens, 2 on a screen of twice the density; 1 when the window is not known.
void PixelsPerPoint(Uint32 windowId, float& x, float& y) {
    x = y = 1;
    int pixelsWide = 0, pixelsHigh = 0, pointsWide = 0, pointsHigh = 0;
    if (!DrawingSizeOf(windowId, pixelsWide, pixelsHigh)) return;
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &pointsWide, &pointsHigh);
    if (pointsWide <= 0 || pointsHigh <= 0) return;
    x = static_cast<float>(pixelsWide) / static_cast<float>(pointsWide);
    y = static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh);
}

}  // namespace

int SdlInput::GameKey(int sym, bool shift, int scancode) {
    // A digit is its key wherever the layout puts the digit itself under shift (AZERTY's '&').
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    switch (sym) {
        case SDLK_LEFT: return Keys::Left;
        case SDLK_RIGHT: return Keys::Right;
        case SDLK_UP: return Keys::Up;
        case SDLK_DOWN: return Keys::Down;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Keys::Enter;
        case SDLK_SPACE: return Keys::Space;
        case SDLK_BACKSPACE: return Keys::Backspace;
        case SDLK_QUESTION: return '?';
        case SDLK_SLASH: return shift ? '?' : 0;  // '?' is shifted '/' on most layouts
        case SDLK_KP_0: return '0';
        default: break;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
    if (sym >= SDLK_0 && sym <= SDLK_9) return sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return sym;
    return 0;
}

SdlInput::SdlInput(Engine& engine) : engine_(engine) {}

SdlInput::~SdlInput() = default;

SdlInput::Finger* SdlInput::FindFinger(std::int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.sdlId == sdlId) return &f;
    return nullptr;
}

int SdlInput::FreeTouchId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void SdlInput::Collect(InputState& state) {
    // Contacts that came up last frame are gone; the others stay where they are unless moved.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return f.phase == Touch::Phase::Ended; }),
                   fingers_.end());
    for (Finger& f : fingers_) f.phase = Touch::Phase::Stationary;
    mouseWentDown_ = mouseWentUp_ = false;

    SDL_Event event;
    while (SDL_PollEvent(&event)) waiting_.push_back(std::make_unique<SDL_Event>(event));
    while (!waiting_.empty()) {
        if (!Apply(*waiting_.front(), state)) break;
        waiting_.pop_front();
    }

    state.mouseHeld = mouseHeld_;
    state.mousePressed = mouseWentDown_;
    state.mouseReleased = mouseWentUp_;
    for (const Finger& f : fingers_) state.touches.push_back({f.id, f.x, f.y, f.phase});
}

bool SdlInput::Apply(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            float sx = 1, sy = 1;  // SDL reports the mouse in points, the game's screen is in pixels
            PixelsPerPoint(event.motion.windowID, sx, sy);
            state.mouseX = static_cast<float>(event.motion.x) * sx;
            state.mouseY = static_cast<float>(event.motion.y) * sy;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down ? mouseWentUp_ : mouseWentDown_) return false;  // a second change waits a frame
            float sx = 1, sy = 1;
            PixelsPerPoint(event.button.windowID, sx, sy);
            state.mouseX = static_cast<float>(event.button.x) * sx;
            state.mouseY = static_cast<float>(event.button.y) * sy;
            if (down == mouseHeld_) return true;  // nothing changes (a down while already down)
            mouseHeld_ = down;
            (down ? mouseWentDown_ : mouseWentUp_) = true;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) return true;
            const float x = t.x * static_cast<float>(engine_.screenWidth());
            const float y = t.y * static_cast<float>(engine_.screenHeight());
            Finger* f = FindFinger(t.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (f && f->phase == Touch::Phase::Ended) return false;  // the same finger again: next frame
                if (f) return true;                                       // already down
                fingers_.push_back({t.fingerId, FreeTouchId(), x, y, Touch::Phase::Began});
                return true;
            }
            if (!f || f->phase == Touch::Phase::Ended) return true;  // never saw it go down
            if (event.type == SDL_FINGERUP && f->phase == Touch::Phase::Began) return false;
            f->x = x;
            f->y = y;
            if (event.type == SDL_FINGERUP)
                f->phase = Touch::Phase::Ended;
            else if (f->phase != Touch::Phase::Began)
                f->phase = Touch::Phase::Moved;
            return true;
        }
        case SDL_KEYDOWN:
            // Only the arrows repeat while held; a held letter or Enter plays or bids once.
            if (const int key = GameKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0,
                                        event.key.keysym.scancode);
                key != 0 && (!event.key.repeat || key == Keys::Left || key == Keys::Right))
                state.keysPressed.push_back(key);
            return true;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) state.backReleased = true;
            return true;
        case SDL_QUIT:
            closeRequested_ = true;
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The new size comes in points; the game's screen is the drawing area's pixels.
                    int width = event.window.data1, height = event.window.data2;
                    DrawingSizeOf(event.window.windowID, width, height);
                    engine_.SetScreenSize(width, height);
                    engine_.MarkChanged();
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: engine_.MarkChanged(); break;  // the picture was lost
                default: break;
            }
            return true;
        default: return true;
    }
}
