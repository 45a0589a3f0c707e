// named_pages.cpp -- a document's master pages as named objects
// (F_ApiGetNamedObject, object type 6), found by their names. FrameMaker's
// new master pages are made in its own dialogs, not by the plug-in.
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/named_objects.h"

FMSIM_NAMED_OBJECT_TYPE(masterpages, FO_MasterPage)
{
    return {[](fmsim::Session &s, fmsim::Handle docId, const std::string &name) -> fmsim::Handle {
                fmsim::Document *d = s.area<fmsim::DocState>().docOnly(docId);
                if (!d)
                    return 0;
                for (fmsim::Handle h : d->masterPages) {
                    auto *p = dynamic_cast<fmsim::Page *>(s.store().find(h));
                    if (p && p->name == name)
                        return h;
                }
                return 0;
            },
            {}};
}
