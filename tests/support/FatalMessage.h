#pragma once

#include "framework/core/Fatal.h"

#include <functional>
#include <string>

// Runs an action that should stop the game and returns the fatal message it raised, or "(no error)".
inline std::string FatalMessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const TFatalError& error)
    {
        return error.what();
    }
    return "(no error)";
}
