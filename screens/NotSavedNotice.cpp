/*
 * Maps the folder's error code to one of four reason texts and joins its translation to the
 * translated not-saved ending, making one sentence.
 */
#include "screens/NotSavedNotice.h"

#include <cerrno>


namespace not_saved_notice {

namespace {

const char* reason(const std::error_code& cause) {
    if (cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted) return NO_PERMISSION;
    if (cause == std::errc::read_only_file_system) return READ_ONLY;
    // A quota overrun counts as a full disk.
    if (cause == std::errc::no_space_on_device || cause == std::error_code(EDQUOT, std::generic_category())) {
        return DISK_FULL;
    }
    return OTHER;
}

}  // namespace

std::string text(const std::error_code& cause) { return std::string(tr(reason(cause))) + tr(NOT_SAVED); }

}  // namespace not_saved_notice
