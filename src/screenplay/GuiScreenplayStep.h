#pragma once
// One step of a screenplay as the parser leaves it: the command, its
// arguments as written (the trace, the report and messages show them) and
// the values the runner plays, read and checked once when it was loaded.
#include <SDL.h>

#include <string>
#include <vector>

// The commands, numbered as the keyword table lists them.
struct GuiScreenplayCommands {
    enum Command {
        Scene = 0,
        Wait = 1,
        Window = 2,
        Move = 3,
        MoveTo = 4,
        MouseSpeed = 5,
        Click = 6,
        MouseDown = 7,
        MouseUp = 8,
        Wheel = 9,
        Key = 10,
        Type = 11,
        WaitWindow = 12,
        WaitWindowClosed = 13,
        WaitCommand = 14,
        Set = 15,
        Expect = 16,
        WaitValue = 17,
        Finish = 18,
        ExpectPicture = 19
    };
};

struct GuiScreenplayStep : GuiScreenplayCommands {
    Command command = Scene;
    std::vector<std::string> args;  // as written; names and texts are used as they are
    int line = 0;

    // wait; move and move_to when `timed`; the limit of the wait_* steps.
    double seconds = 0;
    bool timed = false;
    int x = 0, y = 0;                // move, in window pixels
    double speed = 0;                // mouse_speed, pixels a second
    int button = SDL_BUTTON_LEFT;    // click, mouse_down, mouse_up
    int wheelSteps = 0;              // wheel
    SDL_Keycode key = SDLK_UNKNOWN;  // key, with its modifiers
    Uint16 mods = 0;
    int guiCommand = 0;       // wait_command
    bool withSource = false;  // wait_command names the command's source
    int tolerance = 0;        // expect_picture
};
