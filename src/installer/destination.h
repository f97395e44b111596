// The installation folder: its default, the normalisation of a typed or chosen folder, and
// the desktop entry that starts the installed program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmo::installer {

// The last component of every installation folder, the program's file name and the base
// name of its desktop entry.
inline constexpr std::string_view kProductFolder = "Kelmov2";
inline constexpr std::string_view kDescription = "Logiciel de vente par facilité";
// The program's icon, written beside it for its desktop entry.
inline constexpr std::string_view kIconFile = "Kelmov2.png";

// `home`/Kelmov2.
std::string default_destination(const std::string& home);

// The installation folder for a typed or chosen text: surrounding spaces dropped, "~" read
// as `home`, repeated and trailing "/" removed, and "/Kelmov2" appended unless the last
// component already is Kelmov2. Nothing for an empty text or one that is not a full path.
std::optional<std::string> normalise_destination(std::string_view text, const std::string& home);

// The freedesktop entry that starts `folder`/Kelmov2 in `folder` with its icon.
std::string desktop_entry(const std::string& folder);

}  // namespace kelmo::installer
