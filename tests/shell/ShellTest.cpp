/*
 * Checks the loading queue, the sound and music switches, the level-up test and the links for mail
 * and store. What reaches the headless audio and device is recorded in `game.audio` and
 * `game.device`, and the tests compare those records. Where a saved setting must be read afresh,
 * restart() follows the change.
 */
#include "config/DataCfg.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/loading/LoadingManager.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "shell/GameManager.h"
#include "shell/audio/AudioManager.h"
#include "support/StageTest.h"
#include "support/TestTables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using ShellTest = StageTest;
using Step = LoadingManager::Step;

Step half() {
    co_yield 0.5f;
}

Step failing() {
    checked::fail("broken step");
    co_return;
}

Step pushing() {
    // A process created from inside a running step goes ahead of the steps still waiting in the
    // outer one.
    LoadingManager::Instance().CreateLoadingProcess(half());
    co_return;
}

TEST_F(ShellTest, LoadingRunsANestedProcessFirstAndGoesOnAfterAFailure) {
    expectFailure("broken step");
    EXPECT_FALSE(LoadingManager::IsLoading());
    std::vector<float> progress;
    std::vector<bool> loading;
    EEvent::ins().On(EEventName::OnLoadingProgressChange, [&](float value) {
        progress.push_back(value);
        loading.push_back(LoadingManager::IsLoading());
    });
    std::vector<Step> steps;
    for (const auto step : {half, failing, pushing, half}) steps.push_back(step());
    LoadingManager::Instance().CreateLoadingProcess(std::move(steps), [&] { progress.push_back(-1); });

    game.frames(20);
    // Four steps weigh a quarter each: half of the first gives 0.5 / 4 = 0.125, half of the last
    // (3 + 0.5) / 4 = 0.875. The 0.5 and 1 after 0.75 are the nested process counting for itself.
    // The end callback's -1 comes before the final 1.
    EXPECT_THAT(progress, ElementsAre(0.125, 0.25, 0.5, 0.75, 0.5, 1, 0.875, -1, 1));
    // Loading through the nested process and after the failure, until the last step has ended.
    EXPECT_THAT(loading, ElementsAre(true, true, true, true, true, true, true, false));
    EXPECT_FALSE(LoadingManager::IsLoading());
}

TEST_F(ShellTest, SoundsTakeFiveVoicesInTurnAndNoneWhileSwitchedOff) {
    for (int i = 0; i < 7; ++i) {
        AudioManager::SetSound(i != 2);
        AudioManager::PlaySound(SoundType::SFX_Produce);
    }
    // The play at i = 2 is silent and uses up no voice, so six plays remain and the sixth returns
    // to voice 0.
    EXPECT_THAT(game.audio.voices, ElementsAre(0, 1, 2, 3, 4, 0));

    for (const SoundType sound : enumValues<SoundType>()) {
        AudioManager::PlaySound(sound);
        EXPECT_EQ(game.audio.sounds.back(), enumName(sound));
    }

    Host::preferences().setInt(AudioManager::KEY_IsSoundOn, 2);
    restart();
    EXPECT_FALSE(AudioManager::IsSoundOn());
}

TEST_F(ShellTest, MusicThatWasOffAtTheStartPlaysWhenSwitchedOn) {
    AudioManager::SetMusicSwitch();
    restart();
    // A track asked for while music is off is remembered, so the switch alone starts it below.
    AudioManager::PlayMusic(MusicType::BG);
    EXPECT_FALSE(game.audio.musicPlaying);
    AudioManager::SetMusicSwitch();
    EXPECT_TRUE(game.audio.musicPlaying);
}

TEST_F(ShellTest, ALevelUpNeedsEnoughStarsAndALevelAbove) {
    TestTables::replace("cfbt_levelExp",
                        R"({"1": {"level": 1, "exp": 10}, "2": {"level": 2, "exp": 20}, "3": {"level": 3, "exp": 5}})");
    DataCfg::Init();
    DB::User().Level = 1;
    DB::User().setItem(MyItemType::Star, 10);
    for (const auto& [level, share, can] :
         {std::tuple{1, 1.f, true}, {2, 0.5f, false}, {3, 2.f, false}, {9, 0.f, false}}) {
        DB::User().Level = level;
        float pro = -1;
        EXPECT_EQ(GameManager::canLevelUp(pro), can) << level;
        // The share is stars over the level's exp, uncapped: 10 / 5 = 2 at level 3, which still
        // fails for want of a level 4. Level 9 has no row and must overwrite the -1 with 0.
        EXPECT_EQ(pro, share);
    }
}

TEST_F(ShellTest, NothingInTheFeedbackMailCanAddAFieldToIt) {
    GameManager::SendMail();
    DB::Account().Userid = "7&bcc=thief@example.com#";
    GameManager::SendMail();
    GameManager::DoGoStore();

    // The pattern leaves room for one raw `&`, the one before `body`, so the `&` and `#` in the id
    // must arrive escaped.
    EXPECT_THAT(game.device.openedUrls,
                ElementsAre(HasSubstr("UID%3AUnknown"),
                            testing::MatchesRegex("mailto:[^&#]*subject=[^&#]*&body=[^&#]*above%0A"),
                            Settings::current().storeUrl + "?id=com.kestrova.game"));
}

}  // namespace
