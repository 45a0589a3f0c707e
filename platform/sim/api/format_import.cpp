// format_import.cpp -- F_ApiSimpleImportFormats: one document's catalogs
// (colours, condition, character, paragraph, variable, cross-reference,
// table and ruling formats and marker types) copied into another. A format
// of a name the target has takes the source's values; one it lacks is
// made. Values that name another catalog entry (a paragraph format's
// colour ...) are carried by name; one the target does not hold after the
// import is left as the target had it. The flags are stored nowhere: every
// catalog is imported.
#include "platform/fapi_formats.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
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

} // namespace

extern "C" IntT F_ApiSimpleImportFormats(F_ObjHandleT docId, F_ObjHandleT fromDocId, IntT formatFlags)
{
    FMSIM_COUNT_CALL();
    (void)formatFlags;
    Document *to = nullptr, *from = nullptr;
    if (IntT err = importDocuments(docId, fromDocId, Fault::ImportFormats, to, from))
        return err;
    Session *s = Session::current();
    if (to == from)
        return FE_Success;
    for (int type : catalogTypes()) {
        const std::vector<Handle> entries = from->named[type];
        for (Handle h : entries) {
            auto *src = dynamic_cast<NamedObject *>(s->store().find(h));
            if (!src)
                continue;
            NamedObject *dst = to->namedByName(type, src->name);
            if (!dst)
                dst = &to->addNamed(type, src->name);
            for (auto [num, value] : src->storedValues())
                if (carry(*from, *to, value))
                    dst->store(num, value);
        }
    }
    to->modified = true;
    return FE_Success;
}
