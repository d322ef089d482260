// The launcher's run: clears the hand-shake file of an earlier run, points FDConnectionDefs.ini at the
// dictionary of the installation directory, writes the hand-shake file and starts the main program
// without waiting for it. Progress goes to `console`, one line per call.
#pragma once

#include "install_dir.h"

#include <functional>

namespace telvora {

using ConsoleLine = std::function<void(const QString&)>;

// The database path the configuration must hold: the installation directory, the native separator
// and TelvoraDatabase.accdb.
QString expectedDatabasePath(const InstallDir& dir);

// Step "database path fix-up": rewrites key Database of Connect_TelvoraDB when it differs (exact,
// case-sensitive) from the expected path. Errors are reported on the console and do not stop the run.
void fixDatabasePath(const InstallDir& dir, const ConsoleLine& console);

// Runs the launcher; `startMainProgram` is the platform's detached start (replaceable in tests).
// Returns the process exit code, always 0.
int runLauncher(const InstallDir& dir, const ConsoleLine& console,
                const std::function<bool(const QString& program, const QString& workingDir)>& startMainProgram);

}  // namespace telvora
