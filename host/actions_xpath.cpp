// actions_xpath.cpp -- host actions that run an XPath expression over the
// active document and print its matches, one a line, as a path from the
// top element and the element's tag. The host runs its own copy of the
// plug-in's XPath engine, set up as the plug-in's start-up sets it up.
#include <sstream>
#include <string>

#include "host/script.h"
#include "platform/fapi.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
#include "xpath/search.h"
#include "xpath/syntax_errors.h"

namespace {

std::string fmString(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop)
{
    StringT s = F_ApiGetString(doc, obj, prop);
    std::string out = s ? s : "";
    F_ApiDeallocateString(&s);
    return out;
}

std::string tagOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    F_ObjHandleT def = F_ApiGetId(doc, e, FP_ElemDef);
    return def ? fmString(doc, def, FP_ObjName) : "";
}

// The element's path in the form the select action reads: tags from the
// top element, a position among same-tagged siblings where there are
// several, "#text" for untagged text.
std::string elementPath(F_ObjHandleT doc, F_ObjHandleT e)
{
    std::string path;
    for (F_ObjHandleT at = e; at; at = F_ApiGetId(doc, at, FP_ElemParent)) {
        std::string tag = tagOf(doc, at);
        F_ObjHandleT parent = F_ApiGetId(doc, at, FP_ElemParent);
        int position = 0, count = 0;
        for (F_ObjHandleT c = parent ? F_ApiGetId(doc, parent, FP_ElemFirstChild) : 0; c;
             c = F_ApiGetId(doc, c, FP_ElemNextSibling))
            if (tagOf(doc, c) == tag) {
                ++count;
                if (c == at)
                    position = count;
            }
        std::string step = tag.empty() ? "#text" : tag;
        if (count > 1)
            step += "[" + std::to_string(position) + "]";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

std::string describe(F_ObjHandleT active, F_ObjHandleT doc, F_ObjHandleT e, IntT attr)
{
    std::string line;
    if (doc && doc != active)
        line = fmString(0, doc, FP_ObjName) + ": ";
    if ((e >> 24) == 30)
        return line + "flow " + fmString(doc, e, FP_ObjName);
    line += elementPath(doc, e);
    if (attr >= 0) {
        F_AttributesT attrs = F_ApiGetAttributes(doc, e);
        if ((UIntT)attr < attrs.len)
            line += std::string("/@") + attrs.val[attr].name;
        F_ApiDeallocateAttributes(&attrs);
    }
    std::string tag = tagOf(doc, e);
    return line + "  " + (tag.empty() ? "(text)" : "<" + tag + ">");
}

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
    xpath_Rewind(seq, 1);
    size_t n = 0;
    for (;;) {
        F_ObjHandleT d = 0;
        IntT attr = -1;
        F_ObjHandleT e = hv_FindNextNodeWithXpath(doc, seq, 0, 0, &d, &attr);
        if (!e)
            break;
        ctx.o() << "  " << describe(doc, d, e, attr) << "\n";
        if (++n == most)
            break;
    }
    if (most != 1 || n == 0)
        ctx.o() << "  (" << (n == 0 ? "no" : std::to_string(n)) << (n == 1 ? " match" : " matches") << ")\n";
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
