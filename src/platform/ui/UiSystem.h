#pragma once
class InputSystem;
class UiSystem {
public:
    void ProcessPointer(const InputSystem& input);
};
