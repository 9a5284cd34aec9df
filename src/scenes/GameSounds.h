#pragma once

// The game's own clips for the sound board, made by code: "purchase", "win", "frame", "step" and
// "music" (a soft loop that ends where it begins).
class GameSounds {
public:
    static void install();
};
