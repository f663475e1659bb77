/*
 * Queues image loads and lets callers that ask for the same name share one operation. Load puts a
 * new operation into the waiting list, OperationsStart moves at most one from its front to the
 * active list, and Update, driven by a component, polls the active ones and reports their results.
 * Slots freed by finishing or cancelling are filled by calling OperationsStart again. A caller is
 * known by its handle, so it can leave without disturbing the others.
 */
#include "assets/download/LoadManager.h"

#include "assets/download/FileLoader.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/core/PerRun.h"

struct LoadManager::Operation {
    std::string loadName;
    Callback<float> proCall;
    // Handles grow with each call and the map is sorted, so callers are answered in the order they
    // asked.
    std::map<int, LoadDataCallback> completeCalls;
    FileLoader loader;
    bool isFinish = false;
};

namespace {

class LoadManagerMono : public Component {
public:
    void update() override { LoadManager::ins().Update(); }
};

PerRun<LoadManager> instance;

}  // namespace

LoadManager& LoadManager::ins() {
    return *instance;
}

LoadManager::LoadManager() {
    GUtils::GetDontDestroyObjectWithMono<LoadManagerMono>();
}

int LoadManager::Load(const std::string& loadName, LoadDataCallback call, Callback<float> proCall, bool insertTop) {
    // An image that is already in the cache goes to the front, so it need not queue behind
    // downloads.
    Operation& operation = findOperation(loadName, insertTop || !FileLoader::needDownload(loadName));
    const int handId = LoadId++;
    operation.proCall = std::move(proCall);
    operation.completeCalls[handId] = std::move(call);
    OperationsStart();
    return handId;
}

LoadManager::Operation& LoadManager::findOperation(const std::string& loadName, bool insertTop) {
    for (const Operations* list : {&activeOperations, &waitOperations}) {
        for (const auto& operation : *list) {
            // A finished operation stays listed until Update sweeps it out. Passing over it gives
            // a callback that loads the same name again a new operation.
            if (!operation->isFinish && operation->loadName == loadName) return *operation;
        }
    }
    const auto operation = std::make_shared<Operation>();
    operation->loadName = loadName;
    waitOperations.insert(insertTop ? waitOperations.begin() : waitOperations.end(), operation);
    return *operation;
}

void LoadManager::OperationsStart() {
    if (waitOperations.empty()) return;
    const std::shared_ptr<Operation> head = waitOperations.front();
    // The kind of the front operation picks the limit, but it is compared with all active
    // operations, downloads and cache reads alike. While the front one has to wait, those behind
    // it wait too.
    const size_t limit = FileLoader::needDownload(head->loadName) ? NetMaxLoadingOperations : LocalMaxLoadingOperations;
    if (activeOperations.size() >= limit) return;
    waitOperations.pop_front();
    activeOperations.push_back(head);
    head->loader.Start(head->loadName, head->proCall);
}

void LoadManager::Cancel(int handId) {
    for (Operations* list : {&activeOperations, &waitOperations}) {
        std::erase_if(*list, [&](const auto& operation) {
            // Only the operation that held this handle can be dropped, and only when no other
            // caller is left. With handles 3 and 5 waiting, cancelling 3 lets the load go on for
            // 5.
            const bool abandoned = operation->completeCalls.erase(handId) > 0 && operation->completeCalls.empty();
            if (abandoned) operation->loader.Cancel();
            return abandoned;
        });
    }
    OperationsStart();
}

void LoadManager::Update() {
    if (activeOperations.empty()) return;

    // Each success is decoded on this thread, so only a few are reported in one frame. The walk is over a copy,
    // since completions load and cancel.
    int finishCountFrame = 0;
    for (const auto& operation : Operations(activeOperations)) {
        const LoadResult result = operation->loader.Check();
        if (result == LoadResult::InProgress) continue;
        OperationFinished(*operation, result == LoadResult::Complete);
        // Failures do not use up the frame's allowance. Operations left over stay active and are
        // checked again in the next update.
        if (result == LoadResult::Complete && ++finishCountFrame == MaxFinishCountFrame) break;
    }

    const size_t finished = std::erase_if(activeOperations, [](const auto& operation) { return operation->isFinish; });
    // Finished operations occupy their slots until the sweep, and each call starts at most one, so
    // three finished ones need three calls.
    for (size_t freed = 0; freed < finished; ++freed) OperationsStart();
}

void LoadManager::OperationFinished(Operation& operation, bool success) {
    // Set before any callback runs, so that findOperation does not hand this operation to a new
    // load.
    operation.isFinish = true;
    // Each is taken out before it runs, as one caller may cancel another.
    while (!operation.completeCalls.empty()) {
        const auto waiting = operation.completeCalls.extract(operation.completeCalls.begin());
        waiting.mapped()(operation.loadName, success, operation.loader.data());
    }
}
