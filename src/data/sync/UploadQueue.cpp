#include "data/sync/UploadQueue.h"

#include <algorithm>

#include "data/store/DelayCallBack.h"
#include "data/sync/AbsDispatchServlet.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"

namespace DataCenter {
namespace {

constexpr float batchSeconds = 0.1f;
constexpr float retrySeconds = 10;

// The server applies changes in order, so a new one goes to the end and replaces all that it covers.
void record(JsonMembers& changes, const std::string& key, std::shared_ptr<Json> value) {
    const std::string entryPrefix = key + ".";
    for (const std::string& older : changes.keys()) {
        if (older == key || older.starts_with(entryPrefix)) changes.erase(older);
    }
    changes.add(key, std::move(value));
}

void recordAll(JsonMembers& changes, const JsonMembers& newer) {
    for (const auto& [key, value] : newer) record(changes, key, value);
}

JsonMembers flatten(const std::deque<std::shared_ptr<DataInfo>>& entries) {
    JsonMembers changes;
    for (const auto& entry : entries) recordAll(changes, *entry->data);
    return changes;
}

}  // namespace

UploadQueue::UploadQueue(AbsDispatchServlet& dispatch, std::string moduleName)
    : dispatch(dispatch), moduleName(std::move(moduleName)) {}

void UploadQueue::Send(const std::string& key, std::shared_ptr<Json> value) {
    if (!dispatch.bLogined) return;
    noteChange(key, value);
    record(cache, key, std::move(value));
    if (DelayCallBack::isSuspended()) {
        flush();
    } else if (!std::exchange(isBatchDue, true)) {
        DelayCallBack::Start(batchSeconds, {this, &UploadQueue::batch});
    }
}

void UploadQueue::SendAtOnce(const std::string& key, const std::string& text) {
    if (!dispatch.bLogined) return;
    // Once a text has fallen back to the queue, the newer ones follow it there, so that they arrive after it.
    if (isQueued(key)) {
        Send(key, json::parse(text));
        return;
    }
    // Requests run side by side, and an older text must not overtake a newer one. A suspended app may never see the
    // reply to wait for, but sends its last requests in order.
    const auto [post, isFirst] = directPosts.try_emplace(key);
    if (!isFirst && !DelayCallBack::isSuspended()) {
        post->second = text;
        return;
    }
    post->second.reset();
    const auto onReply = [this, key, text, sentIn = epoch](PostResult result) {
        if (sentIn != epoch) return;
        const auto post = directPosts.find(key);
        // A text that got no answer is sent again with the queue, which keeps it on the device until the server has
        // it, unless a newer one is already waiting to go.
        if (result == PostResult::NoReply && post != directPosts.end() && !post->second) {
            directPosts.erase(post);
            Send(key, json::parse(text));
            return;
        }
        sendWaiting(key);
    };
    dispatch._post(fmt::format("{{{}:{}}}", toJsonText(moduleName + "." + key), text), {this, onReply});
}

// Whether the key, or the whole of a field that holds it, waits in the queue.
bool UploadQueue::isQueued(const std::string& key) const {
    const auto holds = [&](const JsonMembers& changes) {
        for (size_t end = key.find('.'); end != std::string::npos; end = key.find('.', end + 1)) {
            if (changes.contains(key.substr(0, end))) return true;
        }
        return changes.contains(key);
    };
    return holds(cache) || std::ranges::any_of(entries, [&](const Entry& entry) { return holds(*entry->data); });
}

void UploadQueue::sendWaiting(const std::string& key) {
    const auto post = directPosts.extract(key);
    if (post && post.mapped()) SendAtOnce(key, *post.mapped());
}

void UploadQueue::batch() {
    isBatchDue = false;
    if (cache.empty()) return;
    moveCacheToQueue();
    // Kept on the device before it is posted, so that a crash just after cannot keep it from the server.
    store();
    DequeueEnabled();
}

void UploadQueue::moveCacheToQueue() {
    if (cache.empty()) return;
    const size_t superseded = fullUpload ? fullUpload->supersededEntries : 0;
    if (entries.size() <= superseded || entries.back() == current) {
        entries.push_back(std::make_shared<DataInfo>(DataInfo{.data = JsonMembers()}));
    }
    recordAll(*entries.back()->data, std::exchange(cache, {}));
}

void UploadQueue::flush() {
    batch();
    if (hasCache()) store();
    for (const auto& [key, waiting] : std::map(directPosts)) {
        if (waiting) sendWaiting(key);
    }
}

void UploadQueue::DequeueEnabled() {
    if (!isSending) postFirst();
}

void UploadQueue::DequeueDisable() {
    DelayCallBack::Stop({this, &UploadQueue::postFirst});
}

void UploadQueue::postFirst() {
    DequeueDisable();
    isSending = hasCache() && dispatch.bLogined && !fullUpload;
    if (!isSending) return;
    current = entries.front();
    const auto handleReply = [this, sent = current](PostResult result) {
        if (sent == current) onReply(result);
    };
    dispatch.Post(moduleName, current, {this, handleReply});
}

void UploadQueue::onReply(PostResult result) {
    const bool isAccepted = result == PostResult::Accepted;
    // An entry that the server will not take must not hold up those behind it.
    const bool isGivenUp = result == PostResult::Refused && entries.size() > 1;
    if (isAccepted || isGivenUp) {
        std::erase(entries, std::exchange(current, nullptr));
        store();
    }
    if (isAccepted) {
        postFirst();
    } else {
        DelayCallBack::Start(retrySeconds, {this, &UploadQueue::postFirst});
    }
}

void UploadQueue::stopSending() {
    DequeueDisable();
    current = nullptr;
    isSending = false;
}

void UploadQueue::InitQueueDispatch(const std::string& user) {
    close();
    userId = user;
    entries = load(user);
}

void UploadQueue::close() {
    moveCacheToQueue();
    if (hasCache()) store();
    stopSending();
    fullUpload.reset();
    directPosts.clear();
    ++epoch;
}

void UploadQueue::discard(const std::string& user) {
    cache.clear();
    entries.clear();
    close();
    DelayCallBack::Stop({this, &UploadQueue::store});
    Host::preferences().remove(storageKey(user));
}

void UploadQueue::beginFullUpload() {
    moveCacheToQueue();
    stopSending();
    fullUpload = FullUpload{entries.size()};
}

void UploadQueue::endFullUpload(bool accepted) {
    if (!fullUpload) return;
    const size_t superseded = std::exchange(fullUpload, std::nullopt)->supersededEntries;
    if (!accepted) return;
    if (superseded > 0) {
        entries.erase(entries.begin(), entries.begin() + superseded);
        store();
    }
    DequeueEnabled();
}

JsonMembers UploadQueue::unsent() const {
    JsonMembers changes = flatten(entries);
    recordAll(changes, cache);
    return changes;
}

JsonMembers UploadQueue::unsentOf(const std::string& user) const {
    return user == userId ? unsent() : flatten(load(user));
}

std::shared_ptr<const JsonMembers> UploadQueue::watchChanges() {
    const auto changes = std::make_shared<JsonMembers>(unsent());
    std::erase_if(watchers, [](const auto& watcher) { return watcher.expired(); });
    watchers.push_back(changes);
    return changes;
}

void UploadQueue::noteChange(const std::string& key, const std::shared_ptr<Json>& value) {
    for (const auto& watcher : watchers) {
        if (const auto changes = watcher.lock()) record(*changes, key, value);
    }
}

std::string UploadQueue::storageKey(const std::string& user) const {
    return fmt::format("DispatchQueueStorage.{}.{}", user, moduleName);
}

void UploadQueue::store() {
    DelayCallBack::Stop({this, &UploadQueue::store});
    DeviceValue::write(storageKey(userId), entries);
}

UploadQueue::Entries UploadQueue::load(const std::string& user) const {
    Entries stored;
    try {
        DeviceValue::read(storageKey(user), stored);
    } catch (const std::exception& problem) {
        Log::error("The upload queue of {} cannot be read: {}", moduleName, problem.what());
    }
    std::erase_if(stored, [](const Entry& entry) { return !entry->data; });
    return stored;
}

}  // namespace DataCenter
