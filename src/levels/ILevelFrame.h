#pragma once

// The frame that slides in around a finished level's picture, as the level's flow sees it: the
// frame choice implements it and the scene data hands it to the level.
class ILevelFrame {
public:
    virtual ~ILevelFrame() = default;
    virtual void resetFrame() = 0;
};
