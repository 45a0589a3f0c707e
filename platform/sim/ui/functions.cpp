// functions.cpp -- FrameMaker's function codes that act (windows, the
// Structure View, select all) and the record of the codes run that tests
// and the host read back (F_ApiFcodes is api/session.cpp's).
#include "platform/sim/ui/functions.h"

#include <iomanip>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/fapi_windows.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/model/windows.h"

namespace fmsim {

// Returns the session's UserActionState, the area that holds the user's function codes run and
// cancelled and the elements FrameMaker showed its own attribute dialog for.
UserActionState &userActions(Session &s)
{
    return s.area<UserActionState>();
}

void selectAllInFlow(Document &doc)
{
    // The flow is found from the selection's parent element, or its child element when there is no
    // parent; when that handle is not an element of the document, flowId stays 0 and the main flow
    // is used.
    Handle at = doc.selection.beg.parentId ? doc.selection.beg.parentId : doc.selection.beg.childId;
    Handle flowId = doc.element(at) ? doc.flowOfElement(at) : 0;
    Flow *f = doc.flow(flowId ? flowId : doc.mainFlow);
    if (!f)
        return;
    // A structured flow is selected through its root element's contents, the way the user would
    // select it, so no text positions are computed.
    if (f->root) {
        selectAsUser(doc, f->root, UserSelection::Contents);
        return;
    }
    // The document is settled before the first and last paragraphs and the last one's length are
    // read.
    doc.settle();
    Pgf *last = doc.pgf(f->last);
    if (!doc.pgf(f->first) || !last)
        return;
    // The selection runs from offset 0 of the first paragraph to offset len of the last, and
    // selEndPast is cleared.
    doc.selection.beg = toLoc(doc, doc.pointOfPos({f->first, 0}));
    doc.selection.end = toLoc(doc, doc.pointOfPos({f->last, last->len}));
    doc.selEndPast = 0;
}

bool runFrameMakerFunction(Session &s, int code)
{
    // Window codes are tried first, so a code they take never reaches the switch below.
    if (runWindowFcode(s, code))
        return true;
    DocState &st = s.area<DocState>();
    // The active document comes from the session's FP_ActiveDoc; select all with no active
    // document does nothing, yet still counts as acted on.
    Document *active = st.docOnly(Handle(s.sessionObject().storedInt(FP_ActiveDoc)));
    switch (code) {
    case kFcodeOpenStructureView:
        openStructureView(s);
        return true;
    case kFcodeSelectAll:
        if (active)
            selectAllInFlow(*active);
        return true;
    default:
        return false;
    }
}

namespace {

std::string named(int code)
{
    std::ostringstream o;
    // Each code is written in decimal, then in hex with its role when known; for example, 807
    // becomes "807 (0x327, select all)" and an unknown 5 becomes "5 (0x5)".
    o << code;
    const char *role = nullptr;
    switch (code) {
    case KBD_MAXIMIZE: role = "maximize window"; break;
    case KBD_RESTORE: role = "restore window"; break;
    case kFcodeOpenStructureView: role = "open Structure View"; break;
    case kFcodeSelectAll: role = "select all"; break;
    case kFcodeScreenRefresh: role = "screen refresh"; break;
    case kFcodeAttrEditing: role = "attribute editing"; break;
    default: break;
    }
    o << " (0x" << std::hex << std::uppercase << code << (role ? std::string(", ") + role : "") << ")";
    return o.str();
}

void list(std::ostringstream &o, const char *title, const std::vector<int> &codes)
{
    // An empty list is written as "title: none" on one line with no entries under it.
    o << title << ":";
    if (codes.empty())
        o << " none";
    o << "\n";
    for (int c : codes)
        o << "  " << named(c) << "\n";
}

} // namespace

std::string dumpFunctions(Session &s)
{
    std::ostringstream o;
    // The three lists always appear in this order, each under its own heading.
    list(o, "run by the plug-in", s.fcodesRun);
    list(o, "run by the user", userActions(s).functionsRun);
    list(o, "cancelled by the plug-in", userActions(s).functionsCancelled);
    return o.str();
}

} // namespace fmsim
