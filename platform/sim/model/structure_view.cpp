// structure_view.cpp -- opening and closing FrameMaker's Structure View
// window, a document of the session without a path or flows.
#include "platform/sim/model/structure_view.h"

#include "platform/fapi_props.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

Handle structureView(Session &s)
{
    Handle h = s.area<StructureViewState>().window;
    return h && s.area<DocState>().docOnly(h) ? h : 0;
}

bool isStructureView(Session &s, Handle h)
{
    return h && structureView(s) == h;
}

Handle openStructureView(Session &s)
{
    if (Handle open = structureView(s))
        return open;
    DocState &st = s.area<DocState>();
    if (!st.docOnly(Handle(s.sessionObject().storedInt(FP_ActiveDoc))))
        return 0;
    Document &w = st.newDocument("");
    w.title = kStructureViewTitle;
    // Beside the document window, narrower, as FrameMaker first places it.
    w.winX = 810;
    w.winY = 0;
    w.winW = 300;
    w.winH = 600;
    s.area<StructureViewState>().window = w.handle();
    return w.handle();
}

void closeStructureView(Session &s)
{
    if (Handle h = structureView(s))
        s.area<DocState>().close(h);
    s.area<StructureViewState>().window = 0;
}

} // namespace fmsim
