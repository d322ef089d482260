// Comma lists: entries (the input cut at 0x1F bytes) written as a draft file's group line read back as
// the same entries; any line splits without fault.
#include "comma_list.h"
#include "fuzz_support.h"

using namespace telvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    splitCommaList(text, true);
    const QStringList entries = text.split(QChar(0x1F));
    QString line;
    for (const QString& e : entries) line += quoteCommaEntry(e) + u',';
    QStringList expected = entries;
    expected << QString();  // the comma after the last entry ends an empty one
    FUZZ_CHECK(splitCommaList(line, false) == expected);
    return 0;
}
