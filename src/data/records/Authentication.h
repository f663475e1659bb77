#pragma once

#include <optional>
#include <string>

#include "platform/core/Enum.h"
#include "platform/core/Fields.h"

namespace Authentication {

// `None`: no login is running. `Abort`: a guest login was called off.
NAMED_ENUM(PlatformType, Facebook, Google, Apple, Guest, None, Abort);

struct User {
    std::string FIELD(Email);
    std::string FIELD(DisplayName);
    std::string FIELD(PhotoUrl);
    std::string FIELD(ProviderId);
    std::string FIELD(UserId);
    std::string FIELD(ExternalId);
};

struct Data {
    std::optional<User> FIELD(user);
    std::string FIELD(token);
};

// The token endpoint's reply.
struct ServerInfo {
    std::string FIELD(access_token);
    int FIELD(expires_in);
    std::string FIELD(token_type);
    std::string FIELD(scope);
    int FIELD(code);
    std::string FIELD(msg);
    std::optional<Data> FIELD(data);
};

}  // namespace Authentication
