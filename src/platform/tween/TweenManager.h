#pragma once
class TweenManager {
public:
    void Advance(float scaledSeconds, float unscaledSeconds);
};
