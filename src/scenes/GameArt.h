#pragma once

// The game's own pictures and sounds, drawn and synthesised by code and handed to the engine's
// sprite library and clip synthesiser at start-up.
class GameArt {
public:
    static void install();
};
