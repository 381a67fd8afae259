#pragma once

#include "game/shared/Blows.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

/// A hired worker that fetches gems: it walks to one of the world's gem mines, digs for 2 s,
/// carries a gem back to the collect place and lands it on the gem stack, and goes again while
/// the stack has room. It is made from the first follower at a miner pad; when it dies it turns
/// back into a hidden hostage.
class Miner : public Behaviour {
public:
    int health = 0;
    Ref<GameObject> gem;  // the gem in its hand, shown while carrying
    bool isAlive = false;
    /// True while the miner is on a gem trip (it holds a reserved place on the gem stack).
    bool isWorking = false;

    /// Starts the next gem trip when the stack has room (counting the places other miners have
    /// reserved); otherwise the miner waits where it stands until the hero takes a gem.
    void GoMining();
    /// A zombie's blow: the hit flash, the health bar, and death at 0 or below. A fallen miner
    /// takes no more blows.
    void ReceiveDamage(int damage);
    /// The miner falls: it frees its reserved stack place, leaves `GamePlay::miners`, drops its
    /// trip, and 4 s later is a hidden hostage again.
    void Die();

protected:
    void Awake() override;
    void Update() override;

private:
    /// The mine this miner works at: its place in `GamePlay::miners` round the world's mines.
    bool PickMine();
    void OnMineReached();
    void OnCollectPlaceReached();
    Sequence SetCarryAnim(float t);
    Sequence End();

    int fullHealth = 0;
    Ref<GameObject> pickaxe;
    Ref<GameObject> currentMine;
    Ref<GameObject> helmet;
    Ref<Animator> anim;
    float speed = 0.0f;
    Ref<GameObject> healthBar;
    Blows blows;
};
