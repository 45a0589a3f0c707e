// actions_structure.cpp -- host actions over FrameMaker's Structure View
// and what stands around it: opening and closing the view, focusing a
// document or book window, and dumps of the clipboard with its stack and
// of the function codes run.

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

HOST_ACTION("structure-view", "structure-view open|close  -- the user opens the Structure View (function 0xFD1) "
                              "or closes it")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (args.size() != 1 || (args[0] != "open" && args[0] != "close"))
        throw host::ScriptError("structure-view takes open or close");
    // Closing needs an open view: a zero handle from structureView makes it an error rather than a
    // silent no-op.
    if (args[0] == "close") {
        if (!fmsim::user::structureView(s))
            throw host::ScriptError("the Structure View is not open");
        fmsim::user::closeStructureView(s);
        ctx.o() << "  Structure View closed\n";
        return;
    }
    // The function code is run as the user runs it; a false return means the plug-in cancelled it,
    // and nothing else is reported.
    if (!fmsim::runFunctionAsUser(s, fmsim::kFcodeOpenStructureView)) {
        ctx.o() << "  the plug-in cancelled it\n";
        return;
    }
    // The function ran but no view handle exists afterwards, which is reported as there being no
    // active document.
    if (fmsim::Handle sv = fmsim::user::structureView(s))
        ctx.o() << "  Structure View open as " << host::hexHandle(sv) << "\n";
    else
        ctx.o() << "  no active document: nothing to show\n";
}

HOST_ACTION("activate", "activate PATH  -- the user clicks the window of the open document or book: it takes the "
                        "focus: that document or book is the only one active")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (args.size() != 1)
        throw host::ScriptError("activate takes the path of an open document or book");
    // findOpenObject throws when nothing matches, so d is non-null here.
    fmsim::Document *d = s.area<fmsim::DocState>().doc(host::findOpenObject(s, args[0]));
    // The focus change is made through focusWindow, which takes the document or book itself.
    fmsim::user::focusWindow(s, *d);
    ctx.o() << "  " << (d->kind() == fmsim::kBook ? "book " : "document ") << host::hexHandle(d->handle()) << " active\n";
}

HOST_ACTION("dump clipboard", "dump clipboard  -- FrameMaker's clipboard, then its stack from the latest entry")
{
    fmsim::Session &s = ctx.requireSession().session();
    host::noWords(args, "dump clipboard");
    // The text dumpClipboard returns is written indented as it stands.
    host::writeIndented(ctx.o(), fmsim::user::dumpClipboard(s));
}

HOST_ACTION("dump fcodes", "dump fcodes  -- the function codes the plug-in ran, those the user ran and those "
                           "the plug-in cancelled")
{
    fmsim::Session &s = ctx.requireSession().session();
    host::noWords(args, "dump fcodes");
    host::writeIndented(ctx.o(), fmsim::user::dumpFunctions(s));
}
