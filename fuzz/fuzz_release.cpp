// Release and information files, as fetched from a release server: any bytes are read or refused with
// a message, and the comparison of what was read never fails.
#include "fuzz_support.h"
#include "release_info.h"

using namespace telvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto release = readReleaseFile(bytes);
    if (const ReleaseError* e = std::get_if<ReleaseError>(&release)) {
        FUZZ_CHECK(!e->text.isEmpty());
    } else {
        const ReleaseFile& f = std::get<ReleaseFile>(release);
        const ReleaseDecision d = decideRelease(f, f);
        FUZZ_CHECK(!d.updateAvailable && d.sysDL == 0 && d.dbDL == 0);
        const ReleaseDecision other = decideRelease(ReleaseFile{}, f);
        FUZZ_CHECK(other.updateAvailable == (!f.sysVersion.isEmpty() || !f.dbVersion.isEmpty()));
    }
    auto info = readInformationFile(bytes);
    if (const ReleaseError* e = std::get_if<ReleaseError>(&info)) FUZZ_CHECK(!e->text.isEmpty());
    return 0;
}
