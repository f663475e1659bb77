/*
 * Carries one load from its start to its result. A provider starts the routines here, which poll
 * once a frame, and SetCompleted then stores the result, sets the status and tells the listeners.
 * Waiting with co_await watches the same status.
 */
#include "assets/providers/ProvideHandle.h"

#include "assets/catalogue/AddressCatalogue.h"

Wait ProvideHandle::operator co_await() const {
    // The condition shares ownership, so the handle stays alive even if the waiting caller drops
    // its own pointer.
    return until([self = shared_from_this()] { return self->IsDone(); });
}

void ProvideHandle::SetCompleted(Asset result) {
    Result = std::move(result);
    Status = Result ? ProvideOperationStatus::Succeeded : ProvideOperationStatus::Failed;
    Completed(*this);
    // A cache keeps the handle for long, and must not keep what the callbacks captured.
    Completed.clear();
}

void ProvideHandle::SetProgressed(float value) {
    Progress = value;
    Progressed(value);
}

void ProvideHandle::Release() {
    if (provideType != ProvideType::Addressable) {
        return Log::error("[[ProvideHandle]] type: {} no Release", provideType);
    }
    if (!addressableHand || !addressableHand->IsValid() || !addressableHand->IsDone()) return;
    addressableHand->Release();
    // The status is not reset, so a released handle still reads as done although its result is now
    // empty.
    Result = {};
    Log::info("ProvideHandle Release hand: {}", Path);
}

Routine ProvideHandle::IESetCompleted(Asset result) {
    return WaitForCompletion([] { return true; }, [result] { return result; });
}

Routine ProvideHandle::WaitForCompletion(std::function<bool()> isDone, std::function<Asset()> result) {
    const auto self = shared_from_this();
    // The frame passes before the first test, so even a load that is ready at once completes only
    // after the caller could add its callbacks.
    do {
        co_await nextFrame();
    } while (!isDone());
    SetCompleted(result());
}

Routine ProvideHandle::WaitForProgress(std::function<bool()> isDone, std::function<float()> getProgress) {
    const auto self = shared_from_this();
    for (bool last = false; !last;) {
        // Read before the progress, so the last pass still reports the value of the finished load.
        last = isDone();
        SetProgressed(getProgress());
        co_await nextFrame();
    }
}
