#pragma once

namespace platform {
class Transform;
}

// Where a figure's pieces report that they stand and that they broke: the level's progress tracker
// implements it and publishes it through platform::Published.
class IPieceTracker {
public:
    virtual ~IPieceTracker() = default;
    virtual void addToList(platform::Transform& piece) = 0;
    virtual void removePiece(platform::Transform& piece) = 0;
};
