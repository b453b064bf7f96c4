#pragma once
// Reads a screenplay's text into typed steps, once: tokens, keywords and
// every argument are checked and converted when it is loaded, and the first
// bad line rejects the whole text with a message that names its line.
#include <cstddef>
#include <string>
#include <vector>

#include "screenplay/GuiScreenplayStep.h"

class GuiScreenplayParser : public GuiScreenplayCommands {
public:
    struct CommandInfo {
        const char* name;
        Command command;
        int minArgs;
        int maxArgs;
    };

    struct GuiCommandInfo {
        const char* name;
        int cmd;
    };

    static const CommandInfo COMMANDS[20];
    static const GuiCommandInfo GUI_COMMANDS[10];

    // Longest text one type step may carry (the event's text field less its terminator).
    static constexpr size_t MAX_TYPE_BYTES = 31;
    // Bounds on one line (checked before it is tokenised) and on a scene
    // title drawn every frame.
    static constexpr size_t MAX_LINE_BYTES = 64u << 10;
    static constexpr size_t MAX_SCENE_TITLE_BYTES = 255;

    // The whole text into `steps`; false with `error` ("Zeile N: ...") and
    // no steps at the first bad line.
    static bool parse(const std::string& text, std::vector<GuiScreenplayStep>& steps, std::string& error);
    // One line: its step is appended unless it is blank or a comment.
    static bool parseLine(const std::string& line, int lineNumber, std::vector<GuiScreenplayStep>& steps,
                          std::string& error);

    // Token and value readers.
    static bool tokenize(const std::string& line, std::vector<std::string>& tokens);
    static bool parseNumber(const std::string& token, double& out);
    static bool parseInt(const std::string& token, int& out);
    static bool parseButton(const std::string& token, int& button);
    static bool parseKey(const std::string& token, SDL_Keycode& key, Uint16& mods);
    static bool parseGuiCommand(const std::string& token, int& cmd);
    static const CommandInfo* findCommand(const std::string& keyword);
    static const char* keywordOf(Command command);
    // The text with control bytes written as \xNN, for messages and the log.
    static std::string escapeControlBytes(const std::string& text);

private:
    // Converts the step's arguments into its values; false with the message.
    static bool readArguments(GuiScreenplayStep& step, std::string& message);
    static bool readMove(GuiScreenplayStep& step, std::string& message);
};
