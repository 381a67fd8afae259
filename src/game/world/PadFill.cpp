/*
 * Shows how much of a pad's price is paid: with 40 of 100 left, the ring fills to 0.6.
 */
#include "game/world/PadFill.h"

#include <algorithm>

#include "game/world/ShopPlane.h"
#include "platform/ui/Image.h"

void PadFill::LateUpdate() {
    if (!shop || !fill || fullPrice <= 0) return;
    const int paid = std::clamp(fullPrice - shop->price, 0, fullPrice);
    fill->SetFillAmount(static_cast<float>(paid) / static_cast<float>(fullPrice));
}
