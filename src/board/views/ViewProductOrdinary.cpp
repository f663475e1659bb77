/*
 * Turns an item's state into what is drawn for it: a box, its picture, a cobweb, and the marks and
 * glows around them. changeState() picks the picture and the cover, lets the base class act, then
 * ends in refreshMarks(), as changePutState() does too. The optional parts share showPart(), which
 * makes them late and then toggles them, and init() drops them all, so that the next state change
 * builds the looks of the new item. The clock stands apart: addClock() has to make it before
 * setClockPro() may run.
 */
#include "board/views/ViewProductOrdinary.h"

#include "assets/ResourceLoader.h"
#include "assets/catalogue/AbLoadManager.h"
#include "assets/textures/ProductIconPack.h"
#include "assets/textures/TextureLoader.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/live/GBattleEnum.h"
#include "board/rules/BattleUtils.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Products.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(ViewProductOrdinary);

namespace {

constexpr int boxLine = 9;
constexpr int plainBox = 900001;
constexpr int levelBox = 900002;
constexpr float levelUnlockSeconds = 1;
constexpr float speedupEffSeconds = 3;

// Shows or hides a part, which is made from its template when it is first shown. True when it was made now.
bool showPart(Ref<Node>& part, bool isShow, std::string_view name, const Ref<Node>& parent) {
    if (part) {
        part->setActive(isShow);
    } else if (isShow) {
        // A load that yields nothing leaves `part` empty, so the next call that wants it shown
        // tries again.
        part = BattleUtils::load(name, parent);
        return static_cast<bool>(part);
    }
    return false;
}

}  // namespace

// An item that turns into another keeps nothing of its old looks.
void ViewProductOrdinary::init() {
    for (Ref<Node>* part :
         {&clockObj, &energyTag, &boxLockTag, &energyEff, &maxItemEff, &specialProductEff, &levelLock}) {
        // The reference is emptied along with the node, because showPart() takes a filled one for
        // a living part and would toggle a destroyed node.
        if (*part) std::exchange(*part, {})->destroy();
    }
    // Without this showPicture() would return early and keep the icon of the former item.
    isSetIcon = false;
    ViewProduct::init();
}

// The old state comes from product->preState(), so the product must have moved on before this
// runs. An item with unlockLv 5 that leaves its box stays covered with levelUnlockAnim on, and
// reveal() uncovers it after 1 second; with unlockLv 0 it is uncovered and plays bornAnim() at
// once.
void ViewProductOrdinary::changeState(ProductState state) {
    const bool isBoxed = state == ProductState::Box;
    const bool isUnboxed = !isBoxed && product->preState() == ProductState::Box;
    // A box that opens for the player's level rattles for a moment first.
    const bool isLevelGate = isUnboxed && product->data()->unlockLv > 0;

    isBoxed ? showBox() : showPicture();
    showLevelLock(isBoxed);
    icon->setGray(state == ProductState::Cobweb ? Gray::Faded : Gray::None);
    setCovered(isBoxed || isLevelGate);
    // The clock and the marks belong to the item, and stay while it rattles out of its box.
    iconUpEffNode->setActive(!isBoxed);
    levelUnlockAnim->setEnabled(isLevelGate);
    if (isLevelGate) {
        product->battle->gTimerNoPause().addDelay({this, &ViewProductOrdinary::reveal}, levelUnlockSeconds,
                                                  "isUnlockLvNow");
    } else if (isUnboxed || (state == ProductState::Open && GBattleEnum::isBubbleBehaviorType(product->preState()))) {
        bornAnim();
    }
    ViewProduct::changeState(state);
    refreshMarks();
}

// Box and icon exclude each other, and the web shows just with the icon. The state is read from
// the product, not passed in, since reveal() calls this a second later.
void ViewProductOrdinary::setCovered(bool isCovered) {
    stateBox->setActive(isCovered);
    icon->setActive(!isCovered);
    stateWeb->setActive(!isCovered && product->state() == ProductState::Cobweb);
}

void ViewProductOrdinary::reveal() {
    setCovered(false);
    bornAnim();
}

void ViewProductOrdinary::showBox() {
    const int level = product->data()->unlockLv;
    TextureLoader::ins().SetProductIconByRawImage(product->battle->productIconPack(), boxLine,
                                                  level > 0 ? levelBox : plainBox, stateBox);
}

// The level that a box waits for, drawn on it. An item that has long left its box makes none.
void ViewProductOrdinary::showLevelLock(bool isBoxed) {
    // Runs on after the box as well if a lock exists, so its text follows the item's present
    // level; as a child of the box picture it disappears with it.
    const int level = product->data()->unlockLv;
    if (isBoxed || levelLock) showPart(levelLock, level >= 1, "ProductLevelLock", stateBox->node());
    if (levelLock) levelLock->get<Text>("level/unlockLvTxt")->setText(level >= 1 ? std::to_string(level) : "");
}

