// The editor's start from the main program: the example drafts made sure of (fetched from the release
// server and unpacked when none is there), then one editor at a time through the hand-shake file.
// The fetch is passed in (the network layer sits above the core); no widgets, no messages here.
#pragma once

#include "install_dir.h"

#include <QString>

#include <functional>
#include <optional>

namespace telvora {

inline constexpr auto kExamplesPackagePath = "TelvoraSystem_Release/20160101-01/Article_Spell.zip";

// Gets `address` into the file `target`; false when it could not.
using FetchFile = std::function<bool(const QString& address, const QString& target)>;

// True when any of the example drafts' marker files is in Article_Spell.
bool exampleDraftsPresent(const InstallDir& dir);

// With no example drafts there: fetches the examples package from `serverBase` (empty: none is set, the
// unpacking then reports the missing package) into upgrade_zip and unpacks it into Article_Spell; the
// package is deleted once unpacked and kept for a look when it was not. The reason when it failed.
std::optional<QString> ensureExampleDrafts(const InstallDir& dir, const QString& serverBase, const FetchFile& fetch);

// The hand-shake's word on starting an editor: none may run yet; claiming marks one as running.
enum class EditorClaim { Claimed, AlreadyRunning };
EditorClaim claimEditor(const InstallDir& dir);

}  // namespace telvora
