/*
 * Launches the frame on a temporary copy of the translations and a patched settings file, with a
 * recorder in place of the browser. Both must be in place before the launch is created, because
 * its load already runs the frame.
 */
#include "frame/support/AdsLaunch.h"

#include "platform/sdk/UrlOpener.h"

AdsLaunch::AdsLaunch(const Patch& patch, std::filesystem::path dataDir, std::function<void()> beforeLoad) {
    const std::filesystem::path source = HOLDOUT_ASSETS_DIR;
    std::filesystem::copy(source / "I18n", assets_.path() / "I18n", std::filesystem::copy_options::recursive);
    std::filesystem::copy(source / "I18nBase", assets_.path() / "I18nBase", std::filesystem::copy_options::recursive);
    nlohmann::json config = nlohmann::json::parse(TempDir::Read(source / "config" / "OVConfig.json"));
    config.merge_patch({{"BannerDisplayOnInit", false},
                        {"AdNetwork",
                         {{"fillRate", 1.0},
                          {"loadSecondsMin", 0.5},
                          {"loadSecondsMax", 0.5},
                          {"displayFailRate", 0.0},
                          {"clickRate", 0.0},
                          {"interstitialSeconds", 6.0},
                          {"interstitialSkipSeconds", 3.0},
                          {"rewardedSeconds", 15.0}}}});
    // The caller's patch is merged last, so it wins over the defaults above. Objects merge key by
    // key: a patch of only `fillRate` keeps the other network values, and a null removes its key.
    config.merge_patch(patch);
    assets_.Write("config/OVConfig.json", config.dump());
    const auto opened = opened_;
    UrlOpener::SetLauncher([opened](const std::vector<std::string>& argv) {
        opened->push_back(argv.back());
        return true;
    });
    launch_ = std::make_unique<FrameLaunch>(FrameLaunch::Setup{
        .dataDir = std::move(dataDir), .assetsDir = assets_.path(), .beforeLoad = std::move(beforeLoad)});
}

AdsLaunch::~AdsLaunch() {
    // The launch ends first, so an address opened while quitting still reaches the recorder.
    launch_.reset();
    UrlOpener::SetLauncher({});
}
