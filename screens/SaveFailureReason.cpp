#include "screens/SaveFailureReason.h"

#include <cerrno>

#include "common/Translation.h"

namespace {

// Set apart from the folder notices that share some of these words: here
// they end a sentence. xgettext reads the context as written, not a name.
constexpr const char* REASON_CONTEXT = "save failure";

constexpr const char* NO_PERMISSION_REASON = NC_("save failure", "没有写入权限");
constexpr const char* DISK_FULL_REASON = NC_("save failure", "磁盘空间不足");
constexpr const char* READ_ONLY_REASON = NC_("save failure", "文件系统只读");
constexpr const char* LOCKED_REASON = NC_("save failure", "文件被另一个游戏占用");
constexpr const char* OTHER_REASON = NC_("save failure", "文件读写出错");

const char* untranslatedReason(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return NO_PERMISSION_REASON;
    }
    if (error == std::errc::no_space_on_device || error == std::error_code(EDQUOT, std::generic_category())) {
        return DISK_FULL_REASON;
    }
    if (error == std::errc::read_only_file_system) return READ_ONLY_REASON;
    // Another game held the honour roll's lock for the whole wait.
    if (error == std::errc::operation_would_block) return LOCKED_REASON;
    return OTHER_REASON;
}

}  // namespace

const char* saveFailureReason(const std::error_code& error) { return trc(REASON_CONTEXT, untranslatedReason(error)); }
