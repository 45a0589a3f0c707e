// actions_dialogs.cpp -- host actions for dialogs: the user's clicks and
// typing (queued for the next modal dialog, or applied at once to the
// modeless dialog that is up), prompt answers, and the dialogs' part of
// the transcript.
#include <sstream>

#include "host/script.h"
#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/sim/user/user_moves.h"

namespace {

using fmsim::DialogAction;

// Splits the trailing options "next" (always queue) and "in=NAME".
struct Target {
    bool next = false;
    std::string in;
};

// Options are pulled out wherever they stand, not only at the end. A repeated in= keeps the last
// name, and a word that is exactly "next", even one meant as an entry's text, is always taken as
// the option.
host::Args takeOptions(const host::Args &args, Target &t)
{
    host::Args rest;
    for (const auto &a : args) {
        if (a == "next")
            t.next = true;
        else if (a.rfind("in=", 0) == 0)
            t.in = a.substr(3);
        else
            rest.push_back(a);
    }
    return rest;
}

// The action carries the dialog's name from in=. It goes at once to a modeless dialog that is up
// under that name unless next was given; otherwise it waits in the queue for the next modal
// dialog.
void run(host::Context &ctx, DialogAction action, const Target &t)
{
    fmsim::Dialogs &d = fmsim::user::dialogs(ctx.requireSession().session());
    action = action.in(t.in);
    if (!t.next && d.modelessUp(t.in)) {
        ctx.o() << "  -> " << d.resourceName(d.modelessUp(t.in)) << ": " << action.describe() << "\n";
        // Because act runs at once, the "->" line above is written before the dialog's reaction
        // appears in the transcript.
        d.act(action);   // a refusal is a script error, which stops the script
        return;
    }
    d.queue(action);
    ctx.o() << "  queued for the next modal dialog: " << action.describe() << "\n";
}

// The count is checked before the first word is read, so callers may index up to count-1 without a
// bounds check; only the item number is parsed here.
int itemArg(const host::Args &args, size_t count, const char *usage)
{
    if (args.size() != count)
        throw host::ScriptError(std::string("usage: ") + usage);
    return host::toInt(args[0], "the item number");
}

} // namespace

HOST_ACTION("dialog click", "dialog click N [next] [in=NAME]  -- click item N of the dialog")
{
    Target t;
    host::Args a = takeOptions(args, t);
    run(ctx, DialogAction::click(itemArg(a, 1, "dialog click N")), t);
}

HOST_ACTION("dialog double-click", "dialog double-click N [\"entry\"] [next] [in=NAME]  -- double-click item N (on that entry)")
{
    Target t;
    host::Args a = takeOptions(args, t);
    // With two words the second is the entry to double-click on; any other count falls to itemArg,
    // which insists on exactly one.
    if (a.size() == 2)
        run(ctx, DialogAction::doubleClick(host::toInt(a[0], "the item number"), a[1]), t);
    else
        run(ctx, DialogAction::doubleClick(itemArg(a, 1, "dialog double-click N [\"entry\"]")), t);
}

HOST_ACTION("dialog type", "dialog type N \"text\" [next] [in=NAME]  -- type the text into text box N")
{
    Target t;
    host::Args a = takeOptions(args, t);
    // itemArg has already made sure there are two words, so a[1], the text, is there.
    int item = itemArg(a, 2, "dialog type N \"text\"");
    run(ctx, DialogAction::type(item, a[1]), t);
}

HOST_ACTION("dialog select", "dialog select N \"entry\" [next] [in=NAME]  -- choose the entry of list or pop-up N")
{
    Target t;
    host::Args a = takeOptions(args, t);
    int item = itemArg(a, 2, "dialog select N \"entry\"");
    run(ctx, DialogAction::select(item, a[1]), t);
}

HOST_ACTION("dialog check", "dialog check N [on|off|0|1|2] [next] [in=NAME]  -- set check box N (on by default)")
{
    Target t;
    host::Args a = takeOptions(args, t);
    // One word, the item, or two, the item and its state.
    if (a.empty() || a.size() > 2)
        throw host::ScriptError("usage: dialog check N [on|off|0|1|2]");
    int item = host::toInt(a[0], "the item number");
    int value = 1;
    // on is 1 and off is 0; any other word must be a number, which is how 2 from the usage gets
    // through.
    if (a.size() == 2)
        value = a[1] == "on" ? 1 : a[1] == "off" ? 0 : host::toInt(a[1], "the state");
    run(ctx, DialogAction::check(item, value), t);
}

HOST_ACTION("dialog radio", "dialog radio N [next] [in=NAME]  -- turn radio button N on")
{
    Target t;
    host::Args a = takeOptions(args, t);
    run(ctx, DialogAction::radio(itemArg(a, 1, "dialog radio N")), t);
}

HOST_ACTION("dialog close", "dialog close [next] [in=NAME]  -- the dialog's close box")
{
    Target t;
    host::Args a = takeOptions(args, t);
    // Nothing but the options may follow close.
    if (!a.empty())
        throw host::ScriptError("usage: dialog close");
    run(ctx, DialogAction::closeBox(), t);
}

