#pragma once

#include <memory>
#include <vector>

#include "data/records/AncientData.h"
#include "shell/ui/BaseLayer.h"

class Button;
class Text;
class UISelectDecorateItem;

// The tray from which the player picks a step's decoration, while the room previews it.
class SelectDecoratePanel : public BaseLayerPlugin {
public:
    // Hears whether the choice was confirmed, and the highlighted index.
    using CloseEvent = Callback<bool, int>;

    // Nothing while none is open.
    static Ref<SelectDecoratePanel> Instance();
    // Opens one over the room; nothing when it cannot be made.
    static Ref<SelectDecoratePanel> load();

    // Only a reselection can be closed without confirming.
    void OpenSelectPanel(const AncientStepData& stepData, const std::vector<int>& decorateList, bool isReSelect,
                         CloseEvent closeEvent);

    int SelectDecorateIndex() const { return _selectDecorateIndex; }
    void setSelectDecorateIndex(int index);
    void RefreshDecorateItemList();
    void OnConfirmClick();
    void OnCloseClick() { close(false, _selectDecorateIndex); }

    void onDestroy() override;

private:
    void addOption(int decorateId);
    void onOptionClick(int index);
    void showSelection();
    void confirm(int index);
    void close(bool confirmed, int index);

    Ref<Node> FIELD(tray);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_decorateItem);
    Ref<Button> FIELD(_confirmButton);
    Ref<Button> FIELD(_closeButton);
    Ref<Text> FIELD(titleTxt);

    AncientStepData _ancientStepData;
    CloseEvent _closeEvent;
    bool _isReSelect = false;
    int _selectDecorateIndex = -1;
    std::vector<Ref<UISelectDecorateItem>> _currentDecorateList;
};
