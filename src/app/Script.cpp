/*
 * Turns the text of an input script into a list of commands, one for each line that holds one.
 * ParseScript splits the text and numbers the lines; ParseScriptLine drops the comment and hands
 * the rest to ParseLine, which picks the verb and checks its arguments. Problems travel back as
 * message strings, where an empty string means success. Live input uses ParseScriptLine directly,
 * so both ways in accept the same grammar.
 */
#include "app/Script.h"

#include "platform/KeyCodes.h"

#include <charconv>
#include <sstream>

namespace
{
// The number must fill the whole text: "12x" stops early at the x and fails, as do an empty text
// and a value too large for long long.
bool ParseInt(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool ParseCoordinate(const std::string& text, int& value)
{
    // The range is checked on the wide number, before the cast to int could cut it down.
    long long number = 0;
    if (!ParseInt(text, number) || number < -100000 || number > 100000)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Takes the text after the verb with its inner spaces kept, which splitting into words would lose:
// "type a  b " gives "a  b". The verb must occur in the line.
std::string RestOfLine(const std::string& line, const std::string& verb)
{
    const size_t start = line.find(verb) + verb.size();
    const size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string::npos)
        return {};
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// Returns "" on success, else the problem without a line number. On failure the command may be
// partly filled.
std::string ParseLine(const std::string& line, TScriptCommand& command)
{
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::vector<std::string> arguments;
    for (std::string word; words >> word;)
        arguments.push_back(word);
    auto expect = [&](size_t low, size_t high) { return arguments.size() >= low && arguments.size() <= high; };

    if (verb == "at")
    {
        command.verb = TScriptVerb::At;
        // The count is tested first, so arguments[0] is read only when it exists.
        if (!expect(1, 1) || !ParseInt(arguments[0], command.tick) || command.tick < 0)
            return "'at' needs one tick number";
    }
    else if (verb == "move" || verb == "click")
    {
        command.verb = verb == "move" ? TScriptVerb::Move : TScriptVerb::Click;
        // Only 'click' may have a third word, so the check for 'right' below is never reached by
        // 'move'.
        const size_t most = verb == "click" ? 3 : 2;
        if (!expect(2, most) || !ParseCoordinate(arguments[0], command.x) || !ParseCoordinate(arguments[1], command.y))
            return "'" + verb + "' needs X and Y";
        if (arguments.size() == 3)
        {
            if (arguments[2] != "right")
                return "'click' takes only 'right' after X and Y";
            command.button = 2;
        }
    }
    else if (verb == "press")
    {
        command.verb = TScriptVerb::Press;
        command.text = RestOfLine(line, "press");
        if (command.text.empty())
            return "'press' needs a button name";
    }
    else if (verb == "key")
    {
        command.verb = TScriptVerb::Key;
        if (!expect(1, 1))
            return "'key' needs one key name";
        command.key = Key::FromName(arguments[0]);
        if (command.key < 0)
            return "unknown key name '" + arguments[0] + "'";
    }
    else if (verb == "type")
    {
        command.verb = TScriptVerb::Type;
        command.text = RestOfLine(line, "type");
        if (command.text.empty())
            return "'type' needs text";
    }
    else if (verb == "screenshot" || verb == "state")
    {
        command.verb = verb == "screenshot" ? TScriptVerb::Screenshot : TScriptVerb::State;
        command.text = RestOfLine(line, verb);
        if (command.text.empty())
            return "'" + verb + "' needs a file path";
    }
    else if (verb == "settle")
    {
        command.verb = TScriptVerb::Settle;
        // The tick limit of a settle shares the field that holds the target tick of an 'at'.
        if (!expect(1, 1) || !ParseInt(arguments[0], command.tick) || command.tick < 1)
            return "'settle' needs a tick count of at least 1";
    }
    else if (verb == "quit")
    {
        command.verb = TScriptVerb::Quit;
        if (!expect(0, 0))
            return "'quit' takes nothing";
    }
    else
        return "unknown command '" + verb + "'";
    return {};
}
} // namespace

// False has two meanings, told apart by error: empty for a line with nothing to run, filled for a
// malformed one.
bool ParseScriptLine(const std::string& line, int number, TScriptCommand& command, std::string& error)
{
    error.clear();
    // The cut is made at the first '#' wherever it stands, so "type a#b" types only "a".
    const size_t hash = line.find('#');
    const std::string content = line.substr(0, hash);
    if (content.find_first_not_of(" \t\r") == std::string::npos)
        return false;
    command = TScriptCommand();
    command.line = number;
    error = ParseLine(content, command);
    return error.empty();
}

TResult<std::vector<TScriptCommand>> ParseScript(const std::string& text)
{
    std::vector<TScriptCommand> commands;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Blank and comment lines are counted too, so messages match the line numbers of the
        // script.
        ++number;
        TScriptCommand command;
        std::string error;
        if (ParseScriptLine(line, number, command, error))
            commands.push_back(command);
        else if (!error.empty())
            return TResult<std::vector<TScriptCommand>>::Failure("line " + std::to_string(number) + ": " + error);
    }
    return commands;
}
