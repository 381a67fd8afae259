// A player who refuses analytics: nothing of the run reaches the analytics or attribution files
// or the upload queue, while the counts the rules need go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/AnalyticsManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/RequestQueue.h"

namespace {

using Orvane::Playkit::OVManager;
namespace fs = std::filesystem;

// Names are relative to the data folder. The last test pairs entry i with before[i], and a file
// added here must be one that an allowed one-level run writes.
const char* const kFrameFiles[] = {Analytics::kEventsFile, Analytics::kSessionFile, Attribution::kEventsFile,
                                   RequestQueue::kFile};

// A launch that sends the 20th-launch event, plays one level (with its milestones) and quits.
void PlayOneLevel(const fs::path& dir, bool analyticsAllowed) {
    FrameLaunch launch({.dataDir = dir, .beforeLoad = [&] {
                            // The launch itself adds one to the stored count: 19 becomes 20 here,
                            // and a second launch on the same folder makes it 21, the number the
                            // refused run is checked against.
                            Prefs::SetInt(OVManager::PLAYER_LAUNCH_COUNT, 19);
                            Prefs::SetInt("GDPR_ANALYTICS1", analyticsAllowed ? 1 : 0);
                        }});
    launch.frame().OnGameStarted(1);
    launch.Run(1.0);
    launch.frame().OnGameFinished(true, 10.0f);
}

TEST(AnalyticsConsent, AnAllowedRunWritesEveryFrameFile) {
    TempDir dir;
    PlayOneLevel(dir.path(), true);
    for (const char* file : kFrameFiles) EXPECT_TRUE(fs::exists(dir.path() / file)) << file;
}

TEST(AnalyticsConsent, ARefusedRunWritesNoneButStillCounts) {
    TempDir dir;
    PlayOneLevel(dir.path(), false);
    for (const char* file : kFrameFiles) EXPECT_FALSE(fs::exists(dir.path() / file)) << file;
    // PlayOneLevel has already destroyed its launch, so this one sees only what the first run left
    // in the folder. It sets no preferences of its own.
    FrameLaunch again({.dataDir = dir.path()});
    EXPECT_EQ(again.frame().GetPlayerLaunchCount(), 21);
    EXPECT_EQ(Prefs::GetInt(OVManager::PLAYER_GAME_COUNT, 0), 1);
    EXPECT_EQ(again.frame().dataManager->GetLevelPlayed(), 1);
    EXPECT_FALSE(Prefs::HasKey(OVManager::PENDING_20_LAUNCH)) << "a refused event is dropped, not kept for later";
}

// Contents are compared here, not existence, because the files are already on disk when consent is
// withdrawn.
TEST(AnalyticsConsent, ARefusalDuringTheRunStopsTheFilesWhereTheyStood) {
    TempDir dir;
    std::string before[std::size(kFrameFiles)];
    {
        FrameLaunch launch({.dataDir = dir.path()});
        launch.frame().OnGameStarted(1);
        launch.frame().OnGameFinished(false, 0.0f);
        launch.engine().Pause(true);  // the session file is written at a pause
        launch.engine().Pause(false);
        // The snapshot comes after the resume and before the refusal; taken earlier, it could miss
        // writes that were still allowed.
        for (size_t i = 0; i < std::size(kFrameFiles); ++i) before[i] = TempDir::Read(dir.path() / kFrameFiles[i]);

        launch.frame().dataManager->SetGdprAnalytics(false);
        for (int level = 2; level <= 6; ++level) {
            launch.frame().OnGameStarted(level);
            launch.frame().OnGameFinished(true, 1.0f);
        }
        launch.frame().analyticsManager->BannerShow();
    }
    // Read only after the inner scope has destroyed the launch, so a write made while shutting
    // down would show up as a difference too.
    for (size_t i = 0; i < std::size(kFrameFiles); ++i)
        EXPECT_EQ(TempDir::Read(dir.path() / kFrameFiles[i]), before[i]) << kFrameFiles[i];
}

}  // namespace
