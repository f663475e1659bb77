#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Headers or form fields, in the order in which they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

namespace Url {

// Percent-encodes everything but letters, digits and "-._~", for use as one value inside an address.
std::string encode(std::string_view text);

// Percent-encodes only what no address may hold, such as blanks and non-ASCII bytes.
std::string escape(std::string_view url);

// The body of an application/x-www-form-urlencoded request.
std::string form(const HttpFields& fields);

// "https://example.com:8080/data" gives "example.com".
std::string hostOf(std::string_view url);

}  // namespace Url
