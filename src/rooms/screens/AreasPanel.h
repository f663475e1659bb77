#pragma once

#include <memory>
#include <vector>

#include "enums/AncientType.h"
#include "shell/ui/BasePop.h"

class RecyclingList;
class Text;
class Toggle;
enum class BattleType : int;

// A room's place in the room list.
struct AreasModel {
    int areaId;
    int sortId;
    BattleType battleType;

    // The rooms of that kind on every board, in the order of their tab.
    static std::vector<AreasModel> entriesOf(AncientType kind);
};

// The list of all rooms, with a tab for each kind.
class AreasPanel : public BasePop {
public:
    // The pictures of the rooms that the list shows as it opens, loaded while the holder lives, so that they are at
    // hand in its first frame; and the rest of what it draws there held ready on the atlas's pages while the holds
    // live, its rows' padlocks, checks and banners, its tabs' icons and what its boxes are drawn from, with the glyphs
    // of its first rows' names, so that its first frame is whole.
    static std::vector<std::shared_ptr<const void>> loadPicturesAhead(const Ref<Node>& holder);

    void refresh(AncientType kind);

    void onDestroy() override;

private:
    void setup() override;
    void wireTab(const Ref<Toggle>& tab, AncientType kind);
    void onTimeTab(bool isOn);

    Ref<Text> FIELD(titleTxt);
    Ref<Toggle> FIELD(normalTg);
    Ref<Toggle> FIELD(specialTg);
    Ref<Toggle> FIELD(branchTg);
    Ref<Toggle> FIELD(rewardTg);
    Ref<Toggle> FIELD(festivalTg);
    Ref<Node> FIELD(specialRed);
    Ref<RecyclingList> FIELD(list);
    // Stands in for the rooms of a kind that has none.
    Ref<Node> FIELD(emptyNote);

    std::optional<AncientType> classifyType;
};
