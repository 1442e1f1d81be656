/*
 * Gives a download offered by the page a safe name and a free path in the folder. It also builds
 * the failure text, reads the page's question, and encodes the reply in the bridge's reply format.
 * DownloadLedger matches the web view's start, failure and end events with the page's ask calls
 * for each address, in either order. settle either stores an outcome for a later ask, or hands it
 * to every waiting answer and drops the entry. Outcomes nobody has asked for are capped at
 * kKeptEnded, and the oldest is evicted first.
 */
#include "framework/downloads.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/bridge.hpp"

namespace morquil::framework {

std::string safe_download_name(std::string_view suggested) {
    // Both separators count on any platform: "../a/b.txt" and "C:\\x\\y.pdf" become "b.txt" and
    // "y.pdf".
    const auto slash = suggested.find_last_of("/\\");
    if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
    std::string name;
    for (const char c : suggested) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and DEL are dropped; bytes from 0x80 up are kept, so UTF-8 names
        // pass through.
        if (byte < 0x20 || byte == 0x7F) continue;
        name += c;
    }
    // Leading dots and spaces go, so "..hidden" becomes "hidden" and "..." leaves nothing, which
    // falls back to the default name.
    const auto first = name.find_first_not_of(". ");
    name = first == std::string::npos ? std::string{} : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name.empty() ? std::string("descarga") : name;
}

std::filesystem::path unique_download_path(const std::filesystem::path& folder, const std::string& name,
                                           const std::function<bool(const std::filesystem::path&)>& exists) {
    std::filesystem::path candidate = folder / name;
    if (!exists(candidate)) return candidate;
    const auto dot = name.rfind('.');
    // Splits at the last dot: "report.tar.gz" gives "report.tar (1).gz". A name starting with its
    // only dot, such as ".env", is all stem, giving ".env (1)".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string{} : name.substr(dot);
    // Unbounded: the loop ends only when `exists` reports a free candidate.
    for (unsigned n = 1;; ++n) {
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!exists(candidate)) return candidate;
    }
}

std::string download_failure_message(DownloadFailure failure, const std::filesystem::path& destination) {
    switch (failure) {
        case DownloadFailure::not_started:
            return "la descarga no llegó a empezar";
        case DownloadFailure::destination:
            return destination.has_parent_path()
                       ? "no se pudo escribir en la carpeta " + destination.parent_path().string()
                       : "no se pudo escribir en la carpeta de descargas";
        case DownloadFailure::cancelled:
            return "la descarga se canceló";
        case DownloadFailure::other:
            return "la descarga falló antes de escribir el archivo";
    }
    // Reached only for a value outside the four enumerators.
    return "la descarga falló";
}

std::optional<std::string> asked_download(std::string_view json) {
    // Parses without exceptions; invalid JSON gives a discarded value, which is not an object.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto url = doc.find("url");
    if (url == doc.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return std::nullopt;
    return url->get<std::string>();
}

std::string download_reply(const Result<SavedDownload>& outcome) {
    // Carries the same error into a Result<json>, so encode_reply writes ok:false with its
    // message.
    if (!outcome) return encode_reply(Result<nlohmann::json>(outcome.error()));
    return encode_reply(nlohmann::json{{"name", outcome->name}, {"folder", outcome->folder}});
}

void DownloadLedger::started(const std::string& uri) {
    // operator[] creates the entry when it does not exist yet, since a page question can come
    // before the start.
    Entry& entry = entries_[uri];
    entry.started = true;
    if (entry.outcome) {  // the same address downloaded again: the new download counts
        entry.outcome.reset();
        // Without this, evicting the old address from ended_ later would erase the new download's
        // entry.
        ended_.erase(std::remove(ended_.begin(), ended_.end(), uri), ended_.end());
    }
}

void DownloadLedger::failed(const std::string& uri, DownloadFailure failure, const std::filesystem::path& destination) {
    const auto it = entries_.find(uri);
    // Ignored for an unknown address, a download never started, or one already settled; only the
    // first outcome counts.
    if (it == entries_.end() || !it->second.started || it->second.outcome) return;
    settle(uri, it->second, make_error(ErrorCode::internal, download_failure_message(failure, destination)));
}

void DownloadLedger::finished(const std::string& uri, const std::filesystem::path& written) {
    const auto it = entries_.find(uri);
    // after a failure the web view still reports the end: the failure stands
    if (it == entries_.end() || !it->second.started || it->second.outcome) return;
    // A written path without a file name counts as the "other" failure.
    if (!written.has_filename()) {
        settle(uri, it->second, make_error(ErrorCode::internal, download_failure_message(DownloadFailure::other, {})));
        return;
    }
    settle(uri, it->second, SavedDownload{written.filename().string(), written.parent_path().string()});
}

void DownloadLedger::ask(const std::string& uri, Answer answer) {
    const auto it = entries_.find(uri);
    if (it != entries_.end() && it->second.outcome) {
        // Moved out before the erase below destroys the entry. A stored outcome answers one ask
        // only; a later ask for the same address waits again.
        const auto outcome = std::move(*it->second.outcome);
        entries_.erase(it);
        ended_.erase(std::remove(ended_.begin(), ended_.end(), uri), ended_.end());
        answer(outcome);
        return;
    }
    // Several askers may wait on one address; this can create an entry that is not started yet.
    entries_[uri].waiting.push_back(std::move(answer));
}

void DownloadLedger::give_up(const std::string& uri) {
    const auto it = entries_.find(uri);
    // A started download is left for failed/finished to settle.
    if (it == entries_.end() || it->second.started) return;
    settle(uri, it->second, make_error(ErrorCode::internal, download_failure_message(DownloadFailure::not_started, {})));
}

void DownloadLedger::settle(const std::string& uri, Entry& entry, Result<SavedDownload> outcome) {
    if (entry.waiting.empty()) {
        entry.outcome = std::move(outcome);
        ended_.push_back(uri);
        // Example: with 32 kept, a 33rd unasked outcome evicts the oldest address and its entry.
        while (ended_.size() > kKeptEnded) {
            entries_.erase(ended_.front());
            ended_.pop_front();
        }
        return;
    }
    // The waiters are moved out first, because `entry` dangles after the erase. The answers run
    // after the erase, so an answer that re-enters the ledger finds no stale entry.
    const auto waiting = std::move(entry.waiting);
    entries_.erase(uri);  // entry is gone from here on
    for (const auto& answer : waiting) answer(outcome);
}

}  // namespace morquil::framework
