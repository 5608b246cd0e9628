// The creation face's line when the folder cannot keep a hero, worded after
// the system's reason: the player reads why in a few words of his own
// language, the system's own text is on stderr.
#pragma once

#include <string>
#include <system_error>

#include "common/Translation.h"

namespace not_saved_notice {

inline constexpr const char* NO_PERMISSION = N_("这个文件夹没有写入权限");
inline constexpr const char* READ_ONLY = N_("这个文件夹在只读的文件系统上");
inline constexpr const char* DISK_FULL = N_("磁盘空间不足");
inline constexpr const char* OTHER = N_("这个文件夹读写出错");
// TRANSLATORS: follows one of the four reasons above, in the same sentence.
inline constexpr const char* NOT_SAVED = N_("，这个英雄不会被保存");

// `cause` is the reason the folder cannot keep a hero; not another game
// holding it, which has its own line.
std::string text(const std::error_code& cause);

}  // namespace not_saved_notice
