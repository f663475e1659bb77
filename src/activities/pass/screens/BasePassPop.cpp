/*
 * Runs the screen shared by the level passes, which differ only in how they are bought and whether
 * the top bar is raised. A caller hands over the pass through show, then setup hooks the events,
 * fills the list, draws the header and starts the countdown. Events drive it from there: a bought
 * level moves the progress bar, a bought pass rebuilds list and header, and the end of the
 * countdown closes the screen. The tweens and the top bar layer are held as handles and released
 * in onDestroy.
 */
#include "activities/pass/screens/BasePassPop.h"

#include "activities/pass/screens/BattlePassActive.h"
#include "activities/pass/screens/BattlePassRows.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/records/BattlePassData.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/motion/TweenMgr.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

COMPONENT(BattlePassPop);
COMPONENT(WishingPassPop);

namespace {

constexpr float barSeconds = 0.6f;
constexpr float glideSeconds = 0.5f;
constexpr int titlePattern = 0;
constexpr int levelPattern = 1;

}  // namespace

// Only stores its arguments; setup reads them later and closes the screen if there is no pass.
void BasePassPop::show(BasePass& shown, const BasePass::Levels& levels) {
    pass = &shown;
    cfgs = levels;
}

std::vector<std::shared_ptr<const void>> BasePassPop::holdPictures(const BasePass& shown, std::string_view screen) {
    const TemplatePtr made = GUIManager::Load(screen);
    const auto parts = made ? made->prototype().findAllBelow({"bg", "rewardIcon", "scroll", "buyIcon"}) : std::nullopt;
    if (!parts) return {};
    // The names follow the order of the search list above: bg, rewardIcon, scroll, buyIcon.
    // Changing one order without the other would size the icons after the wrong node.
    const auto& [header, drawn, list, price] = *parts;
    PicturesOutOfSight pictures("PassPictures");
    if (const cfbt_battlePass* cfg = shown.getCfg(); cfg && !cfg->icon.empty()) {
        const Ref<Image> image = pictures.like(*header);
        TextureLoader::ins().LoadCommonSprite(cfg->icon, image,
                                              [image](SpritePtr sprite) { image->setSprite(std::move(sprite)); });
    }
    std::vector<int> rewards;
    for (const auto& [level, row] : shown.CfgLevels()) {
        for (const int reward : {row->freeReward, row->paidReward}) {
            // Levels often share a reward, and one picture per reward id is enough.
            if (std::ranges::find(rewards, reward) != rewards.end()) continue;
            rewards.push_back(reward);
            // As large as the cell's button leaves it.
            if (const cfbt_reward* const told = DataCfg::cfbt_rewards().find(reward))
                told->setIcon(pictures.like(*drawn), false, false);
        }
    }
    // The icon of what the next level is bought with, which its row shows.
    MyItemType paidWith = MyItemType::INVALID;
    // The next level may have no price, as after the last one; then there is no icon to load.
    if (shown.getBuyLevelItem(shown.record().level + 1, paidWith) > 0 && paidWith != MyItemType::INVALID)
        ResourceLoader::GetMyItemIcon(pictures.like(*price), paidWith);
    std::vector<std::shared_ptr<const void>> held = pictures.hold(made.get());
    // The rows' own, which the list binds from its hidden cells, and what the rounded boxes are drawn from.
    std::ranges::move(Ahead::holdPictures(list), std::back_inserter(held));
    std::ranges::move(Ahead::holdShapes(*made), std::back_inserter(held));
    return held;
}

void BasePassPop::setup() {
    closeBtn->onClick.add({this, &BasePassPop::close});
    buyBtn->onClick.add({this, &BasePassPop::OnBuyClick});
    // Everything below, the list's cells included, uses pass and its row without checking again,
    // so a screen without them must stop here.
    if (!pass || !pass->getCfg()) return close();
    const cfbt_battlePass& cfg = *pass->getCfg();

    if (!cfg.icon.empty()) {
        TextureLoader::ins().LoadCommonSprite(cfg.icon, bg,
                                              {this, [this](SpritePtr sprite) { bg->setSprite(std::move(sprite)); }});
    }
    EEvent::ins().On(EEventName::BattlePassLevelUnlockProgress, {this, &BasePassPop::OnBuyLevel});
    EEvent::ins().On(EEventName::OnPassBuy, {this, &BasePassPop::onPassBuy});
    // Needs cfgs from show, and comes before the header so that both are drawn from the same pass.
    scrollInit();
    refresh(false);
    if (raisesTopBar()) topHand = TopBar::setTopLayer();
    LogEvent::ins().Brund_Pass_Open(pass->PassType(), cfg.id);
    // Counts to one second past the end, so that when onTimeOut refreshes the pass, its end
    // already lies behind the clock.
    twTime = GUtils::CDTimerByTimeStamp(timeTxt, pass->record().endTime + 1, {this, &BasePassPop::onTimeOut});
}

