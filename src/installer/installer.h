// The installation program's logic: the window's values as plain texts, the choice of the
// folder and the installation itself. Qt-free; the window moves texts and routes clicks.
#pragma once

#include <functional>
#include <string>

#include "installer/files.h"
#include "util/operator.h"

namespace kelmo::installer {

inline constexpr std::string_view kTitleStatus =
    "INSTALLATION DU LOGICIEL Kelmov2 - Vente par facilité - Edition officielle V.2 (2022)";

// The question before installing into a folder that holds files: what is replaced, what is
// kept and, when there is data, the dated copy made of it first.
std::string existing_folder_question(const std::string& folder, bool has_data);
// The last box: the folder of the copy of the data, when one was made.
std::string finished_message(const std::string& backup);

class Installer {
  public:
    struct Form {
        std::string folder;  // the folder field
        std::string status = std::string(kTitleStatus);
        // The status shows the title until the installation starts, then its steps in the
        // smaller working look.
        bool status_shows_steps = false;
        int progress = 0;  // only grows; past 100 the bar shows full
        bool buttons_enabled = true;
    };

    // What the installer finds around it, and how the window shows its progress.
    struct Surroundings {
        std::string home;              // the user's home folder
        std::string desktop;           // the user's desktop folder
        std::string installer_folder;  // holds DataFile, receives PathFile.txt
        std::string program_icon;      // PNG written beside the program for its desktop entry
        std::function<void()> show;    // the form changed: show it now
        std::function<void(int milliseconds)> wait;  // lets the operator read a step
    };

    enum class Outcome {
        NotStarted,  // refused or declined: nothing was changed
        Stopped,     // a file operation failed: reported, no desktop entry
        Finished,    // "Installation terminée!" was shown; the program ends
    };

    Installer(Operator& op, Surroundings surroundings);

    Form& form() { return form_; }
    const Form& form() const { return form_; }
    const Surroundings& surroundings() const { return surroundings_; }

    // "Choisir un autre dossier...": the chosen folder, normalised, goes into the field; a
    // cancelled dialog leaves the field as it was.
    void choose_other_folder();

    // "Installer": copies DataFile into the folder of the field, keeping every data file
    // the folder already has (after copying its Data folder aside), records the folder in
    // PathFile.txt and puts Kelmov2.desktop on the desktop.
    Outcome install();

  private:
    Outcome stop(const std::string& message);
    void set_status(std::string text);
    void advance_to(int value);
    void show();
    void wait(int milliseconds);
    bool run_steps(const CopyPlan& plan, int& done, int total, bool entry_statuses,
                   std::optional<FileFault>& fault);
    void write_path_file(const std::string& destination);
    void create_desktop_entry(const std::string& destination);

    Operator& op_;
    Surroundings surroundings_;
    Form form_;
};

}  // namespace kelmo::installer
