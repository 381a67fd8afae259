#pragma once

#include "game/units/HiredUnit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

/// A hired worker that fetches gems: it walks to one of the world's gem mines, digs for 2 s,
/// carries a gem back to the collect place and lands it on the gem stack, and goes again while
/// the stack has room. It is made from the first follower at a miner pad; when it dies it turns
/// back into a hidden hostage.
class Miner : public HiredUnit {
public:
    Ref<GameObject> gem;  // the gem in its hand, shown while carrying
    /// True while the miner is on a gem trip (it holds a reserved place on the gem stack).
    bool isWorking = false;

    /// Starts the next gem trip when the stack has room (counting the places other miners have
    /// reserved); otherwise the miner waits where it stands until the hero takes a gem.
    void GoMining();

protected:
    void Awake() override;
    void Update() override;
    const Role& role() const override;
    /// The fallen miner frees its reserved stack place and drops its trip: the gem it carries is
    /// never handed over.
    void OnFall() override;
    void PutAwayGear() override;

private:
    /// The mine this miner works at: its place in `GamePlay::miners` round the world's mines.
    bool PickMine();
    void OnMineReached();
    void OnCollectPlaceReached();
    Sequence SetCarryAnim(float t);

    Ref<GameObject> pickaxe;
    Ref<GameObject> currentMine;
    float speed = 0.0f;
};
