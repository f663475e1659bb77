#pragma once

#include <utility>
#include <vector>

#include "framework/utils/MMath.h"

// Picks from lists with the `MMath` generator. An empty list, or an index outside it, throws.
namespace ListExtend {

// -1 is the last element.
template <class T>
T Pop(std::vector<T>& list, int index = -1) {
    const size_t position = index == -1 ? list.size() - 1 : index;
    T element = std::move(list.at(position));
    list.erase(list.begin() + position);
    return element;
}

template <class T>
T Random(const std::vector<T>& list) {
    return MMath::mRandom().pick(list);
}

template <class T>
T RandomPop(std::vector<T>& list) {
    return Pop(list, MMath::Random(static_cast<int>(list.size())));
}

// Constant time, as the last element moves into the gap.
template <class T>
T RandomPopFast(std::vector<T>& list) {
    T& chosen = MMath::mRandom().pick(list);
    std::swap(chosen, list.back());
    return Pop(list);
}

template <class T>
void RandomSort(std::vector<T>& list) {
    MMath::mRandom().shuffle(list);
}

// An index drawn by weight; 0 when no weight is positive.
int _weight(const std::vector<int>& weights);

}  // namespace ListExtend
