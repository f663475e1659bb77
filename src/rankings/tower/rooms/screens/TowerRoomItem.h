#pragma once

#include "assets/Asset.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

class AbLoading;
class Button;
class Graphic;
class Template;
class Text;
struct cf_towerRoom;

// One room of the tower: locked, waiting, being built or finished, with the pieces built so far. It also serves as
// the preview of the build dialog, where the next piece calls for attention.
class TowerRoomItem : public Component {
public:
    void start() override;
    void onDestroy() override;

    void init(bool unlock, bool newest, const cf_towerRoom* room);
    void refresh();
    // Shows the pieces built; with `isBuidingNow` the newest one pops in.
    void building(bool isBuidingNow);
    // Points the guide at the build button of the current room once its picture is in and the player can pay the
    // step. The tower's introduction goes first: the tower screen asks again when it closes.
    void offerBuildGuide();

    const cf_towerRoom* cfg = nullptr;
    bool isUnlock = false;
    bool isNewest = false;

private:
    void onRoomLoaded(int roomId, AssetPtr<Template> prefab);
    void openBuild();
    void TowerRoomStepFinish(bool isFinish, int id);
    void TowerRoomNewBuild(int id);
    bool isFinished() const;
    bool isCurrent() const;
    void stopTween();

    OptionalRef<Text> FIELD(testIndex);
    Ref<Text> FIELD(lockDesc);
    OptionalRef<Text> FIELD(flagNum);
    Ref<Node> FIELD(roomContent);
    Ref<AbLoading> FIELD(loading);
    Ref<Graphic> FIELD(buildingBg);
    Ref<Node> FIELD(lockObj);
    Ref<Node> FIELD(StartObj);
    OptionalRef<Node> FIELD(flagObj);
    OptionalRef<Button> FIELD(buildBtn);
    bool FIELD(isBuildingPopPanel);

    Ref<Node> room;
    Tween tw;
};
