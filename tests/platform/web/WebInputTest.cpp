// The page's events become each frame's input as the window's do: a quick tap or click is seen
// over two frames (press, then release), a finger that stays is stationary, one contact counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/WebInput.h"

namespace {

using Kind = WebInput::Kind;
using Phase = Touch::Phase;

// One frame as the game sees it, in a few words: "touch Began 10,20", "mouse down 5,5", ...
std::string Seen(const InputState& s) {
    std::string out;
    for (const Touch& t : s.touches) {
        const char* phase = t.phase == Phase::Began ? "Began" : t.phase == Phase::Moved ? "Moved"
                            : t.phase == Phase::Stationary ? "Stationary" : "Ended";
        out += "touch " + std::string(phase) + " " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + ";";
    }
    if (s.mousePressed) out += "pressed;";
    if (s.mouseReleased) out += "released;";
    if (s.mouseHeld) out += "held;";
    if (s.backReleased) out += "back;";
    for (int key : s.keysPressed) out += "key " + std::to_string(key) + ";";
    return out;
}

TEST(WebInputTest, EventsBecomeFramesAsInTheWindow) {
    struct Row {
        const char* what;
        std::vector<std::vector<WebInput::Event>> frames;  // the events before each frame
        std::vector<std::string> seen;                     // what each frame shows
    };
    const Row rows[] = {
        {"a quick tap: pressed in one frame, released in the next",
         {{{Kind::Down, 10, 20, false}, {Kind::Up, 10, 20, false}}, {}, {}},
         {"touch Began 10,20;", "touch Ended 10,20;", ""}},
        {"a finger held and dragged",
         {{{Kind::Down, 10, 20, false}}, {}, {{Kind::Move, 10, 120, false}}, {{Kind::Up, 10, 300, false}}, {}},
         {"touch Began 10,20;", "touch Stationary 10,20;", "touch Moved 10,120;", "touch Ended 10,300;", ""}},
        {"a second finger while one is down is not a second contact",
         {{{Kind::Down, 10, 20, false}}, {{Kind::Down, 500, 500, false}}, {{Kind::Up, 10, 20, false}}},
         {"touch Began 10,20;", "touch Stationary 10,20;", "touch Ended 10,20;"}},
        {"a tap right after a tap waits for its own frames",
         {{{Kind::Down, 1, 1, false}, {Kind::Up, 1, 1, false}, {Kind::Down, 2, 2, false}, {Kind::Up, 2, 2, false}},
          {},
          {},
          {}},
         {"touch Began 1,1;", "touch Ended 1,1;", "touch Began 2,2;", "touch Ended 2,2;"}},
        {"a quick click of the mouse",
         {{{Kind::Down, 5, 6, true}, {Kind::Up, 5, 6, true}}, {}, {}},
         {"pressed;held;", "released;", ""}},
        {"the mouse held over frames, moved without a button between",
         {{{Kind::MouseMove, 3, 3, true}}, {{Kind::Down, 5, 6, true}}, {}, {{Kind::Up, 7, 8, true}}},
         {"", "pressed;held;", "held;", "released;"}},
        {"the back key in one frame only",
         {{{Kind::Back, 0, 0, false}}, {}},
         {"back;", ""}},
        {"keys in the order pressed, each in its frame only, beside a tap",
         {{{Kind::Key, float(Keys::Right), 0, false}, {Kind::Key, '7', 0, false}, {Kind::Down, 4, 4, false}}, {}},
         {"touch Began 4,4;key 258;key 55;", "touch Stationary 4,4;"}},
        {"a finger that never went down is nothing",
         {{{Kind::Move, 10, 20, false}, {Kind::Up, 10, 20, false}}},
         {""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WebInput input;
        InputState state;
        ASSERT_EQ(row.frames.size(), row.seen.size());
        for (std::size_t f = 0; f < row.frames.size(); ++f) {
            for (const WebInput::Event& e : row.frames[f]) input.Push(e);
            // The engine clears the per-frame fields before each input step.
            state.touches.clear();
            state.keysPressed.clear();
            state.mousePressed = state.mouseReleased = state.backReleased = false;
            input.Collect(state);
            EXPECT_EQ(Seen(state), row.seen[f]) << "frame " << f + 1;
        }
    }
}

TEST(WebInputTest, TheMouseIsWhereItWasLastSeen) {
    WebInput input;
    InputState state;
    input.Push({Kind::MouseMove, 40, 50, true});
    input.Collect(state);
    EXPECT_FLOAT_EQ(state.mouseX, 40);
    EXPECT_FLOAT_EQ(state.mouseY, 50);
    input.Push({Kind::Down, 60, 70, true});
    input.Push({Kind::Move, 80, 90, true});
    input.Collect(state);
    EXPECT_FLOAT_EQ(state.mouseX, 80);
    EXPECT_FLOAT_EQ(state.mouseY, 90);
    EXPECT_TRUE(state.touches.empty()) << "the mouse is no touch";
}

}  // namespace
