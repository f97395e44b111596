// The seventeen files as they stood at one instant, copied into memory for a backup; and
// the checks a folder of files must pass before it may become the data folder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace kelmo::store {

class Store;

// One file's bytes as the snapshot took them, and the row count of each of its tables.
class FileImage {
  public:
    FileImage(std::string name, sqlite3* memory);
    ~FileImage();
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    const std::string& name() const { return name_; }
    // The bytes a copy of the file holds; empty once released.
    std::string_view bytes() const;
    const std::vector<std::pair<std::string, long long>>& rows() const { return rows_; }
    // Frees the copy once it is written.
    void release();

  private:
    friend class Snapshot;
    std::string name_;
    sqlite3* memory_ = nullptr;
    std::vector<std::pair<std::string, long long>> rows_;
};

class Snapshot {
  public:
    // Every file copied by SQLite's online backup while the store holds them all at once
    // (Store::ReadAll); they are let go as soon as the copies are made. Null when a file
    // could not be read (reported once).
    static std::unique_ptr<Snapshot> take(Store& store);

    std::vector<std::unique_ptr<FileImage>>& files() { return files_; }
    long long total_bytes() const;

  private:
    std::vector<std::unique_ptr<FileImage>> files_;
};

// What a folder of the seventeen files must be to become the data folder: each file
// present, sound (PRAGMA integrity_check) and holding its tables with their columns in
// order. Empty when it is; otherwise the first fault found, in French. `checking` is called
// every few milliseconds with the bytes of the files already checked (a progress bar).
std::string check_folder(const std::string& folder,
                         const std::function<void(long long checked)>& checking = {});

// What a folder holds, to name it to the operator.
struct FolderSummary {
    long long instalment_sales = 0;
    std::string last_sale;  // "dd/mm/yyyy" of the latest sale, instalment or cash; "" for none
};
std::optional<FolderSummary> summarize_folder(const std::string& folder);

}  // namespace kelmo::store
