#pragma once

#include "platform/core/Behaviour.h"

class Image;
class ShopPlane;

/// Fills a priced pad's ring as it is paid: the paid share of its full price.
class PadFill : public Behaviour {
public:
    Ref<ShopPlane> shop;  // (scene) on the same pad
    Ref<Image> fill;      // (scene)
    int fullPrice = 0;    // (scene)

protected:
    void LateUpdate() override;
};
