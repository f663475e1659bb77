#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/Asset.h"
#include "platform/core/Enum.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

class CatalogueLoad;

NAMED_ENUM(ProvideType, Resource, Config, WebData, Addressable);
enum class ProvideOperationStatus { None, Succeeded, Failed };

// One asynchronous load. It never completes inside the call that made it, so callers add their callbacks afterwards;
// a routine waits for it with `co_await *handle`.
class ProvideHandle : public std::enable_shared_from_this<ProvideHandle> {
public:
    ProvideHandle(ProvideType provideType, std::string path) : provideType(provideType), Path(std::move(path)) {}

    bool IsDone() const { return Status != ProvideOperationStatus::None; }
    Wait operator co_await() const;

    // An empty result is a failure.
    void SetCompleted(Asset result);
    void SetProgressed(float value);
    // Gives a finished catalogue load back.
    void Release();

    // Routines for providers to start. Each keeps the handle alive.
    Routine IESetCompleted(Asset result);
    Routine WaitForCompletion(std::function<bool()> isDone, std::function<Asset()> result);
    Routine WaitForProgress(std::function<bool()> isDone, std::function<float()> getProgress);

    std::shared_ptr<CatalogueLoad> addressableHand;
    ProvideType provideType;
    Signal<ProvideHandle&> Completed;
    Signal<float> Progressed;
    std::string Path;
    float Progress = 0;
    Asset Result;
    ProvideOperationStatus Status = ProvideOperationStatus::None;
};
