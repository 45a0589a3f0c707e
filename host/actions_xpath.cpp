// actions_xpath.cpp -- host actions that run an XPath expression over the
// active document and print its matches, one a line, as a path from the
// top element and the element's tag. The host runs its own copy of the
// plug-in's XPath engine, set up as the plug-in's start-up sets it up.
#include <string>

#include "host/script.h"
#include "host/xpath_listing.h"
#include "platform/fapi.h"
#include "xpath/engine.h"
#include "xpath/syntax_errors.h"
#include "platform/sim/user/readback.h"

namespace {

// Runs the expression; prints at most `most` matches (0: all).
void runXPath(host::Context &ctx, const host::Args &args, const char *action, size_t most)
{
    ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError(std::string(action) + " takes one word: the expression (quote it)");
    F_ObjHandleT doc = ctx.requireDocument().handle();
    xpath_Init(0, 512, 0);
    IntT seq = xpath_Parse(args[0].c_str(), 0);
    if (seq >= XPATH_FIRST_ERROR_CODE || seq <= 0) {
        ctx.o() << "  syntax error " << seq << " (" << xpath_ErrorKey(seq) << ") at byte " << xpath_LastSyntaxErrorPos
                << "\n";
        return;
    }
    host::listXPathMatches(ctx.o(), doc, seq, most);
}

} // namespace

HOST_ACTION("xpath find", "xpath find \"EXPR\"  -- the first match of the XPath expression in the active document")
{
    runXPath(ctx, args, "xpath find", 1);
}

HOST_ACTION("xpath all", "xpath all \"EXPR\"  -- every match of the XPath expression in the active document")
{
    runXPath(ctx, args, "xpath all", 0);
}
