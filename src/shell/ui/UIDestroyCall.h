/*
 * Collects callbacks in one component per node and runs them in the order they were added.
 */
#pragma once

#include <vector>

#include "platform/scene/Node.h"

// Runs callbacks when its node is destroyed.
class UIDestroyCall : public Component {
public:
    static void add(const Ref<Node>& obj, Callback<> clear) {
        obj->getOrAdd<UIDestroyCall>()->addAutoClear(std::move(clear));
    }
    void addAutoClear(Callback<> clear) { _clearList.push_back(std::move(clear)); }

    void onDestroy() override {
        // The list is emptied first, so a callback added during the run cannot disturb the loop.
        for (const Callback<>& clear : std::exchange(_clearList, {})) clear();
    }

private:
    std::vector<Callback<>> _clearList;
};