// A developer's aid: shows one of the module's dialogs as if the plug-in
// had opened it, so a script can look at a resource and its events.
HOST_ACTION("dialog show", "dialog show NAME NUMBER [modeless]  -- open the module's dialog NAME and run it under NUMBER")
{
    // Called only for its check that a session exists; the result is not used.
    ctx.requireSession();
    // Allowed shapes are NAME NUMBER, or NAME NUMBER modeless with modeless as the third word.
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "modeless"))
        throw host::ScriptError("usage: dialog show NAME NUMBER [modeless]");
    int number = host::toInt(args[1], "the dialog number");
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, args[0].c_str());
    if (!dlg)
        throw host::ScriptError("the module has no dialog resource " + args[0]);
    // A modeless dialog stays up, so the call returns with its resource still open; for a modal
    // one the resource is closed once F_ApiModalDialog returns.
    if (args.size() == 3) {
        F_ApiModelessDialog(number, dlg);
        return;
    }
    F_ApiModalDialog(number, dlg);
    F_ApiClose(dlg, 0);
}

HOST_ACTION("dump dialogs", "dump dialogs  -- every open dialog with its items")
{
    fmsim::Dialogs &d = fmsim::user::dialogs(ctx.requireSession().session());
    host::noWords(args, "dump dialogs");
    // The count line comes first, then one description for each open dialog.
    ctx.o() << "  " << d.openCount() << " open dialog(s)\n";
    for (fmsim::Handle h : d.openDialogs())
        ctx.o() << "  " << fmsim::Dialogs::describe(d.snapshot(h));
}

HOST_ACTION("prompt", "prompt \"answer\" | prompt cancel  -- the answer to the next string prompt")
{
    fmsim::Dialogs &d = fmsim::user::dialogs(ctx.requireSession().session());
    if (args.size() != 1)
        throw host::ScriptError("usage: prompt \"answer\" or prompt cancel");
    // The word cancel always means cancelling, so an answer whose text is exactly cancel cannot be
    // given this way.
    if (args[0] == "cancel")
        d.cancelPrompt();
    else
        d.answerPrompt(args[0]);
}

namespace {

void reportDialog(host::Context &ctx, const fmsim::ScreenRecord &screen)
{
    // For a Dialog screen record, index points into the dialogs' event log; prompts keep a
    // separate list, used below.
    const fmsim::DialogEventRecord &r = fmsim::user::dialogs(ctx.driver->session()).log[screen.index];
    std::ostream &o = ctx.raw();
    switch (r.what) {
    case fmsim::DialogEventRecord::ShownModal:
    case fmsim::DialogEventRecord::ShownModeless:
        o << "  [dialog " << r.dlgNum << (r.what == fmsim::DialogEventRecord::ShownModal ? ", modal] " : ", modeless] ")
          << fmsim::Dialogs::describe(r.view);
        break;
    case fmsim::DialogEventRecord::Event:
        // A negative item stands for the close box; the "kept up" note appears only when the
        // answer was FR_ModalStayUp.
        o << "    " << r.resource << ": " << (r.item < 0 ? std::string("close box") : "item " + std::to_string(r.item))
          << (r.doubleClick ? " (double click)" : "") << (r.answer == FR_ModalStayUp ? ", kept up" : "") << "\n";
        break;
    case fmsim::DialogEventRecord::Closed:
        o << "  [dialog closed] " << r.resource << (r.byUser ? " by its close box" : "") << "\n";
        break;
    case fmsim::DialogEventRecord::Relabelled:
        o << "    " << r.resource << ": item " << r.item << " reads \"" << r.label << "\"\n";
        break;
    }
}

void reportPrompt(host::Context &ctx, const fmsim::ScreenRecord &screen)
{
    const fmsim::PromptRecord &p = fmsim::user::dialogs(ctx.driver->session()).prompts[screen.index];
    // A prompt that was answered but holds no answer text was cancelled; an unanswered prompt
    // found no answer in the queue.
    ctx.raw() << "  [prompt] " << p.message << " (default \"" << p.defaultText << "\")\n    "
              << (p.answered ? "answered: " + (p.answer ? "\"" + *p.answer + "\"" : std::string("cancel"))
                             : std::string("not answered: no answer was queued"))
              << "\n";
}

host::RegisterReporter dialogReporter(fmsim::ScreenRecord::Dialog, reportDialog);
host::RegisterReporter promptReporter(fmsim::ScreenRecord::Prompt, reportPrompt);

// Dialog actions and prompt answers queued and never taken, as the
// script wrote them.
std::vector<std::string> dialogLeftovers(fmsim::Session &s)
{
    fmsim::Dialogs &d = fmsim::user::dialogs(s);
    std::vector<std::string> out;
    // Queued actions are listed first, then prompt answers, each written back in the form a script
    // line would use.
    for (const DialogAction &a : d.queued())
        out.push_back("dialog " + a.describe());
    for (const auto &answer : d.promptAnswers)
        out.push_back(answer ? "prompt \"" + *answer + "\"" : std::string("prompt cancel"));
    return out;
}

host::RegisterLeftovers dialogLeftoverLister("dialog", dialogLeftovers);

} // namespace
