#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <variant>

#include "platform/core/Behaviour.h"

class GameObject;

/// How a body takes blows, the one rule for the hero, the workers, the soldiers and the zombies:
/// a fallen body takes no more blows; a blow paints the body in the flash colour for 0.1 s, after
/// which a body still standing gets its own colour back and a fallen one keeps the dead colour;
/// the health bar over the owner shows what is left and follows it on screen.
class Blows {
public:
    /// The body's own colour: an entry of the stickman palette, or a colour of its own.
    using Colour = std::variant<size_t, glm::vec4>;

    /// Takes blows for `owner`: `body` is the mesh painted, `ownColour` its living colour,
    /// `healthBar` the bar over the owner (none for zombies), `standing` tells whether the owner
    /// still stands (asked at every blow and when a flash ends). Called as the owner wakes, so a
    /// copy of a prefab attaches afresh.
    void Attach(Behaviour& owner, GameObject* body, Colour ownColour, GameObject* healthBar,
                std::function<bool()> standing);

    enum class Outcome { Missed, Landed, Felled };

    /// A blow of `damage` off `health`: nothing at all on a fallen body (`Missed`); otherwise the
    /// flash, the loss and the bar, and `Felled` when it leaves no health (the owner then falls).
    Outcome Take(int& health, int fullHealth, int damage);
    /// The body falls: the dead colour, and the bar hides.
    void Fall();
    /// The body stands again, whole: its own colour and a full, hidden bar.
    void Rise();
    /// Keeps the bar over the owner on screen; call once a frame.
    void FollowOwner() const;
    /// The bar at `health` of `fullHealth`.
    void ShowHealth(int fullHealth, int health) const;

    GameObject* healthBar() const { return healthBar_.get(); }

private:
    void Paint(Colour colour) const;
    Sequence Flash();

    Ref<Behaviour> owner_;
    Ref<GameObject> body_;
    Colour ownColour_ = size_t{0};
    Ref<GameObject> healthBar_;
    std::function<bool()> standing_;
};
