// format_import.cpp -- F_ApiSimpleImportFormats: one document's catalogs
// (colours, condition, character, paragraph, variable, cross-reference,
// table and ruling formats and marker types) copied into another, or into
// each document of a book (files/book_imports.h). A format
// of a name the target has takes the source's values; one it lacks is
// made. Values that name another catalog entry (a paragraph format's
// colour ...) are carried by name; one the target does not hold after the
// import is left as the target had it. The flags are stored nowhere: every
// catalog is imported.
#include "platform/fapi_formats.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/book_imports.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/formats.h"

using namespace fmsim;

namespace {

// The value with a handle of the source's catalogs named again in the
// target; false when it names an entry the target lacks.
bool carry(const Document &from, const Document &to, Value &v)
{
    const int64_t *id = std::get_if<int64_t>(&v);
    if (!id || *id == 0)
        return true;
    Object *o = Session::current()->store().find(Handle(*id));
    auto *n = dynamic_cast<NamedObject *>(o);
    if (!n || !from.owned.count(n->handle()))
        return true;   // a number, not an entry of the source's catalogs
    NamedObject *there = to.namedByName(n->objType, n->name);
    if (!there)
        return false;
    v = int64_t{there->handle()};
    return true;
}

// Every catalog of `from` imported into `to`, which is changed.
void importFormats(Document &to, const Document &from)
{
    Session *s = Session::current();
    if (&to == &from)
        return;
    for (int type : catalogTypes()) {
        const std::vector<Handle> entries = from.named.count(type) ? from.named.at(type) : std::vector<Handle>{};
        for (Handle h : entries) {
            auto *src = dynamic_cast<NamedObject *>(s->store().find(h));
            if (!src)
                continue;
            NamedObject *dst = to.namedByName(type, src->name);
            if (!dst)
                dst = &to.addNamed(type, src->name);
            for (auto [num, value] : src->storedValues())
                if (carry(from, to, value))
                    dst->store(num, value);
        }
    }
    to.modified = true;
}

} // namespace

extern "C" IntT F_ApiSimpleImportFormats(F_ObjHandleT toId, F_ObjHandleT fromDocId, IntT formatFlags)
{
    FMSIM_COUNT_CALL();
    (void)formatFlags;
    Document *to = nullptr, *from = nullptr;
    const int status = importDocuments(toId, fromDocId, Fault::ImportFormats, to, from, true, false);
    if (status != FE_Success)
        return status;
    if (to->kind() != kBook) {
        importFormats(*to, *from);
        return FE_Success;
    }
    Session *s = Session::current();
    importIntoBookDocuments(*s, toId, [&](Document &d) {
        if (const Document *src = s->area<DocState>().docOnly(fromDocId))
            importFormats(d, *src);
    });
    return FE_Success;
}
