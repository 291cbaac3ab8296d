#pragma once

// How a mini-game ends, as its rules report it to the overlay. The rules keep reporting the due end every tick
// until the overlay has accepted it (an end asked for while the start banner shows is refused and tried again).
enum class TMiniGameOutcome
{
    None,   // still playing
    Won,    // "welldone" banner
    TimeUp, // "finish" banner
};
