#pragma once

class GameObject;
class Scene;

/// Pooled bullets: a trigger sphere on the bullet layer with the `Bullet` behaviour, and as child
/// 0 its trail. They are active when the scene loads, so that each records its holder and hides
/// itself at start; the holder's first child is the next to fire.
class BulletPrefab {
public:
    /// Adds `count` bullets as children of `holder`.
    static void Fill(Scene& scene, GameObject* holder, int count);
};
