// actions_notifications.cpp -- host actions for what a user does that
// FrameMaker notifies the plug-in of: inserting, wrapping, changing and
// dragging elements, setting attribute values, running FrameMaker's
// functions, mouse commands, FrameMaker's own
// dialogs and client calls from other plug-ins.
#include <iomanip>
#include <string>
#include <vector>

#include "host/documented_constants.h"
#include "host/script.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/user/readback.h"

namespace {

const std::string &oneWord(const host::Args &args, const char *action, const char *what)
{
    // The returned reference points into args, so it is valid only while args lives.
    if (args.size() != 1)
        throw host::ScriptError(std::string(action) + " takes one word: " + what);
    return args[0];
}

void reportEdit(host::Context &ctx, const fmsim::UserEdit &edit, const std::string &tag, const char *done)
{
    // There are three reported outcomes. A cancel is reported as such. An element that still
    // exists is shown with its handle as 8 zero-padded hex digits. A nonzero handle whose element
    // is gone means the plug-in removed it. A zero handle without a cancel prints nothing.
    if (edit.cancelled)
        ctx.o() << "  the plug-in cancelled it\n";
    else if (fmsim::Element *e = ctx.requireDocument().element(edit.element))
        ctx.o() << "  " << done << " " << tag << " (element 0x" << std::hex << std::setw(8) << std::setfill('0')
                << e->handle() << std::dec << std::setfill(' ') << ")\n";
    else if (edit.element)
        ctx.o() << "  " << done << " " << tag << "; the plug-in removed it\n";
}

} // namespace

HOST_ACTION("insert", "insert TAG  -- insert a new element at the selection, as the user does")
{
    const std::string &tag = oneWord(args, "insert", "the element's tag");
    fmsim::Session &s = ctx.requireSession().session();
    reportEdit(ctx, fmsim::insertAsUser(s, ctx.requireDocument(), tag), tag, "inserted");
}

HOST_ACTION("wrap", "wrap TAG  -- wrap the selection in a new element, as the user does")
{
    const std::string &tag = oneWord(args, "wrap", "the wrapper's tag");
    fmsim::Session &s = ctx.requireSession().session();
    reportEdit(ctx, fmsim::wrapAsUser(s, ctx.requireDocument(), tag), tag, "wrapped in");
}

HOST_ACTION("change", "change TAG  -- change the selected element to another tag (FrameMaker's Change Element)")
{
    const std::string &tag = oneWord(args, "change", "the new tag");
    fmsim::Session &s = ctx.requireSession().session();
    reportEdit(ctx, fmsim::changeElementAsUser(s, ctx.requireDocument(), tag), tag, "changed to");
}

HOST_ACTION("drag", "drag PATH before|after|start|end PATH  -- drag an element in the Structure View")
{
    if (args.size() != 3)
        throw host::ScriptError("drag takes the element's path, before, after, start or end, and a path");
    fmsim::Document &doc = ctx.requireDocument();
    fmsim::Handle elem = fmsim::user::elementAtPath(doc, args[0]);
    fmsim::Handle to = fmsim::user::elementAtPath(doc, args[2]);
    // The message names the path that failed: when elem was found, the missing one is the target,
    // args[2].
    if (!elem || !to)
        throw host::ScriptError("drag: no element " + (elem ? args[2] : args[0]));
    fmsim::Element *t = doc.element(to);
    fmsim::Handle parent = 0, before = 0;
    // For before and after, the parent is the target's parent. The element goes in front of the
    // target, or in front of its next sibling, where a zero next means at the end. For start and
    // end, the target is the parent, with its first child or 0 (the end) as the place.
    if (args[1] == "before" || args[1] == "after") {
        parent = t->parent;
        before = args[1] == "before" ? to : t->next;
        // A zero parent marks the highest-level element, beside which nothing can be placed.
        if (!parent)
            throw host::ScriptError("drag: the highest-level element has no place " + args[1] + " it");
    } else if (args[1] == "start" || args[1] == "end") {
        parent = to;
        before = args[1] == "start" ? t->first : 0;
    } else {
        throw host::ScriptError("drag: unknown place '" + args[1] + "'");
    }
    fmsim::Session &s = ctx.requireSession().session();
    reportEdit(ctx, fmsim::dragElementAsUser(s, doc, elem, parent, before), doc.tagOf(elem), "dragged");
}

HOST_ACTION("set-attribute", "set-attribute NAME [\"VALUE\" ...]  -- set an attribute of the selected element in FrameMaker's dialog (function 3917)")
{
    if (args.empty())
        throw host::ScriptError("set-attribute takes the attribute's name and its values");
    // The values may be empty when only the name is given.
    std::vector<std::string> values(args.begin() + 1, args.end());
    fmsim::Session &s = ctx.requireSession().session();
    fmsim::UserEdit edit = fmsim::setAttributeAsUser(s, ctx.requireDocument(), args[0], values);
    // Nothing is printed when the edit was neither cancelled nor gave an element.
    if (edit.cancelled)
        ctx.o() << "  the plug-in cancelled it\n";
    else if (edit.element)
        ctx.o() << "  " << args[0] << " set\n";
}

HOST_ACTION("run-function", "run-function CODE  -- run one of FrameMaker's functions by its code (or its documented name, KBD_...)")
{
    // functionCode turns either a number or a documented name into the code, which is then shown
    // as a number.
    int code = host::functionCode(oneWord(args, "run-function", "the function code"));
    fmsim::Session &s = ctx.requireSession().session();
    if (fmsim::runFunctionAsUser(s, code))
        ctx.o() << "  function " << code << " ran\n";
    else
        ctx.o() << "  the plug-in cancelled function " << code << "\n";
}

HOST_ACTION("mouse-command", "mouse-command  -- a click in the active document")
{
    host::noWords(args, "mouse-command");
    fmsim::mouseCommandAsUser(ctx.requireSession().session());
}

HOST_ACTION("dialog-created", "dialog-created NAME  -- FrameMaker creates its dialog of that resource name")
{
    const std::string &name = oneWord(args, "dialog-created", "the dialog's resource name");
    fmsim::frameMakerDialogCreated(ctx.requireSession().session(), name);
}

HOST_ACTION("client-call", "client-call \"MESSAGE\"  -- another plug-in calls this one with the message")
{
    const std::string &message = oneWord(args, "client-call", "the message (quoted)");
    // An empty result means the plug-in gave no answer, which is reported apart from any number it
    // answered.
    std::optional<int> answer = fmsim::clientCallToPlugin(ctx.requireSession().session(), message);
    if (answer)
        ctx.o() << "  the plug-in answered " << *answer << "\n";
    else
        ctx.o() << "  the plug-in gave no answer\n";
}
