// document_named_objects.cpp -- a document's named objects by object type
// (F_ApiGetNamedObject, F_ApiNewNamedObject): its element definitions,
// formats, colours, marker types and cross-reference formats, found by
// name and made by the plug-in; and its master pages (object type 6),
// found by name only, since FrameMaker's new master pages are made in its
// own dialogs.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/named_objects.h"
#include "platform/sim/core/faults.h"

using namespace fmsim;

// The document's named objects, by object type.
#define FMSIM_DOC_NAMED(tag, type)                                              \
    FMSIM_NAMED_OBJECT_TYPE(tag, type)                                          \
    {                                                                           \
        return {[](Session &s, Handle docId, const std::string &name) -> Handle { \
                    Document *d = s.area<DocState>().doc(docId);                 \
                    NamedObject *n = d ? d->namedByName(type, name) : nullptr;   \
                    return n ? n->handle() : 0;                                  \
                },                                                              \
                [](Session &s, Handle docId, const std::string &name) -> Handle { \
                    Document *d = s.area<DocState>().doc(docId);                 \
                    if (!d) {                                                    \
                        fail(FE_BadDocId);                                       \
                        return 0;                                                \
                    }                                                            \
                    if (takeFault(s, Fault::NewNamedObject)) {                   \
                        fail(FE_SystemError);                                          \
                        return 0;                                                \
                    }                                                            \
                    try {                                                        \
                        Handle h = d->addNamed(type, name).handle();             \
                        d->modified = true;                                      \
                        return h;                                                \
                    } catch (const OutOfHandles &) {                             \
                        fail(FE_SystemError);                                    \
                        return 0;                                                \
                    }                                                            \
                },                                                              \
                true};                                                          \
    }
// Each use registers one object type with a finder, a maker and a trailing true. The finder gives
// the handle of the document's object of that type and name, or 0 for an unknown document or name,
// without failing. The maker fails with FE_BadDocId for an unknown document, and with
// FE_SystemError when takeFault consumes a NewNamedObject fault or the store throws OutOfHandles.
// Otherwise it adds the object, marks the document modified and gives the new handle. Both
// callbacks take books as well as documents, through DocState::doc.
FMSIM_DOC_NAMED(elemdefs, FO_ElementDef)
FMSIM_DOC_NAMED(pgffmts, FO_PgfFmt)
FMSIM_DOC_NAMED(charfmts, FO_CharFmt)
FMSIM_DOC_NAMED(varfmts, FO_VarFmt)
FMSIM_DOC_NAMED(condfmts, FO_CondFmt)
FMSIM_DOC_NAMED(colors, FO_Color)
FMSIM_DOC_NAMED(tblfmts, FO_TblFmt)
FMSIM_DOC_NAMED(rulingfmts, FO_RulingFmt)
FMSIM_DOC_NAMED(markertypes, FO_MarkerType)
FMSIM_DOC_NAMED(xreffmts, FO_XRefFmt)


FMSIM_NAMED_OBJECT_TYPE(masterpages, FO_MasterPage)
{
    // Master pages are not kept in `named`. The finder scans masterPages in order and gives the
    // first page whose name matches exactly, so a duplicate name resolves to the earliest page.
    // The maker slot is left empty ({}).
    return {[](fmsim::Session &s, fmsim::Handle docId, const std::string &name) -> fmsim::Handle {
                // Uses docOnly, so a book handle gives 0 here, unlike the finders of the
                // macro-made types.
                fmsim::Document *d = s.area<fmsim::DocState>().docOnly(docId);
                if (!d)
                    return 0;
                for (fmsim::Handle h : d->masterPages) {
                    // dynamic_cast gives null for a handle whose object is gone or is not a Page,
                    // and such handles are skipped.
                    auto *p = dynamic_cast<fmsim::Page *>(s.store().find(h));
                    if (p && p->name == name)
                        return h;
                }
                // 0 also covers an empty name list and a name no page carries.
                return 0;
            },
            {},
            true};
}
