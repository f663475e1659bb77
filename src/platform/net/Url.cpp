/*
 * Percent-encodes and splits address text; encode() and escape() share one bytewise encoder and
 * differ only in the signs they keep.
 */
#include "platform/net/Url.h"

#include <fmt/format.h>

namespace Url {
namespace {

std::string encodeAllBut(std::string_view text, std::string_view keptSigns) {
    std::string encoded;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || keptSigns.find(c) != keptSigns.npos) {
            encoded += c;
        } else {
            // A blank becomes `%20`, and a two-byte UTF-8 letter two such groups.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

}  // namespace

std::string encode(std::string_view text) {
    return encodeAllBut(text, "-._~");
}

std::string escape(std::string_view url) {
    // `%` is kept, so what is already encoded is not encoded twice: `a%20b c` gives `a%20b%20c`.
    return encodeAllBut(url, "-._~:/?#[]@!$&'()*+,;=%");
}

std::string form(const HttpFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        // Encoding both sides keeps their own `&` and `=` from reading as separators: `b` with
        // `1&2` gives `b=1%262`.
        body += encode(name) + '=' + encode(value);
    }
    return body;
}

std::string hostOf(std::string_view url) {
    if (const size_t scheme = url.find("://"); scheme != url.npos) url.remove_prefix(scheme + 3);
    return std::string(url.substr(0, url.find_first_of(":/?#")));
}

}  // namespace Url
