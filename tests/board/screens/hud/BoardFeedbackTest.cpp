/*
 * Checks that the board's floating words and merge bursts use their finished nodes again and add
 * new ones while the old are still busy. Both tests compare node counts, so the waits between them
 * decide which nodes are free.
 */
#include "board/BoardTest.h"
#include "board/screens/hud/BattleEffect.h"
#include "board/screens/hud/WordFly.h"
#include "platform/ui/Text.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

using BoardFeedbackTest = BoardTest;

namespace {

int wordsMade() {
    return static_cast<int>(GUIManager::popContainer()->getAllInChildren<WordFly>(true).size());
}

int effectsNamed(std::string_view name) {
    const auto children = BaseScene::canvasTrans()->children();
    return static_cast<int>(
        std::ranges::count_if(children, [&](const Ref<Node>& child) { return child->name() == name; }));
}

}  // namespace

TEST_F(BoardFeedbackTest, GainsAreNamedByTheirKindAndTheirWordsAreReusedOnceFaded) {
    start();
    const auto words = [](MyItemType kind) { return WordFly::showGetItem(kind, 3, {0, 0})->wordTxt->text(); };
    EXPECT_EQ(words(MyItemType::Gold2), words(MyItemType::Gold));
    EXPECT_EQ(words(MyItemType::EnergyExtra), words(MyItemType::Energy));
    EXPECT_EQ(words(MyItemType::GoldBlack), "+3");
    EXPECT_NE(words(MyItemType::Gems), "+3");
    const int made = wordsMade();

    // After one second the first words are still up, so the next needs a node of its own. One
    // second later they have faded, and the loop asks for exactly as many as were made at first.
    game.wait(1);
    WordFly::showBoardFull({0, 0});
    EXPECT_EQ(wordsMade(), made + 1) << "none has faded yet";
    game.wait(1);
    for (int i = 0; i < made; ++i) WordFly::showLocked({0, 0});
    EXPECT_EQ(wordsMade(), made + 1);
}

TEST_F(BoardFeedbackTest, BurstsAreReusedOnceTheyEnd) {
    start();
    const int before = effectsNamed("Merge_02_eff");
    BattleEffect::playMergeEff({0, 0}), BattleEffect::playMergeEff({1, 1});
    EXPECT_EQ(effectsNamed("Merge_02_eff"), before + 2);
    game.wait(2);
    // Both earlier bursts have ended, so this pair fits in their two nodes.
    BattleEffect::playMergeEff({0, 0}), BattleEffect::playMergeEff({1, 1});
    EXPECT_EQ(effectsNamed("Merge_02_eff"), before + 2);
}
