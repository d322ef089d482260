// Installation of the update packages that wait in upgrade_zip (the program package and the database
// package), as one transaction: each package is opened once, checked against its size limit, verified
// (core/package_signature) and unpacked from the very bytes that were verified; then every file is
// staged beside its place in the installation and put in place only when all are staged, the replaced
// originals kept until all succeeded. Any failure puts the originals back and leaves the packages for
// the next start; only a complete installation, synced to disk, deletes the packages and records the
// release as installed. A run killed half-way is rolled back at the next start from its journal.
// Never follows a symbolic link for upgrade_zip or its unpack folder. Reports what it does as events;
// the launcher turns them into its console lines. Does not fix the database path or start anything.
#pragma once

#include "install_dir.h"

#include <QString>
#include <functional>

namespace telvora {

inline constexpr auto kProgramPackageFile = "Telvora_sys_upgrade.zip";
inline constexpr auto kDatabasePackageFile = "Telvora_db_upgrade.zip";
inline constexpr auto kUnpackFolder = "UnzipFiles";
inline constexpr qint64 kMaxPackageBytes = 2'000'000'000;

struct InstallEvent {
    enum Kind {
        RolledBack,          // path: the installation; an interrupted installation was undone
        UpgradeFolderLink,   // path: upgrade_zip is a symbolic link; nothing is installed
        PackageTooLarge,     // path, detail: the size
        PackageRefused,      // path, detail: why the signature check failed
        PackageFound,        // path; database: which package
        EntrySkipped,        // detail: the entry's name
        UnpackFailed,        // path, detail: why the archive is refused (the package is deleted)
        UnpackInterrupted,   // path, detail: why the machine could not unpack it (the package stays)
        Unpacked,            // path, other: the unpack folder, detail: the installation
        NewLauncher,         // a new launcher is set aside in installedXML
        CopyFile,            // path: from, other: to
        CopyDone,            // the installation's files are in place
        CopyEmpty,           // path: unpack folder, other: installation; the packages held no top-level file
        CopyFailed,          // path: unpack folder, other: installation, detail: why; originals restored
        ExamplesDone,
        ExamplesFailed,      // other: the installation's Article_Spell
        DeletingUnpack,      // path: the unpack folder
        UnpackDeleted,       // path: the unpack folder
        UpgradeFolderEmptied,  // path: upgrade_zip
    };
    Kind kind;
    QString path, other, detail;
    bool database = false;
};

using InstallEvents = std::function<void(const InstallEvent&)>;

enum class InstallOutcome {
    NothingToInstall,  // no package waiting, or every package refused
    Installed,         // everything in place; the release recorded unless a package was refused
    Failed,            // nothing changed; the packages wait for the next start
};

InstallOutcome installUpdates(const InstallDir& dir, const InstallEvents& events);

// The programs of an installation, which are made executable whatever the archive said.
bool isProgramFile(const QString& fileName);

}  // namespace telvora
