#pragma once

#include <string>
#include <vector>

#include "platform/scene/Node.h"

class ChainCell;
class RecyclingList;
class Text;

// One line of the handbook.
struct MergeGraphScrollModel {
    // The lines of a type, in the order shown. `jumpIndex` becomes the last that holds the product, if one is given.
    static std::vector<MergeGraphScrollModel> createDatas(int tp, int& jumpIndex, std::optional<int> productId = {});

    std::vector<int> productIds;
    // A language key.
    std::string name;
};

class MergeGraphScrollVH : public Component {
public:
    void UpdateViews(const MergeGraphScrollModel& model);

private:
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(countTxt);
    Ref<Node> FIELD(content);
    Ref<ChainCell> FIELD(item);
};

// The handbook's list. Its patterns are for lines of one, two, three and more rows of items.
class MergeGraphScroll : public Component {
public:
    void init(std::vector<MergeGraphScrollModel> data, int jumpIndex);

private:
    Ref<RecyclingList> FIELD(list);

    std::vector<MergeGraphScrollModel> models;
};
