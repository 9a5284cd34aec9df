#pragma once

// The counted goals that play advances: the missions implement it and publish it through
// platform::Published; while there are none nothing is counted.
class IMissionCounters {
public:
    virtual ~IMissionCounters() = default;
    virtual void countDestroyedCube() = 0;
    virtual void countWonLevel() = 0;
};
