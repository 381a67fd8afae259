#pragma once
class InputSystem {
public:
    void BeginFrame();
};
