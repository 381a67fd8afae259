#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

class GameObject;
class Image;
class Scene;
class Text;

/// Squares on the ground. Trigger pads (hiring, shops, rewards, the base area) are trigger boxes on
/// the pad layer, tagged for the hero's contacts; priced pads carry their price label on child 0.
/// Pictograms on a pad, saying what it is for, come last among its children.
class PadPrefab {
public:
    static constexpr float kPricedSize = 2.6f;  // the hero pays while nearer than 2 units to its centre

    /// A tagged trigger square `size` units across, with the pictogram `icon` on it when given.
    static GameObject* Trigger(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                               std::string tag, float size, glm::vec4 colour, std::string_view icon = {});
    /// A tagged trigger pad whose child 0 is the progress image that fills while the hero waits on it,
    /// with the pictogram `icon` on it when given.
    static GameObject* Reward(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              std::string tag, std::string_view icon = {});
    /// A priced pad: a plain square whose child 0 is the label showing `price`, beside the coin or
    /// gem it is paid in, under the pictogram of what it buys (`buys`, when given).
    static GameObject* Priced(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition, int price,
                              bool gems, std::string_view buys = {});
    /// The image on a priced pad that fills across it as it is paid (empty at first).
    static Image* FillOf(const GameObject& pad);
    /// A padlock and the reason (translated) standing over the tagged `pad`, `sideways` units off
    /// its middle along x, shown while the tutorial keeps a pad of its tag shut.
    static void Lock(Scene& scene, GameObject& pad, float sideways);
};
