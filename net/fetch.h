// FetchToFile: one HTTP or HTTPS GET into one file, following up to 10 redirects, with connect and read
// time-outs so an unreachable server cannot hang the window. Blocks the calling (user-interface) thread:
// it goes on processing network and paint events, while the user's input waits until the fetch ends. Never throws; reports success as a flag.
#pragma once

#include <QByteArray>
#include <QString>

namespace telvora {

struct FetchOptions {
    int timeoutMs = 15000;  // no byte for this long (connecting or reading) ends the fetch
    int maxRedirects = 10;
    QByteArray userAgent = "Mozilla/4.0, Indy Library (Windows; en-US)";
};

// True when the GET succeeded and the file holds at least one byte. Once the file could be created it
// stays on disk in every case, empty or partial after a failure.
// Named as the other programs' shared operations are named (FetchToFile, ShowTimedNotice, UnzipToFolder);
// kept, unlike the house's camelCase.
bool FetchToFile(const QString& address, const QString& targetPath, const FetchOptions& options = {});

}  // namespace telvora
