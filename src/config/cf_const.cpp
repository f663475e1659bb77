/*
 * Fills the object behind values() from the table of constants. The plain table is read first, the
 * variant then replaces values in it, and only the merged table is written to the fields, through
 * the Schema. A value that cannot be read costs its own field alone: it is logged and the loop
 * goes on.
 */
#include "config/cf_const.h"

#include <nlohmann/json.hpp>

#include "config/ConfigLoader.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"

namespace {

constexpr std::string_view tableName = "cf_const";

using ConstantTable = OrderedMap<std::string, std::shared_ptr<Json>>;

PerRun<cf_const> constants;
PerRun<Signal<>> refreshAction;

std::string shown(const std::shared_ptr<Json>& value) {
    if (!value) return {};
    return value->is_string() ? value->get<std::string>() : json::dump(*value);
}

std::optional<ConstantTable> loadPlain() {
    try {
        auto plain = ConfigLoader::Load<ConstantTable>(ConfigLoader::bundleOf(tableName), tableName);
        if (!plain) Log::error("The table {} is missing", tableName);
        return plain;
    } catch (const std::exception& problem) {
        ConfigLoader::reportCorrupt(tableName, problem);
        return std::nullopt;
    }
}

void overlay(ConstantTable& plain, const ConstantTable& variant) {
    for (const auto& [name, value] : variant) {
        // A variant can only replace keys that the plain table has; one that it adds is logged and
        // dropped.
        if (auto* old = plain.find(name)) {
            Log::debug("cf_const cover key: {} value: {} ,orignalValue: {}", name, shown(value), shown(*old));
            *old = value;
        } else {
            Log::error("no this key: {}", name);
        }
    }
}

// Numbers are converted generously, but a switch, a text or a long number must be written as what it is.
void setField(const FieldInfo& field, const Json& value) {
    // A null passes for a text but fails for a switch or a long number. Types not named here go to
    // the reader unchecked.
    const bool fits = field.is<bool>()          ? value.is_boolean()
                      : field.is<std::string>() ? value.is_string() || value.is_null()
                      : field.is<int64_t>()     ? value.is_number_integer()
                                                : true;
    if (!fits) checked::fail("the wrong kind of value");

    // A fraction meant for an int is rounded before it is read, so 2.6 arrives as 3.
    const bool needsRounding = field.is<int>() && value.is_number_float();
    field.type->read(needsRounding ? Json(std::nearbyint(value.get<double>())) : value, field.in(&*constants));
}

void setFields(const ConstantTable& table) {
    for (const FieldInfo& field : Schema::of<cf_const>().fields()) {
        const auto* value = table.find(std::string(field.name));
        // A key absent from the table leaves the field alone, so after a reload it still holds its
        // earlier value.
        if (!value) continue;
        try {
            setField(field, *value ? **value : Json());
        } catch (const std::exception&) {
            Log::error("error: info:{} value: {}", field.name, shown(*value));
        }
    }
}

}  // namespace

cf_const& cf_const::values() {
    return *constants;
}

Signal<>& cf_const::RefreshAction() {
    return *refreshAction;
}

void cf_const::Init() {
    // Set before loading, so it tells that Init was called, not that a table was read.
    constants->hasInit = true;
    std::optional<ConstantTable> table = loadPlain();
    if (!table) return;

    overlay(*table, ConfigLoader::loadOrEmpty<ConstantTable>(tableName));
    setFields(*table);
    // Counts only loads that found the plain table. The first makes it 1 and stays silent; the
    // second makes it 2 and fires.
    if (++constants->refreshCount > 1) RefreshAction()();
}
