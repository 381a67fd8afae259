#pragma once
class AnimatorSystem {
public:
    void Advance(float scaledSeconds, float unscaledSeconds);
};
