#pragma once

#include <string>
#include <string_view>

#include "frame/BaseManager.h"

namespace Orvane::Playkit {

/// Push notifications: this platform has none, so there is nothing to delete and no status.
class PushNotificationManager : public BaseManager {
public:
    void DeleteNotification(std::string_view /*key*/) {}
    std::string GetStatus() const { return ""; }
};

}  // namespace Orvane::Playkit
