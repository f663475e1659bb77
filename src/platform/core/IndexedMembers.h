/*
 * Stores name and value pairs in a vector, in order of arrival, beside a multimap from the hash of
 * a name to its place in that vector. Lookups, additions and removals by name start in position(),
 * which answers size() for an absent name. An addition then makes room if needed, appends and
 * calls noteAdded(), while an erasure closes the gap and rebuilds the index. From 16 members on
 * the index must agree with the vector, so changes must go through the methods defined here and
 * not through the vector's own push_back or pop_back.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The members of a JSON object, in the order in which they were added. A small object is searched from the front;
// from `IndexedFrom` members on, an index of the names' hashes finds a member at once, so that reading an object of
// n members costs n and not n squared. The index is kept up to date by every change, and a const object is never
// written, so that threads may read one together.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMembers : std::vector<std::pair<const Key, T>, Allocator> {
private:
    // Admits only arguments that convert to a string_view, so that a call of erase() with an
    // iterator is not captured by the template that erases by name.
    template <class KeyType>
    using Named = std::enable_if_t<std::is_convertible_v<const std::remove_reference_t<KeyType>&, std::string_view>>;

public:
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    static constexpr size_type IndexedFrom = 16;

    IndexedMembers() = default;
    explicit IndexedMembers(const Allocator& allocator) : Container(allocator) {}
    template <class It>
    IndexedMembers(It first, It last, const Allocator& allocator = Allocator()) : Container(allocator) {
        // Each pair passes the check for duplicates, so the first of two equal names wins: {a:1,
        // b:2, a:3} becomes {a:1, b:2}.
        insert(first, last);
    }
    IndexedMembers(std::initializer_list<value_type> init, const Allocator& allocator = Allocator())
        : IndexedMembers(init.begin(), init.end(), allocator) {}

    // The index holds positions rather than pointers, so a member-wise copy of it fits the new
    // vector too.
    IndexedMembers(const IndexedMembers&) = default;
    IndexedMembers& operator=(const IndexedMembers&) = default;
    IndexedMembers(IndexedMembers&& other) noexcept
        : Container(std::move(static_cast<Container&>(other))), index(std::move(other.index)) {
        // A moved-from map is valid but its content is unspecified, so it is emptied to match the
        // vector that gave its members away.
        other.forget();
    }
    IndexedMembers& operator=(IndexedMembers&& other) noexcept {
        Container::operator=(std::move(static_cast<Container&>(other)));
        index = std::move(other.index);
        other.forget();
        return *this;
    }

    template <class KeyType, class = Named<KeyType>>
    std::pair<iterator, bool> emplace(KeyType&& key, T&& value) {
        // An existing name keeps its value, and the value offered is left unmoved.
        if (const size_type at = position(key); at != this->size()) return {this->begin() + at, false};
        if (this->size() == this->capacity()) {
            // The value may be one of the members, which growing moves.
            T held(std::forward<T>(value));
            makeRoom();
            Container::emplace_back(std::forward<KeyType>(key), std::move(held));
        } else {
            Container::emplace_back(std::forward<KeyType>(key), std::forward<T>(value));
        }
        noteAdded();
        return {std::prev(this->end()), true};
    }

    template <class KeyType, class = Named<KeyType>>
    T& operator[](KeyType&& key) {
        // A missing name is added with a default T. The reference lasts only until a later
        // addition grows the vector or an erasure shifts the members.
        return emplace(std::forward<KeyType>(key), T{}).first->second;
    }
    template <class KeyType, class = Named<KeyType>>
    const T& operator[](KeyType&& key) const {
        return at(key);
    }

    template <class KeyType, class = Named<KeyType>>
    T& at(KeyType&& key) {
        const size_type found = position(key);
        if (found == this->size()) throw std::out_of_range("key not found");
        return (this->begin() + found)->second;
    }
    template <class KeyType, class = Named<KeyType>>
    const T& at(KeyType&& key) const {
        const size_type found = position(key);
        if (found == this->size()) throw std::out_of_range("key not found");
        return (this->begin() + found)->second;
    }

    template <class KeyType, class = Named<KeyType>>
    size_type count(KeyType&& key) const {
        return position(key) == this->size() ? 0 : 1;
    }

    template <class KeyType, class = Named<KeyType>>
    iterator find(KeyType&& key) {
        // A missing name has the position size(), which makes this end().
        return this->begin() + position(key);
    }
    template <class KeyType, class = Named<KeyType>>
    const_iterator find(KeyType&& key) const {
        return this->begin() + position(key);
    }

    template <class KeyType, class = Named<KeyType>>
    size_type erase(KeyType&& key) {
        const size_type found = position(key);
        if (found == this->size()) return 0;
        erase(this->begin() + found);
        return 1;
    }
    iterator erase(iterator where) { return erase(where, std::next(where)); }
    // Keys are const and cannot be moved, so each later member is built again in its new place.
    iterator erase(iterator first, iterator last) {
        if (first == last) return first;
        const auto removed = std::distance(first, last);
        const auto offset = std::distance(this->begin(), first);
        // With a, b, c, d and b erased, c is rebuilt in b's place and d in c's; resize() then
        // drops the last slot, whose value has been moved out.
        for (auto it = first; std::next(it, removed) != this->end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
        }
        Container::resize(this->size() - static_cast<size_type>(removed));
        // Members after the gap have new positions. With 15 or fewer left this just empties the
        // index, and position() scans from the front again.
        rebuildIndex();
        return this->begin() + offset;
    }

    void clear() noexcept {
        Container::clear();
        forget();
    }

    std::pair<iterator, bool> insert(value_type&& member) { return emplace(member.first, std::move(member.second)); }
    std::pair<iterator, bool> insert(const value_type& member) {
        // Checked before making room: a reference to one of this object's own members returns
        // here, so it cannot dangle once the storage is replaced.
        if (const size_type at = position(member.first); at != this->size()) return {this->begin() + at, false};
        makeRoom();
        Container::push_back(member);
        noteAdded();
        return {std::prev(this->end()), true};
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void insert(It first, It last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

private:
    static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    size_type position(std::string_view name) const {
        if (this->size() < IndexedFrom) {
            for (size_type at = 0; at < this->size(); ++at) {
                if (std::string_view(this->data()[at].first) == name) return at;
            }
            return this->size();
        }
        const auto [first, last] = index.equal_range(hashOf(name));
        for (auto it = first; it != last; ++it) {
            // Different names can share a hash, so the name of each candidate is compared too.
            if (std::string_view(this->data()[it->second].first) == name) return it->second;
        }
        return this->size();
    }

    // A member's name is const, so the vector would copy every member, its value and all, each time it grows: they are
    // moved instead, and only their names copied.
    void makeRoom() {
        if (this->size() < this->capacity()) return;
        Container grown(this->get_allocator());
        // Starting from empty, capacity goes 4, 8, 16, 32, so that adding n members costs a number
        // of moves in proportion to n. Positions stay the same and the index needs no change, but
        // iterators and references into the old storage end here.
        grown.reserve(std::max<size_type>(2 * this->capacity(), 4));
        for (value_type& member : *this) grown.emplace_back(std::move(member));
        Container::swap(grown);
    }

    void noteAdded() {
        // The 16th member brings the index into use, so positions 0 to 15 are all entered at once;
        // the 17th then adds just position 16.
        if (this->size() == IndexedFrom) return rebuildIndex();
        if (this->size() > IndexedFrom) index.emplace(hashOf(this->back().first), this->size() - 1);
    }

    void rebuildIndex() {
        index.clear();
        if (this->size() < IndexedFrom) return;
        index.reserve(this->size());
        for (size_type at = 0; at < this->size(); ++at) index.emplace(hashOf(this->data()[at].first), at);
    }

    void forget() noexcept { index.clear(); }

    std::unordered_multimap<size_t, size_type> index;
};
