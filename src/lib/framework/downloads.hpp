#pragma once

// Where a download that the page offers lands: its suggested name, kept inside the folder; and what
// became of it, as the page is told once the web view has written it or given up.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/result.hpp"

namespace morquil::framework {

// The last path segment of the suggested name, without control characters or leading dots;
// "descarga" when nothing usable is left.
std::string safe_download_name(std::string_view suggested);

// The first of "name.ext", "name (1).ext", "name (2).ext"… in the folder that does not exist yet.
std::filesystem::path unique_download_path(const std::filesystem::path& folder, const std::string& name,
                                           const std::function<bool(const std::filesystem::path&)>& exists);

// The file a download wrote: its name and the folder it is in.
struct SavedDownload {
    std::string name;
    std::string folder;
};

enum class DownloadFailure {
    not_started,  // the web view never began it
    destination,  // the file could not be written where it was to go
    cancelled,
    other,        // the page's data could not be read, or the web view failed otherwise
};

// The Spanish reason the page shows after its own words ("… no se guardó: <reason>").
std::string download_failure_message(DownloadFailure failure, const std::filesystem::path& destination);

// The address the page asks about, from {"url": "…"}; nothing for anything else.
std::optional<std::string> asked_download(std::string_view json);

// The answer to the page, JSON as every bridge reply: {"ok":true,"payload":{"name","folder"}} or
// {"ok":false,"payload":"<reason>"}.
std::string download_reply(const Result<SavedDownload>& outcome);

// The web view's downloads by address, from their start to the moment the page has been told how
// they ended. The page asks right after it starts one, so the question can come before the start.
// Used on one thread (the main thread).
class DownloadLedger {
public:
    using Answer = std::function<void(const Result<SavedDownload>&)>;

    // Ended downloads kept for a question that has not come yet (one the page did not start).
    static constexpr std::size_t kKeptEnded = 32;

    void started(const std::string& uri);
    void failed(const std::string& uri, DownloadFailure failure, const std::filesystem::path& destination);
    // The end of every download, failed or not (the web view reports a failure before its end).
    void finished(const std::string& uri, const std::filesystem::path& written);

    // Answers now when the download has ended, else once it ends.
    void ask(const std::string& uri, Answer answer);
    // The time for a download asked about to start is over: it never will.
    void give_up(const std::string& uri);

    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

private:
    struct Entry {
        bool started = false;
        std::optional<Result<SavedDownload>> outcome;
        std::vector<Answer> waiting;
    };
    void settle(const std::string& uri, Entry& entry, Result<SavedDownload> outcome);

    std::map<std::string, Entry> entries_;
    std::deque<std::string> ended_;  // ended and not asked about, oldest first
};

}  // namespace morquil::framework
