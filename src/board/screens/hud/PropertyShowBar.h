#pragma once

#include <string>

#include "enums/MyItemType.h"
#include "platform/scene/Component.h"

// Shows how much the player holds of one kind, in its children "icon" and "count".
class PropertyShowBar : public Component {
public:
    void onCreate() override;

private:
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void showCount(int count) const;

    MyItemType FIELD(PropertyType, MyItemType::Gold);
    bool FIELD(ImageSetNativeSize, true);
};
