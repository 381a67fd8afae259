#include "content/FrameRootPrefab.h"

#include "content/GameVersion.h"
#include "frame/ABTestingManager.h"
#include "frame/AnalyticsManager.h"
#include "frame/CrossPromo.h"
#include "frame/MmpManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/RequestManager.h"
#include "frame/VibrationManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdk/DeviceInfo.h"

using namespace Orvane::Playkit;

GameObject* FrameRootPrefab::Build(Scene& scene) {
    DeviceInfo::SetAppVersion(GameVersion());
    GameObject* root = scene.CreateObject("OVFrame");
    root->AddComponent<OVManager>();
    root->AddComponent<OVDataManager>();
    root->AddComponent<ABTestingManager>();
    root->AddComponent<AnalyticsManager>();
    root->AddComponent<MmpManager>();
    root->AddComponent<RequestManager>();
    root->AddComponent<VibrationManager>();
    root->AddComponent<CrossPromo>();
    root->AddComponent<AdsManager>();
    return root;
}
