/*
 * Makes requests under shared ownership, which send() relies on to hand the client its own share
 * in them.
 */
#include "platform/net/HttpRequest.h"

#include "platform/Host.h"
#include "platform/net/HttpClient.h"

std::shared_ptr<HttpRequest> HttpRequest::create(HttpMethod method, std::string url) {
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->url = std::move(url);
    return request;
}

void HttpRequest::send() {
    Host::http().send(shared_from_this());
}
