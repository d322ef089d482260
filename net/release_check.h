// The release check and the update download, below the window: the main window and telvora-cli run the
// same steps and only show what these return.
// - runReleaseCheck: keeps the previous LastVersion.xml while a new one is fetched (puts it back when
//   the fetch fails), brings the resource pages and their pictures up to date when the server
//   announces new ones, reads the installed and the latest release and decides whether an update is due.
// - downloadUpdate: fetches the packages the decision asks for into upgrade_zip, each with its detached
//   signature (<address>.sig), checks each against the size the server announced and tries once more
//   when it fails; then the completion check.
// Every fetch is bounded in time. Sizes are 64-bit.
#pragma once

#include "install_dir.h"
#include "release_info.h"

#include <QString>
#include <functional>
#include <optional>

namespace telvora {

inline constexpr auto kReleaseFolderPrefix = "TelvoraSystem_Release/";
inline constexpr int kStartupFetchTimeoutMs = 5000;  // the window never waits longer on a silent server


// The release server's base address from FDConnectionDefs.ini ([Connect_TelvoraXML] ReleaseServer),
// with a trailing "/"; empty when none is set.
QString releaseServerBase(const InstallDir& dir);

// The address of the release-information folder: base + "TelvoraSystem_Release/" + XMLpath; empty when
// no release server is configured.
QString releaseFolderAddress(const QString& serverBase, const QString& xmlPath);

struct ReleaseCheckResult {
    bool fetchFailed = false;          // the server did not answer: the four-line notice is due
    std::optional<QString> error;      // a release or information file that cannot be read, a page
                                       // package that cannot be fetched or unpacked
    ReleaseFile installed, latest;
    ReleaseDecision decision;
    bool pagesUpdated = false;
};

// `folderAddress` empty: the local files only, nothing fetched and no network failure.
ReleaseCheckResult runReleaseCheck(const InstallDir& dir, const QString& folderAddress, int timeoutMs = kStartupFetchTimeoutMs);

// The network check before a download: LastVersion.xml fetched again, the previous one put back when
// that fails. False when the server could not be reached.
bool networkCheck(const InstallDir& dir, const QString& folderAddress, int timeoutMs = kStartupFetchTimeoutMs);

// One transfer into one file, reporting progress (0 to 100) and the size the server announced (-1:
// none). Empty on success, else the error's text; the file stays, empty or partial, on failure.
using Progress = std::function<void(int percent, qint64 announced)>;
QString downloadFile(const QString& address, const QString& target, const Progress& progress, qint64* announced,
                     int timeoutMs = 30000);

struct DownloadEvents {
    Progress progress;
    std::function<void(const QString& target)> retrying;    // the first attempt failed its check
    std::function<void(bool database)> failedTwice;         // the second one too: the package is deleted
    std::function<void(bool database)> packageDone;         // the package and its signature are there
};

enum class DownloadOutcome {
    Complete,       // every package the code asks for is on disk: status "ok"
    Incomplete,     // the completion check failed: status "downloading"
    ProgramFailed,  // the program package failed twice: the click ends there, the status stays
    TransferError,  // a transfer raised an error (no connection, HTTP error): its text in `error`
};

struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Incomplete;
    QString error;
    QString code;  // the download code
};

DownloadResult downloadUpdate(const InstallDir& dir, const ReleaseDecision& decision, const DownloadEvents& events);

}  // namespace telvora
