/*
 * Maps the start of a picture's name to a store: the constructor fills the map from the rule
 * lines, and of() answers from it with the longest prefix that fits, or Resource when none does.
 */
#include "pack/output/Stores.h"

namespace Pack {

Stores::Stores(const SourceFile& rules) {
    const std::map<std::string, Store> storeByWord{{"resource", Store::Resource},
                                                   {"bundle", Store::Bundle},
                                                   {"catalogue", Store::Catalogue},
                                                   {"download", Store::Download},
                                                   {"server-only", Store::ServerOnly}};
    for (const auto& [origin, words] : rules.lines()) {
        if (words.size() != 2 || !storeByWord.contains(words[1])) {
            throw ContentError(origin, "expected a prefix, then resource, bundle, catalogue, download or server-only");
        }
        // A prefix that stands on two lines keeps the store of the later one.
        storeByPrefix[words[0]] = storeByWord.at(words[1]);
    }
}

Store Stores::of(const std::string& pictureName) const {
    // A prefix sorts before the longer ones that it begins, so the last match is the longest.
    Store found = Store::Resource;
    for (const auto& [prefix, store] : storeByPrefix) {
        // With "a" for Bundle and "a/b" for Download, "a/b/c" matches both and ends as Download.
        if (pictureName.starts_with(prefix)) found = store;
    }
    return found;
}

}  // namespace Pack
