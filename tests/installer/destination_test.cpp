// The installation folder made of what the operator types or chooses, and the desktop
// entry that starts the installed program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "installer/destination.h"
#include "medium.h"

using kelmo::installer::default_destination;
using kelmo::installer::desktop_entry;
using kelmo::installer::normalise_destination;

TEST(Destination, NormalisedCases) {
    const std::string home = "/home/rachid";
    struct Case {
        const char* typed;
        std::optional<std::string> destination;
    };
    const Case cases[] = {
        {"/srv/Apps", "/srv/Apps/Kelmov2"},
        {"/srv/Apps/", "/srv/Apps/Kelmov2"},  // only the folder name is appended
        {"/", "/Kelmov2"},
        {"/srv/Kelmov2", "/srv/Kelmov2"},  // already ends with it: unchanged
        {"/srv/Kelmov2/", "/srv/Kelmov2"},
        {"/srv/MonKelmov2", "/srv/MonKelmov2/Kelmov2"},  // a component, not a text ending
        {"/srv/kelmov2", "/srv/kelmov2/Kelmov2"},        // names differ by case here
        {"  /srv/Apps  ", "/srv/Apps/Kelmov2"},
        {"/srv//Apps///", "/srv/Apps/Kelmov2"},
        {"~", "/home/rachid/Kelmov2"},
        {"~/Logiciels", "/home/rachid/Logiciels/Kelmov2"},
        {"/srv/Mes Logiciels", "/srv/Mes Logiciels/Kelmov2"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Logiciels", std::nullopt},  // not a full path: where would it go?
        {"~autre/x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalise_destination(c.typed, home), c.destination) << '"' << c.typed << '"';
    EXPECT_EQ(default_destination(home), "/home/rachid/Kelmov2");
    EXPECT_EQ(default_destination("/home/rachid/"), "/home/rachid/Kelmov2");
}

TEST(DesktopEntry, StartsTheProgramInItsFolderWithItsIcon) {
    EXPECT_EQ(desktop_entry("/home/rachid/Kelmov2"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Kelmov2\n"
              "Comment=Logiciel de vente par facilité\n"
              "Exec=\"/home/rachid/Kelmov2/Kelmov2\"\n"
              "Path=/home/rachid/Kelmov2\n"
              "Icon=/home/rachid/Kelmov2/Kelmov2.png\n"
              "Terminal=false\n"
              "Categories=Office;Finance;\n");
}

// Spaces, quotes, dollars, percents and backslashes in the folder survive both levels of
// the format: the quoted Exec argument and the escaped string value.
TEST(DesktopEntry, FolderWithSpecialCharacters) {
    const std::string entry = desktop_entry("/srv/Mes \"100%\" $Logiciels\\/Kelmov2");
    EXPECT_NE(
        entry.find("Exec=\"/srv/Mes \\\\\"100%%\\\\\" \\\\$Logiciels\\\\\\\\/Kelmov2/Kelmov2\"\n"),
        std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Path=/srv/Mes \"100%\" $Logiciels\\\\/Kelmov2\n"), std::string::npos);

    // The desktop's own checker, where it is installed, agrees.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) return;
    kelmo::test::TempDir dir;
    for (const std::string& folder : {std::string("/home/rachid/Kelmov2"),
                                      std::string("/srv/Mes \"100%\" $Logiciels\\/Kelmov2")}) {
        const auto file = dir.path() / "Kelmov2.desktop";
        kelmo::test::write_text(file, desktop_entry(folder));
        EXPECT_EQ(std::system(("desktop-file-validate '" + file.string() + "'").c_str()), 0)
            << folder;
    }
}
