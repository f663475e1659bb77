/*
 * Finds the named fields of a class by constructing one sample and noting where each mark reports
 * from, then reads, writes, copies and visits records through the offsets found. Discovery and the
 * marks share a thread-local list that exists only while a sample is built. A second thread-local
 * pointer links reading to the newest collector of unknown names.
 */
#include "platform/core/Fields.h"

#include <algorithm>

namespace {

struct Sighting {
    const char* name;
    uintptr_t address;
    const FieldType* type;
};

thread_local std::vector<Sighting>* sightings = nullptr;
thread_local Schema::UnknownMembers* unknownMembers = nullptr;

}  // namespace

void FieldMark::report(const char* name, const void* address, size_t size, const FieldType& type) {
    // Addresses are unsigned, so one before `start` wraps to a huge number and a single comparison
    // checks both ends: a field of 16 bytes at 100 removes sightings from 100 to 115.
    const auto start = reinterpret_cast<uintptr_t>(address);
    // The fields of a record inside this field have just reported too, and belong to that record.
    std::erase_if(*sightings, [&](const Sighting& inner) { return inner.address - start < size; });
    sightings->push_back({name, start, &type});
}

Schema Schema::discover(size_t size, std::shared_ptr<void> (*construct)()) {
    std::vector<Sighting> seen;
    // A constructor may ask for another class's schema, so the outer list is kept and discovery
    // goes on for it afterwards.
    auto* const outer = std::exchange(sightings, &seen);
    FieldMark::discovering = true;
    const std::shared_ptr<void> sample = construct();
    sightings = outer;
    FieldMark::discovering = outer != nullptr;

    Schema schema;
    for (const Sighting& field : seen) {
        const uintptr_t offset = field.address - reinterpret_cast<uintptr_t>(sample.get());
        // Marks in objects that the constructor placed elsewhere report too. Their offsets lie
        // past the sample, or wrap if below it, and are dropped.
        if (offset < size) schema.list.push_back({field.name, field.type, static_cast<std::ptrdiff_t>(offset)});
    }
    return schema;
}

const FieldInfo* Schema::find(std::string_view name) const {
    const auto found = std::ranges::find(list, name, &FieldInfo::name);
    return found == list.end() ? nullptr : &*found;
}

void Schema::read(const Json& source, void* record) const {
    for (size_t i = 0, count = json::memberCount(source); i < count; ++i) {
        const std::string& name = json::memberName(source, i);
        const FieldInfo* field = find(name);
        if (!field) {
            if (unknownMembers) unknownMembers->names.push_back(name);
            const auto similar = [&](const FieldInfo& other) { return strings::equalsIgnoringCase(other.name, name); };
            const auto found = std::ranges::find_if(list, similar);
            if (found == list.end()) continue;
            field = &*found;
        }
        try {
            field->type->read(json::memberValue(source, i), field->in(record));
        } catch (const std::exception& problem) {
            // Each level of nesting puts its own name in front, as in "outer: inner: problem".
            throw std::runtime_error(name + ": " + problem.what());
        }
    }
}

void Schema::write(Json& target, const void* record) const {
    json::setObject(target);
    for (const FieldInfo& field : list)
        field.type->write(json::addMember(target, std::string(field.name)), field.in(record));
}

void Schema::copy(void* record, const void* source) const {
    for (const FieldInfo& field : list) field.type->copy(field.in(record), field.in(source));
}

void Schema::visitRefs(void* record, FieldType::RefVisitor& visitor) const {
    for (const FieldInfo& field : list) field.type->visitRefs(field.in(record), visitor);
}

// Collectors form a stack: the newest gets the names, so they must end in the reverse order of
// their creation.
Schema::UnknownMembers::UnknownMembers() : outer(std::exchange(unknownMembers, this)) {}

Schema::UnknownMembers::~UnknownMembers() {
    unknownMembers = outer;
}
