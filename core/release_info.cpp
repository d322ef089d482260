/*
 * Parses release and information XML into values and derives the update decision from two release
 * files. readChildren does the walking for both readers: each element found is handed to a
 * reader-specific lambda that fills the result, so field handling stays in the readers and error
 * handling in one place. decideRelease's flags feed downloadCode, whose code downloadComplete
 * later checks against the packages on disk.
 */
#include "release_info.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <optional>

#include <cmath>

namespace telvora {
namespace {

// Reads the children of the root element named `child`, calling `item(name, text, attributes)` for each
// of their own children (and once with an empty name for the element itself).
template <typename Item>
std::optional<ReleaseError> readChildren(const QByteArray& xml, QStringView child, Item item) {
    if (xml.size() > kMaxReleaseFileBytes)
        return ReleaseError{QStringLiteral("The release information is larger than %1 bytes.").arg(kMaxReleaseFileBytes)};
    QXmlStreamReader reader(xml);
    // The first start element read is the root; its name is never checked.
    if (!reader.readNextStartElement())
        return ReleaseError{QStringLiteral("The release information is not an XML document: %1")
                                .arg(reader.hasError() ? reader.errorString() : QStringLiteral("no root element"))};
    while (reader.readNextStartElement()) {
        // Other children are skipped whole, nested content included.
        if (reader.name() != child) {
            reader.skipCurrentElement();
            continue;
        }
        // The empty name marks the element itself, carrying its attributes; its own children then
        // follow as named items.
        item(QString(), QString(), reader.attributes());
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            // Nested markup inside an item is flattened into its text rather than reported as
            // items.
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            item(name, text, QXmlStreamAttributes());
        }
    }
    // Reached both after a syntax error and when the document ends before the root closes, e.g.
    // "<r><release>".
    if (reader.hasError())
        return ReleaseError{QStringLiteral("The release information is malformed (line %1): %2")
                                .arg(reader.lineNumber())
                                .arg(reader.errorString())};
    return std::nullopt;
}

}  // namespace

std::variant<ReleaseFile, ReleaseError> readReleaseFile(const QByteArray& xml) {
    ReleaseFile f;
    const auto error = readChildren(xml, u"release", [&](const QString& name, const QString& text,
                                                         const QXmlStreamAttributes& attributes) {
        if (name.isEmpty()) {
            // A release without an id still adds the line, ending after the colon.
            f.memoLines << QStringLiteral("更新版 Release: ") + attributes.value(QStringLiteral("id")).toString();
        } else if (name == u"sys_version") {
            f.memoLines << QStringLiteral("系統版號 sys_version: ") + text;
            // Each later release overwrites the values, while memo lines accumulate; download
            // addresses add no memo line.
            f.sysVersion = text;
        } else if (name == u"sys_download_url") {
            f.sysUrl = text;
        } else if (name == u"sys_notes") {
            f.memoLines << QStringLiteral("系統更新說明 sys_notes: ") + text;
        } else if (name == u"db_version") {
            f.memoLines << QStringLiteral("資料庫版號 db_version: ") + text;
            f.dbVersion = text;
        } else if (name == u"db_download_url") {
            f.dbUrl = text;
        } else if (name == u"db_notes") {
            f.memoLines << QStringLiteral("資料庫更新說明 db_notes: ") + text;
        }
    });
    if (error) return *error;
    return f;
}

std::variant<InformationFile, ReleaseError> readInformationFile(const QByteArray& xml) {
    InformationFile f;
    const auto error = readChildren(xml, u"info", [&](const QString& name, const QString& text, const QXmlStreamAttributes&) {
        if (name == u"HTML_release_id") f.htmlId = text;
        if (name == u"HTML_images_release_id") f.imagesId = text;
    });
    if (error) return *error;
    return f;
}

ReleaseDecision decideRelease(const ReleaseFile& installed, const ReleaseFile& latest) {
    ReleaseDecision d;
    const bool sysDiffers = installed.sysVersion != latest.sysVersion;
    const bool dbDiffers = installed.dbVersion != latest.dbVersion;
    d.updateAvailable = sysDiffers || dbDiffers;
    d.sysUrl = latest.sysUrl;
    d.dbUrl = latest.dbUrl;
    // Flags stay 0 when the version matches; otherwise they depend only on the latest release's
    // addresses.
    if (sysDiffers) d.sysDL = latest.sysUrl == QString::fromUtf8(kNoPackage) ? 0 : 1;
    if (dbDiffers)
        d.dbDL = latest.dbUrl == QString::fromUtf8(kNoPackage) || latest.dbUrl == QString::fromUtf8(kInsideProgramPackage) ? 0 : 1;
    return d;
}

QString downloadCode(int sysDL, int dbDL) { return QString::number(sysDL) + QString::number(dbDL); }

bool downloadComplete(const QString& code, bool programPackageThere, bool databasePackageThere) {
    if (code == u"11") return programPackageThere && databasePackageThere;
    if (code == u"10") return programPackageThere;
    if (code == u"01") return databasePackageThere;
    // Any other code, "00" among them, never counts as complete.
    return false;
}

QString megabytesText(qint64 bytes) {
    double mb = double(bytes) / 1048576.0;
    // Zero is skipped since its logarithm is not finite. 12,949,914 bytes is about 12.35 MB:
    // floor(log10) is 1, the scale is 100, and the result rounds to 12.35.
    if (mb != 0) {  // at most four significant digits
        const double scale = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(mb))));
        mb = std::round(mb * scale) / scale;
    }
    // The English locale gives comma group separators, so 3,072 MB prints "3,072.00".
    return QLocale(QLocale::English).toString(mb, 'f', 2);
}

}  // namespace telvora
