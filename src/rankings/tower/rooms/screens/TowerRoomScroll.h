#pragma once

#include <vector>

#include "platform/scene/Node.h"

class RecyclingList;
class TowerRoomItem;
struct cf_towerRoom;

// One row of the rooms list: a room, or the top of the tower.
struct TowerRoomModel {
    // Nothing for the top.
    const cf_towerRoom* cfg = nullptr;
    // The row template: the room's own type, -1 for the top.
    int type = -1;
    bool isUnlock = false;
    // The last room that is open.
    bool isNewest = false;

    // The top, then the rooms from the last to the first. A room is open only while every room before it is, so
    // the rooms after the first closed one are closed without asking.
    static std::vector<TowerRoomModel> getDatas();
};

// The list's row templates, which are its patterns in this order.
struct TowerRoomParam {
    static constexpr int cell0 = 0;
    static constexpr int cell1 = 1;
    static constexpr int cellTop = 2;

    static int GetItem(int dataType);
};

// The view of one row, and the model it shows.
class TowerRoomViewsHolder : public Component {
public:
    void onCreate() override;

    void UpdateViews(const TowerRoomModel& newModel);
    // Back to the template's height, which the list reports.
    float UpdateSize();
    virtual bool CanPresentModelType(const TowerRoomModel& modelnew) const { return modelnew.type == model.type; }

    const TowerRoomModel& shown() const { return model; }

private:
    Ref<TowerRoomItem> pItem;
    TowerRoomModel model;
    float _height = 0;
};

// The tower as a list: its top, then the rooms down to the first, opened at the room being built.
class TowerRoomScroll : public Component {
public:
    void start() override;

    const std::vector<TowerRoomModel>& rows() const { return datas; }

private:
    void bindRow(int index, Ref<Node> view);

    Ref<RecyclingList> FIELD(list);
    std::vector<TowerRoomModel> datas;
};
