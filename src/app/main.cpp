/*
 * Turns the command line into an exit code: 2 for an error, 0 for help or version, otherwise
 * whatever RunGame returns.
 */
#include "app/CommandLine.h"
#include "app/StartUp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const TParsedOptions parsed = ParseCommandLine(arguments);
    // Tested before the help flag, so a parse error gives 2 even when help was requested.
    if (!parsed.error.empty())
    {
        std::cerr << "saucelark: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    if (parsed.options.showHelp)
    {
        std::cout << UsageText();
        return 0;
    }
    if (parsed.options.showVersion)
    {
        std::cout << "Saucelark: USA " << SAUCELARK_VERSION << "\n";
        return 0;
    }
    return RunGame(parsed.options);
}
