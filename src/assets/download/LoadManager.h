#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/Callback.h"

// Hears the file name, whether it loaded, and its bytes, which last only as long as the call.
using LoadDataCallback = Callback<const std::string&, bool, std::string_view>;

// The one queue for the bytes of downloadable images. Callers of the same file share one read or download, and
// cached files go ahead of those that must be fetched.
class LoadManager {
public:
    static constexpr int MaxFinishCountFrame = 10;
    static constexpr size_t NetMaxLoadingOperations = 4;
    static constexpr size_t LocalMaxLoadingOperations = 100;

    static LoadManager& ins();
    LoadManager();

    // Gives the id by which the load can be cancelled.
    int Load(const std::string& loadName, LoadDataCallback call, Callback<float> proCall = {}, bool insertTop = false);
    void Cancel(int handId);
    // Reports finished files and starts waiting ones. It runs every frame.
    void Update();

private:
    struct Operation;
    using Operations = std::deque<std::shared_ptr<Operation>>;

    Operation& findOperation(const std::string& loadName, bool insertTop);
    void OperationsStart();
    void OperationFinished(Operation& operation, bool success);

    int LoadId = 1;
    Operations waitOperations;
    Operations activeOperations;
};
