// Draft files: any bytes are read or refused; what is read lays out without overflow, and writing it
// back gives a file that reads back to the same draft and is written again byte for byte.
#include "draft_file.h"
#include "fuzz_support.h"
#include "render_layout.h"

using namespace telvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto first = readDraft(bytes);
    const Draft* draft = std::get_if<Draft>(&first);
    if (!draft) return 0;
    const LayoutResult layout = layoutPage(draft->table.rows(), draft->settings);
    if (layout.page) FUZZ_CHECK(layout.page->origins.size() == draft->table.rows().size());
    const QByteArray written = writeDraft(*draft);
    auto second = readDraft(written);
    const Draft* again = std::get_if<Draft>(&second);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(writeDraft(*again) == written);
    return 0;
}
