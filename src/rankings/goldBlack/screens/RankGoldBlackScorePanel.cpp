#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/PictureRequest.h"
#include "assets/textures/TextureLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(RankGoldBlackScoreItem);
COMPONENT(RankGoldBlackScorePanel);
COMPONENT(RankGoldBlackScoreTip);
COMPONENT(RankGoldBlackScoreButton);

namespace {

constexpr int mostRaiderAreas = 3;

}  // namespace

void RankGoldBlackScoreItem::show(const RankGoldBlackScoreData& data) {
    nameTxt->setText(data.name);
    scoreTxt->setText(std::to_string(data.score));
    // A row may be shown again for another collector.
    if (data.role != 0) {
        TextureLoader::ins().SetRoleSprite(data.role, roleImg);
    } else {
        PictureRequest::cancelFor(roleImg);
        roleImg->setSprite(nullptr);
    }
    const cf_rankGoldBlackScore* cfg = RankGoldBlackScoreMgr::ins().cfg();
    showPlace(data.isOwn, data.ranking,
              data.ranking >= 1 ? std::to_string(data.ranking) : fmt::format("{}+", (cfg ? cfg->aiCount : 0) + 1));
}

void RankGoldBlackScorePanel::setup() {
    closeBtn->onClick.add({this, &RankGoldBlackScorePanel::close});
    helpBtn->onClick.add({this, [] { GUIManager::addPop<RankGoldBlackScoreTip>(); }});
    cell->node()->setActive(false);
    DB::RankGoldBlackScore().IsAutoPop = true;

    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    mainRows = RankGoldBlackScoreMgr::ins().GetPlayerData(own, raiders);
    const int area = std::clamp(static_cast<int>(raiders.size()) - 1, 0, mostRaiderAreas);
    if (area < std::ssize(dynamicHeights)) {
        const Ref<Node> ownArea = selfDataContent->parent()->parent();
        const Ref<Node> mainArea = mainList->node()->parent();
        ownArea->setHeight(dynamicHeights[area].own);
        mainArea->setHeight(dynamicHeights[area].main);
        if (const Ref<Node> bg = ownArea->find("bg")) bg->setActive(area != 0);
    }
    LogEvent::ins().BlackGoldAssets_Ranking_Open(own.score, own.ranking, raiders.size() == 1);
    mainList->setSource(
        {.count = static_cast<int>(mainRows.size()), .bind = {this, &RankGoldBlackScorePanel::bindRow}});
    for (const RankGoldBlackScoreData& raider : raiders) {
        const Ref<Node> made = cell->node()->clone(selfDataContent);
        made->setActive(true);
        made->get<RankGoldBlackScoreItem>()->show(raider);
    }
}

std::shared_ptr<const void> RankGoldBlackScorePanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<RankGoldBlackScorePanel>());
    const auto parts =
        screen ? screen->prototype().findAllBelow({"mainArea", "cell", "cell/place", "cell/roleImg"}) : std::nullopt;
    if (!parts || (*parts)[2]->children().empty()) return {};
    const auto& [standings, row, place, face] = *parts;
    // The cups of the first places, which it takes from the tables as it opens.
    PicturesOutOfSight pictures("RankGoldBlackPictures");
    for (int cup = 1; cup <= RankCupRow::cupPlaces; ++cup)
        pictures.like(*place->child(0))->setSprite(ResourceLoader::Load<Sprite>(RankCupRow::cupPicture(cup)));
    const auto held = std::make_shared<std::vector<std::shared_ptr<const void>>>(pictures.hold(screen.get()));
    // The rows' own, hidden in the template: those that the list binds, and the one that the raiders are made from.
    std::ranges::move(Ahead::holdPictures(standings), std::back_inserter(*held));
    std::ranges::move(Ahead::holdPictures(row), std::back_inserter(*held));
    // And what the rounded boxes are drawn from.
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(*held));

    // Those of the collectors that its rows and the raiders show, as the save names them: downloaded, they may come
    // from the disk a moment after they are asked for, and are held as they come, as large as a row's face draws them.
    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    std::vector<RankGoldBlackScoreData> shown = RankGoldBlackScoreMgr::ins().GetPlayerData(own, raiders);
    // The glyphs of the names in the rows that it shows first and of the raiders, on rows bound out of sight as the
    // list binds them.
    constexpr size_t firstRows = 10;
    PicturesOutOfSight named("RankGoldBlackNames");
    for (size_t i = 0; i < shown.size() && i < firstRows; ++i)
        named.copyOf(*row)->get<RankGoldBlackScoreItem>()->show(shown[i]);
    for (const RankGoldBlackScoreData& raider : raiders)
        named.copyOf(*row)->get<RankGoldBlackScoreItem>()->show(raider);
    named.drawTexts();
    std::ranges::copy(raiders, std::back_inserter(shown));
    shown.push_back(own);
    std::vector<int> roles;
    for (const RankGoldBlackScoreData& collector : shown) {
        if (collector.role == 0 || std::ranges::find(roles, collector.role) != roles.end()) continue;
        roles.push_back(collector.role);
        // The template is kept for the face that sizes them.
        const auto arrived = [screen, face, kept = std::weak_ptr(held)](const std::string& name, bool,
                                                                        const TexturePtr& picture) {
            const auto holds = kept.lock();
            if (!holds || !picture) return;
            PicturesOutOfSight drawn("RankGoldBlackCollector");
            drawn.like(*face)->setSprite(Sprite::of(picture, name));
            std::ranges::move(drawn.hold(), std::back_inserter(*holds));
        };
        TextureLoadManager::ins().Load(TextureLoader::roleName(collector.role), arrived, {}, true);
    }
    return held;
}

void RankGoldBlackScorePanel::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(mainRows)) return;
    row->get<RankGoldBlackScoreItem>()->show(mainRows[static_cast<size_t>(index)]);
}

void RankGoldBlackScoreButton::start() {
    btn->onClick.replace([] { GUIManager::addAutoPop<RankGoldBlackScorePanel>(); });
    refresh();
}

// Back on the home screen, the score may have opened the ranking.
void RankGoldBlackScoreButton::onEnable() {
    if (btn) refresh();
}

void RankGoldBlackScoreButton::refresh() {
    const bool isOpen = RankGoldBlackScoreMgr::ins().isOpen();
    btn->setActive(isOpen);
    // Taken anew each time home shows again, as the collectors may have changed since.
    panelPictures = isOpen ? RankGoldBlackScorePanel::holdPictures() : nullptr;
}
