// INI files: every file is written back byte for byte, and a value that was set reads back, also after
// the file went through its bytes.
#include "fuzz_support.h"
#include "ini_file.h"

using namespace telvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    FUZZ_CHECK(ini.toBytes() == bytes);
    ini.setValue(u"Connect_TelvoraDB", u"Database", QStringLiteral("/opt/telvora/TelvoraDatabase.accdb"));
    FUZZ_CHECK(ini.value(u"connect_telvoradb", u"DATABASE") == QStringLiteral("/opt/telvora/TelvoraDatabase.accdb"));
    const IniFile reread = IniFile::fromBytes(ini.toBytes());
    FUZZ_CHECK(reread.value(u"Connect_TelvoraDB", u"Database") == QStringLiteral("/opt/telvora/TelvoraDatabase.accdb"));
    return 0;
}
