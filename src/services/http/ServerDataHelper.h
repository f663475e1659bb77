#pragma once

#include <optional>
#include <string>

#include "platform/core/Fields.h"

struct HttpResponse;

// The envelope of every answer of the game server's services.
struct ServerDataRootBase {
    static constexpr int Success = 1;
    static constexpr int NoReply = -1;

    int FIELD(code);
    std::string FIELD(msg);

    bool succeeded() const { return code == Success; }
};

template <class T>
struct ServerDataRoot : ServerDataRootBase {
    std::optional<T> FIELD(data);
};

// Turns a reply, or the lack of one, into an envelope, so that callers test one code. A body that cannot be read
// gives a failed envelope too.
class ServerDataHelper {
public:
    static ServerDataRootBase Parse(const HttpResponse* resp) { return ParseAs<ServerDataRootBase>(resp); }

    template <class T>
    static ServerDataRoot<T> Parse(const HttpResponse* resp) {
        return ParseAs<ServerDataRoot<T>>(resp);
    }

    // For an envelope type of the caller's own.
    template <std::derived_from<ServerDataRootBase> Envelope>
    static Envelope ParseAs(const HttpResponse* resp) {
        Envelope envelope;
        const auto failure = read(resp, Schema::of<Envelope>(), &envelope);
        if (failure) {
            envelope = Envelope();
            static_cast<ServerDataRootBase&>(envelope) = *failure;
        }
        logUnlessSuccess(envelope);
        return envelope;
    }

private:
    // Gives the envelope that stands for the failure, if there is one.
    static std::optional<ServerDataRootBase> read(const HttpResponse* resp, const Schema& schema, void* envelope);
    static void logUnlessSuccess(const ServerDataRootBase& envelope);
};
