/*
 * Puts the message together, such as "a needed value is missing", and throws it through fail().
 */
#include "platform/core/Checked.h"

namespace checked {

void failMissing(std::string_view what) {
    fail(std::string(what) + " is missing");
}

}  // namespace checked
