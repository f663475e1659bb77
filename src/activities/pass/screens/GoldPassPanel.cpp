/*
 * Shows the pass levels in a recycled list, with a bar for the progress towards the next level.
 * start fills the list and sets the view without animating the bar; later SetLevelView calls move
 * the bar from where it stands, in two legs when a level was gained. onceOpen and lastLevel carry
 * what was last shown from one call to the next.
 */
#include "activities/pass/screens/GoldPassPanel.h"

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/PassItem.h"
#include "framework/motion/TweenMgr.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"

COMPONENT(GoldPassPanel);

namespace {

constexpr float fullBarSeconds = 0.5f;
constexpr float scrollSeconds = 0.5f;

}  // namespace

void GoldPassPanel::start() {
    fill();
    SetLevelView(true);
}

void GoldPassPanel::fill() {
    rows = PassPeriodMgr::ins().GetPassCfgs(-1);
    RecyclingList::Source source;
    source.count = static_cast<int>(rows.size());
    // The list calls this when it binds a cell, long after fill has returned, so it reads the rows
    // member and not a local copy.
    source.bind = {this, [this](int index, Ref<Node> cell) {
                       if (index < static_cast<int>(rows.size())) cell->get<PassItem>()->Init(*rows[index], index);
                   }};
    list->setSource(std::move(source));
}

void GoldPassPanel::refreshRows() {
    list->refresh();
}

void GoldPassPanel::SetLevelView(bool isMove) {
    PassManager& pass = PassManager::ins();
    int cur = pass.curLevel();
    if (cur < 0) cur = 1;
    // The text names the level being worked on: with 5 levels reached it shows 6, and at the
    // maximum it stays at the maximum.
    curLevelText->setText(std::to_string(cur < pass.getMaxLevel() ? cur + 1 : cur));

    if (onceOpen) {
        lastLevel = cur;
        progressBar->setFillAmount(pass.getExpProgress());
        onceOpen = false;
    } else {
        const float amount = pass.getExpProgress();
        const float start = progressBar->fillAmount();
        tw.kill();
        if (lastLevel < cur) {
            // The first leg runs at a steady rate: from 0.4 it takes 0.6 * 0.5 = 0.3 s. The second
            // starts from an empty bar, except at the top level, where the bar stays full.
            tw = TweenMgr::NumberToF((1 - start) * fullBarSeconds, start, 1,
                                     {this, [this](float value) { progressBar->setFillAmount(value); }}, this)
                     .onComplete({this, [this, amount] {
                                      if (PassManager::ins().IsMaxLevel()) return;
                                      progressBar->setFillAmount(0);
                                      ProgressAni(0, amount);
                                  }});
        } else if (amount - start > 0.01f) {
            ProgressAni(start, amount);
        }
    }

    // On opening, lastLevel equals cur, so level 5 moves the list from row 3 to row 4, counted
    // from 0. At level 1 the first row would be -1, so nothing scrolls.
    if (isMove && lastLevel > 1 && pass.getMaxLevel() >= cur) {
        scrollTw.kill();
        scrollTw = TweenMgr::NumberTo(scrollSeconds, lastLevel - 2, lastLevel - 1,
                                      {this, [this](int row) { list->jumpTo(row); }}, this);
    }
    lastLevel = cur;
}

void GoldPassPanel::ProgressAni(float start, float end) {
    tw.kill();
    // The time depends on the start alone: a third of a second from 0, a fifth from 0.4.
    tw = TweenMgr::NumberToF((1 - start) / 3, start, end,
                             {this, [this](float value) { progressBar->setFillAmount(value); }}, this);
}

void GoldPassPanel::onDestroy() {
    tw.kill();
    scrollTw.kill();
}
