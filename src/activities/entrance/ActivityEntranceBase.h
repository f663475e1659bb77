#pragma once

#include <memory>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Ref.h"

class Image;
class Text;
struct cfg_activity_entrance;

// The kinds of activity that the list of activities can show, by `cfg_activity_entrance.functionType`.
NAMED_ENUM(ActivityEntranceType, CollectRank = 3, NormalOrderRank = 4, Bingo = 6, CollectLottery = 8,
           CollectExchange = 9);

// What a card of the list shows.
NAMED_ENUM(AcitivityEntranceState, Lock = 0, NoStart = 1, Runnig = 2, Finished = 3);

// An activity whose card counts down to its end.
class ITimeLimitActivity {
public:
    virtual ~ITimeLimitActivity() = default;
    virtual void UpdateActivityCountDown(const Ref<Text>& countDownLabel) = 0;
};

// Tells the list of activities how one activity stands, in the words of a card. Asking for the state runs the
// activity's own schedule, which may start or end a period.
class ActivityEntranceBase {
public:
    explicit ActivityEntranceBase(const cfg_activity_entrance& entranceInfo) : _entranceInfo(&entranceInfo) {}
    virtual ~ActivityEntranceBase() = default;

    // The adapter of the row's kind, or none for a kind that is not listed.
    static std::unique_ptr<ActivityEntranceBase> create(const cfg_activity_entrance& row);

    // Higher first: those with a red dot, then those running, then the smaller id.
    virtual int GetShowOrder();
    virtual void setIconAndBg(const Ref<Image>& icon, const Ref<Image>& bg);
    virtual void setName(const Ref<Text>& text);
    virtual void setDesc(const Ref<Text>& text);
    virtual void ShowPop() = 0;
    virtual AcitivityEntranceState GetEntranceState() = 0;
    virtual int GetUnlockLevel() = 0;
    virtual bool IsShowRedPoint() = 0;
    // The pictures that the activity's panel shows from the tables rather than its template, held ready on the atlas's
    // pages for as long as what is returned is kept, so that the panel's first opening does not wait for them.
    virtual std::vector<std::shared_ptr<const void>> holdPanelPictures() { return {}; }

    const cfg_activity_entrance& info() const { return *_entranceInfo; }

protected:
    const cfg_activity_entrance* _entranceInfo;
};
