#pragma once

// Counts expected and finished loads. Unless errors are allowed, it never ends after a failure.
class LoadCounter {
public:
    explicit LoadCounter(bool canLoadError) : canLoadError(canLoadError) {}

    void addLoadCount(int count) { allCount += count; }
    void finishOne(bool succ);

    // The share of the expected loads that succeeded.
    float getSuccProgress() const;
    bool isEnd() const { return allCount == 0 || endSucc; }
    int getCount() const { return allCount; }

private:
    bool canLoadError;
    int allCount = 0;
    int succCount = 0;
    int failCount = 0;
    bool endSucc = false;
};
