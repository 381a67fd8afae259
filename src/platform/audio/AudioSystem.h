#pragma once
class AudioSystem {
public:
    void Update();
};