void ViewProductOrdinary::showPicture() {
    // The picture is set once per init(); later state changes only alter its grey and its cover.
    if (std::exchange(isSetIcon, true)) return;
    showIcon(product->cfg()->productLineID, product->id());

    const cfbt_product1Special* special = DataCfg::cfbt_product1Specials().find(product->id());
    if (!special) return;
    const auto place = [this, id = product->id()](const AssetPtr<Template>& effect) {
        // The effect may arrive after the item has become another one. The id captured at the
        // request then differs from the present id, and the late effect is dropped.
        if (!effect || id != product->id()) return;
        specialProductEff = effect->instantiate(iconUpEffNode);
        specialProductEff->moveToFirst();
    };
    AbLoadManager::ins().LoadProductPrefab(special->effName, node(), {this, place});
}

void ViewProductOrdinary::changePutState() {
    ViewProduct::changePutState();
    refreshMarks();
}

void ViewProductOrdinary::refreshMarks() {
    checkEnergyTag();
    checkBoxLockTag();
    checkEnergyEff();
    setMaxItemEff(!product->cfg()->itemReward.empty() && product->isLastOfLine() && product->isOpenOnMap());
}

void ViewProductOrdinary::addClock() {
    clockObj = BattleUtils::load("Clock", iconUpEffNode);
    clockPro = clockObj->get<Image>("img/pro");
    clockObj->setActive(false);
}

void ViewProductOrdinary::setClockPro(float progress, bool checkTeacher) {
    // Has to be read before the next line changes it: the tutorial check is for the moment the
    // clock appears, not for each tick.
    const bool appears = progress < 1 && !clockObj->isActive();
    clockObj->setActive(progress < 1);
    // The image shows what is left: a progress of 0.25 fills 0.75 of it, and at 1 the clock is
    // hidden instead.
    if (progress < 1) clockPro->setFillAmount(1 - progress);
    if (appears && checkTeacher && DB::Products().HasFreeSpeedup) TeacherManager::ins().checkFreeSpeedup(product);
}

void ViewProductOrdinary::checkEnergyTag() {
    // The energy picture is set just when the tag is made, so it keeps the energy type of that
    // moment until init().
    if (showPart(energyTag, product->checkEnergyTag(), "ProductEnergyTag", iconUpEffNode)) {
        ResourceLoader::GetMyItemIcon(energyTag->get<Image>(), product->battle->useEnergyType());
    }
}

void ViewProductOrdinary::checkBoxLockTag() {
    showPart(boxLockTag, product->checkBoxLockTag(), "ProductBoxLockTag", iconUpEffNode);
}

void ViewProductOrdinary::checkEnergyEff() {
    const std::string_view name = energyEffName();
    // The name matters only while no glow exists; afterwards the same node is switched on and off.
    // An empty name never reaches the loader, as it also means "do not show".
    showPart(energyEff, !name.empty() && product->isOpenOnMap(), name, iconUpEffNode);
}

// Empty for an item that does not glow.
std::string_view ViewProductOrdinary::energyEffName() const {
    // The order decides: these two ids and the prop type get their own glow even if the item has a
    // creator too.
    if (product->id() == GlobalData::PRODUCT_DOOR) return "effEnergyDoor";
    if (product->id() == GlobalData::PRODUCT_MAGICBALL) return "effEnergyMagicBall";
    if (product->getPropType() == ProductPropType::TimeSpeedOnlyOne) return "effSpeedUpOne";
    if (!product->hasCreator()) return {};
    return product->isBoxLock() || product->cfg()->propId > 0 ? "effEnergy2" : "effEnergy";
}

void ViewProductOrdinary::setMaxItemEff(bool isShow) {
    showPart(maxItemEff, isShow, "Merge_leveltop_receive_eff", iconDownEffNode);
}

void ViewProductOrdinary::playSpeedupEff() {
    const Ref<Node> effect = BattleUtils::load("Clock_eff", iconDownEffNode);
    // The timer is bound to the effect and not to this view, and each call makes an effect of its
    // own, so several may overlap.
    GTimer::ins().addDelay({effect, &Node::destroy}, speedupEffSeconds, "playSpeedupEff");
}

void ViewProductOrdinary::playPop() {
    animateIcon("ProductPop");
}

void ViewProductOrdinary::animateIcon(std::string_view clip) {
    // unBreathe() leaves the animator disabled, so it is enabled before each clip.
    iconAnim->setEnabled(true);
    iconAnim->play(clip);
}

void ViewProductOrdinary::unBreathe() {
    iconAnim->stop();
    iconAnim->setEnabled(false);
}
