// Folder and file steps that must survive the program being stopped at any instant.
#pragma once

#include <filesystem>
#include <string>

#include "util/dates.h"

namespace kelmo::backup {

// `folder` without a trailing separator, so that its parent is the folder it sits in.
std::filesystem::path beside(const std::string& folder);

// The hidden name a backup is written under until it is whole.
std::string partial_name(const std::string& name);
bool is_partial_name(const std::string& name);

// "2026-12-12-180405": a time in a file name, ordered as text.
std::string stamp_text(const LocalDateTime& t);

// Makes a folder's entries (files created, renamed or removed in it) durable.
void sync_folder(const std::filesystem::path& folder);

}  // namespace kelmo::backup