void BasePassPop::onTimeOut() {
    // The countdown has run out, so its handle is dropped before the screen closes.
    twTime = {};
    close();
    if (pass) pass->refresh(false);
}

// Gives the list one row more than there are levels, because row 0 is the title. The list asks by
// index while cfgs is keyed by level, so rowLevels translates: with three levels there are four
// rows, and row 3 shows rowLevels[2].
void BasePassPop::scrollInit() {
    rowLevels.clear();
    for (const auto& [level, row] : cfgs) rowLevels.push_back(level);
    RecyclingList::Source source;
    source.count = static_cast<int>(rowLevels.size()) + 1;
    source.patternOf = [](int index) { return index == 0 ? titlePattern : levelPattern; };
    source.bind = {this, [this](int index, Ref<Node> cell) {
                       if (index == 0) {
                           return LanguageExtend::SetLang(cell->get<Text>("pass/name"), pass->getCfg()->name);
                       }
                       // Looked up by level on each binding rather than captured, so the row comes
                       // from the current cfgs.
                       const auto* row = cfgs.find(rowLevels.at(index - 1));
                       if (row) cell->get<BattlePassLevelItem>()->init(*pass, **row);
                   }};
    scroll->setSource(std::move(source));
    // A negative answer from the pass is raised to 0, the title row.
    scroll->scrollTo(std::max(0, pass->getCanRewardLevel()), glideSeconds, glideWait());
}

// The list glides to the first reward to claim once the dialog that shows it has risen: while it rises, faint, the
// glide is hardly seen, and it would have the whole list drawn again in each of those frames. The wishing pass rises
// with the wishing pool's window that holds it.
float BasePassPop::glideWait() const {
    // The longer wait wins: with 0.1 seconds left here and 0.3 in the holder, the glide waits 0.3.
    // The search starts at the parent so that it finds the holder and not this screen.
    float left = risingLeft();
    if (const Ref<Node> above = self().parent()) {
        if (const Ref<BasePop> holder = above->getInParents<BasePop>()) left = std::max(left, holder->risingLeft());
    }
    return left;
}

void BasePassPop::Refresh(BattlePassType type) {
    // The event is shared by the passes, so a purchase of another type is ignored.
    if (!pass || type != pass->PassType()) return;
    cfgs = pass->CfgLevels();
    scrollInit();
    refresh(false);
}

void BasePassPop::OnBuyLevel(int /*level*/) {
    refresh(true);
}

void BasePassPop::refresh(bool isBuyLevel) {
    const BattlePassData& saved = pass->record();
    const int maxLevel = pass->getMaxLevel();
    // Shows the level being worked on: at level 3 of 10 it reads 4, and at level 10 it stays 10.
    levelTxt->setText(std::to_string(saved.level < maxLevel ? saved.level + 1 : saved.level));
    LanguageExtend::SetLang(titleTxt, pass->getCfg()->name);
    LanguageExtend::SetLang(expDescTxt, pass->getCfg()->expDesc);
    buyBtn->setActive(!pass->isBuy());

    const float target = pass->getExpProgress();
    // A bar still moving from an earlier purchase would go on writing its own values over the new
    // ones.
    tw.kill();
    if (!isBuyLevel) return expPro->setFillAmount(target);
    const float start = expPro->fillAmount();
    const auto setFill = Callback<float>{this, [this](float value) { expPro->setFillAmount(value); }};
    // A target that is not above the current fill means the bar has passed a level boundary. It
    // then fills up and starts again from empty: from 0.8 to a target of 0.3 it runs 0.8 to 1,
    // then 0 to 0.3, each part taking barSeconds.
    if (target > start) {
        tw = TweenMgr::NumberToF(barSeconds, start, target, setFill, this);
    } else {
        tw = TweenMgr::NumberToF(barSeconds, start, 1, setFill, this).onComplete({this, [this, target, setFill] {
                                                                                      tw = TweenMgr::NumberToF(
                                                                                          barSeconds, 0, target,
                                                                                          setFill, this);
                                                                                  }});
    }
}

void BasePassPop::onDestroy() {
    tw.kill();
    twTime.kill();
    // Stays -1 when setup returned early or the screen does not raise the bar; 0 is a valid
    // handle.
    if (topHand >= 0) TopBar::removeTopLayer(topHand, false);
}

// Goes through the selling dialog, which makes the purchase itself.
void BattlePassPop::OnBuyClick() {
    if (const Ref<BattlePassActive> active = GUIManager::addPop<BattlePassActive>()) active->show(*pass);
}

// Buys at once, without a dialog between; the screen is redrawn when OnPassBuy arrives.
void WishingPassPop::OnBuyClick() {
    pass->buy();
}
