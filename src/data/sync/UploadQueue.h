#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/sync/DataInfo.h"
#include "platform/core/Callback.h"

namespace DataCenter {

class AbsDispatchServlet;

// The changes of one module on their way to the server. They are gathered for a moment, batched into an entry, kept
// on the device under the user's id, and posted one entry at a time until the server has confirmed each.
class UploadQueue : public Object {
public:
    UploadQueue(AbsDispatchServlet& dispatch, std::string moduleName);

    // A change made while logged out is not kept: the next login's merge catches up.
    void Send(const std::string& key, std::shared_ptr<Json> value);
    // Posts a JSON text outside the queue. One that gets no answer goes on with the queue.
    void SendAtOnce(const std::string& key, const std::string& text);

    // Takes up the stored queue of a user. It is posted with the module's next batch.
    void InitQueueDispatch(const std::string& userId);
    void DequeueEnabled();
    // Cancels a waiting retry.
    void DequeueDisable();
    bool hasCache() const { return !entries.empty(); }

    // Batches and stores now what would have been soon.
    void flush();
    // Stores what is unsent and stops sending. Replies still to come are ignored.
    void close();
    // Forgets all that is unsent, and the stored queue of `userId` too.
    void discard(const std::string& userId);

    // A full upload supersedes all that is unsent when it is built. Nothing is posted until it has ended.
    void beginFullUpload();
    void endFullUpload(bool accepted);

    // The changes that the server has not confirmed, oldest first.
    JsonMembers unsent() const;
    JsonMembers unsentOf(const std::string& userId) const;

    // What a read that starts now may miss: the unsent changes, joined by each later one for as long as it is held.
    std::shared_ptr<const JsonMembers> watchChanges();
    // Tells the watchers of a change that reached the server some other way.
    void noteChange(const std::string& key, const std::shared_ptr<Json>& value);

private:
    using Entry = std::shared_ptr<DataInfo>;
    using Entries = std::deque<Entry>;

    void batch();
    void moveCacheToQueue();
    void store();
    void postFirst();
    void onReply(PostResult result);
    void stopSending();
    void sendWaiting(const std::string& key);
    bool isQueued(const std::string& key) const;
    std::string storageKey(const std::string& user) const;
    Entries load(const std::string& user) const;

    AbsDispatchServlet& dispatch;
    std::string moduleName;
    std::string userId;

    JsonMembers cache;
    Entries entries;
    // The entry last posted and not yet confirmed. Nothing is merged into it.
    Entry current;
    bool isBatchDue = false;
    bool isSending = false;
    // Counts the times the queue was closed, to tell late replies to direct posts from live ones.
    int epoch = 0;

    struct FullUpload {
        size_t supersededEntries;
    };
    std::optional<FullUpload> fullUpload;

    // The keys with a direct post in flight, each with the newer text that waits for it, if any.
    std::map<std::string, std::optional<std::string>> directPosts;
    std::vector<std::weak_ptr<JsonMembers>> watchers;
};

}  // namespace DataCenter
