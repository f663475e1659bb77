#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace Velmo::UserLabel {

class UserLabelManager;

// The table of this name.
struct UserGroupConfig {
    struct Filter {
        std::string FIELD(Name);
        std::string FIELD_AS(field, "Field");
        bool FIELD(Full);
        std::optional<std::vector<std::string>> FIELD(Values);
    };

    struct GroupName {
        std::string FIELD(Name);
    };

    struct Group {
        std::vector<std::string> FIELD(FiltersRequired);
        std::vector<std::string> FIELD(FiltersExcluded);
        std::string FIELD(Rule);
    };

    std::vector<Filter> FIELD(Filters);
    std::vector<GroupName> FIELD(Rules);
    std::vector<Group> FIELD(Groups);
};

struct UserLabelConfigLoader {
    // Adds the table's groups and matchers to the manager. A fault is logged, and what came before it stays.
    static void LoadConfig(UserLabelManager& manager);
};

}  // namespace Velmo::UserLabel
