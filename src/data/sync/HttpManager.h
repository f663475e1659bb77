#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/sync/DataInfo.h"
#include "platform/core/Callback.h"

class HttpRequest;

// Sends the requests of the data endpoint.
namespace DataCenter::HttpManager {

// Is given nothing after an error, an abort or a time-out, and for a reply that cannot be read.
using Reply = Callback<HttpRequest&, const std::optional<DataInfo>&>;

std::shared_ptr<HttpRequest> Get(const std::string& url, const std::string& token, Reply reply);
std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& token, std::string body, Reply reply);

}  // namespace DataCenter::HttpManager
