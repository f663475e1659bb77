/*
 * Fills battle nodes with art for the side board being shown. Both components ask the installed
 * function for the board's number once, at their start, and do nothing when it gives none; the
 * node's name and that number then select the picture or template.
 */
#include "assets/catalogue/AbLoadBattleArt.h"

#include "assets/catalogue/AbLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"

COMPONENT(AbLoadBattleImage);
COMPONENT(AbLoadBattlePrefab);

namespace {

PerRun<std::function<int()>> sideBoard;

std::optional<int> activeSideBoard() {
    // With no function installed the type counts as 0, which like a negative one means no side
    // board.
    const int battleType = *sideBoard ? (*sideBoard)() : 0;
    return battleType > 0 ? std::optional(battleType) : std::nullopt;
}

}  // namespace

std::function<int()>& shownSideBoard() {
    return *sideBoard;
}

void AbLoadBattleImage::start() {
    const std::optional<int> board = activeSideBoard();
    if (!board) return;
    const Ref<Image> image = self().get<Image>();
    TextureLoader::ins().LoadBattleSprite(self().name() + std::to_string(*board), image, {image, &Image::setSprite});
}

void AbLoadBattlePrefab::start() {
    const std::optional<int> board = activeSideBoard();
    if (!board) return;
    const auto place = [this](const TemplatePtr& art) {
        if (art) art->instantiate(node());
    };
    // Board 11 and a node named "bg" ask for "11/bg", which LoadBattlePrefab completes to
    // "Prefabs/Battle/11/bg" below the base path.
    AbLoadManager::ins().LoadBattlePrefab(fmt::format("{}/{}", *board, self().name()), node(), {this, place});
}
