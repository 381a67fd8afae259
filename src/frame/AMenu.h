#pragma once

#include "frame/OVBehaviour.h"

class Button;

namespace Orvane {

/// A menu of the game template: shown and hidden with its own object.
class AMenu : public OVBehaviour {
public:
    virtual void Display();
    virtual void Hide();
};

/// The home menu: play, and the settings screen. While shown, it checks the network after every
/// frame (unless a full-screen ad covers it).
class MenuHome : public AMenu {
public:
    Ref<Button> bPlay;
    Ref<Button> bSetting;

protected:
    void Start() override;
    void LateUpdate() override;
};

/// The menu during play: back home.
class MenuGame : public AMenu {
public:
    Ref<Button> bBack;

protected:
    void Start() override;
};

/// After a loss: retry (home, same map).
class MenuLose : public AMenu {
public:
    Ref<Button> bRetry;

protected:
    void Start() override;
};

/// After a win: next (home, the next level's map).
class MenuWin : public AMenu {
public:
    Ref<Button> bNext;

protected:
    void Start() override;
};

}  // namespace Orvane
