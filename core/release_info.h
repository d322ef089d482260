// Release information: the release files (LastVersion.xml on the release server, CurrentVersion.xml of
// the installation) and the information files (information.xml) read into values, the comparison of
// the installed release with the latest one, the download flags and code, and the completion check of
// a download. Pure: the callers fetch and read the files. Release information comes from the network,
// so a reader never trusts it: a file larger than kMaxReleaseFileBytes, or one that is not an XML
// document with a root element, is an error with a message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

namespace telvora {

inline constexpr qint64 kMaxReleaseFileBytes = 1 << 20;

// Texts of the release files that mean "no package" or "inside the program package"; kept as the
// release servers write them.
inline constexpr auto kNoPackage = "無更新";
inline constexpr auto kInsideProgramPackage = "已包入Telvora_sys_upgrade.zip";

struct ReleaseFile {
    QStringList memoLines;  // what the update memo shows, release by release
    QString sysVersion, dbVersion;
    QString sysUrl, dbUrl;  // package addresses (or kNoPackage …)
};

struct InformationFile {
    QString htmlId, imagesId;  // HTML_release_id, HTML_images_release_id
};

struct ReleaseError {
    QString text;
};

// Every `release` child of the root in document order; a later element's item replaces an earlier one's.
std::variant<ReleaseFile, ReleaseError> readReleaseFile(const QByteArray& xml);
// The last `info` child that has an item gives it.
std::variant<InformationFile, ReleaseError> readInformationFile(const QByteArray& xml);

struct ReleaseDecision {
    bool updateAvailable = false;  // either version differs, as exact text
    int sysDL = 0, dbDL = 0;       // GLOBAL_sys_DL, GLOBAL_db_DL
    QString sysUrl, dbUrl;
};

// Installed against latest. Versions compare as exact, case-sensitive text: "1.0" and "1.00" differ,
// and a rollback is an update too.
ReleaseDecision decideRelease(const ReleaseFile& installed, const ReleaseFile& latest);

// "11", "10", "01" or "00": program package flag, then database package flag.
QString downloadCode(int sysDL, int dbDL);

// Whether every package the code asks for is on disk ("00" never is).
bool downloadComplete(const QString& code, bool programPackageThere, bool databasePackageThere);

// The size shown in the status line: bytes as megabytes with thousands separators and two decimals,
// rounded to at most four significant digits (10,485,760 -> "10.00", 12,949,914 -> "12.35").
QString megabytesText(qint64 bytes);

}  // namespace telvora
