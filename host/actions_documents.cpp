// actions_documents.cpp -- host actions over structured documents:
// selecting elements or a range of their text as the user does, and
// dumping a document's tree, file text or paragraphs with their anchored
// objects.
#include <map>
#include <sstream>

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/fapi.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

namespace {

// The place `n` characters into an element's text, which begins at
// `from` and ends at `to`; a paragraph's end counts as one character.
// False when that is past the element's end.
bool placeAfter(fmsim::Document &doc, fmsim::Pos from, fmsim::Pos to, int n, fmsim::Pos &out)
{
    // The walk goes one paragraph at a time. For example, if paragraph A has length 3 and the
    // element runs from A offset 1 to B offset 2, then n=4 misses A's room of 2, drops to n=1
    // after A's end character is counted, and gives B offset 1.
    fmsim::Pos p = from;
    while (true) {
        fmsim::Pgf *pgf = doc.pgf(p.pgf);
        // A paragraph that cannot be found ends the walk as if the text ran out.
        if (!pgf)
            return false;
        // Only in the element's last paragraph does its text stop short of the paragraph's length.
        int endHere = p.pgf == to.pgf ? to.off : pgf->len;
        if (n <= endHere - p.off) {
            out = {p.pgf, p.off + n};
            return true;
        }
        // The element's own last paragraph had no room for n, so the place is past its end.
        if (p.pgf == to.pgf)
            return false;
        // The +1 is the paragraph's end, counted as one character.
        n -= endHere - p.off + 1;
        p = {pgf->gnext, 0};
    }
}

int offsetWord(const std::string &w)
{
    // Only digits, at most nine of them, so the value always fits in an int and stoi cannot throw;
    // signs and blanks are refused.
    if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos)
        throw host::ScriptError("select text: offsets are whole numbers, not '" + w + "'");
    return std::stoi(w);
}

// Selects the siblings from the first element to the second, both whole,
// as a shift-click in the Structure View does.
void selectRange(fmsim::Document &doc, const host::Args &args)
{
    if (args.size() != 3)
        throw host::ScriptError("select range takes the paths of the first and the last element");
    fmsim::Handle a = fmsim::user::elementAtPath(doc, args[1]), b = fmsim::user::elementAtPath(doc, args[2]);
    // When both paths are missing the message names the first.
    if (!a || !b)
        throw host::ScriptError("select range: no element " + (a ? args[2] : args[1]));
    fmsim::Element *first = doc.element(a), *last = doc.element(b);
    bool inOrder = false;
    // Both elements must share a parent, and b must be reached from a by following next; a and b
    // may be the same element.
    if (first->parent && first->parent == last->parent)
        for (fmsim::Handle h = a; h && !inOrder; h = doc.element(h)->next)
            inOrder = h == b;
    if (!inOrder)
        throw host::ScriptError("select range: " + args[2] + " is not " + args[1] + " or a sibling after it");
    // The selection runs from just before a to just before last's next sibling, so both ends are
    // whole elements; resetting selEndPast keeps an earlier selection's end state from carrying
    // over.
    doc.selection.beg = {first->parent, a, 0};
    doc.selection.end = {last->parent, last->next, 0};
    doc.selEndPast = 0;
}

} // namespace

HOST_ACTION("select", "select element|contents|before|after|start|end PATH, select range PATH1 PATH2  -- select "
                      "in the active document (PATH: tags from the root, e.g. Chapter/Para[2]; a range: siblings "
                      "from the first to the second)")
{
    fmsim::Document &doc = ctx.requireDocument();
    // range is handled first because it takes three words, where every other form takes two.
    if (!args.empty() && args[0] == "range") {
        selectRange(doc, args);
        return;
    }
    if (args.size() != 2)
        throw host::ScriptError("select takes two words: how and the element's path");
    // Built once on first use and shared by every later call of the action.
    static const std::map<std::string, fmsim::UserSelection> hows = {
        {"element", fmsim::UserSelection::Element}, {"contents", fmsim::UserSelection::Contents},
        {"before", fmsim::UserSelection::Before},   {"after", fmsim::UserSelection::After},
        {"start", fmsim::UserSelection::Start},     {"end", fmsim::UserSelection::End},
    };
    auto how = hows.find(args[0]);
    if (how == hows.end())
        throw host::ScriptError("select: unknown kind '" + args[0] + "'");
    fmsim::Handle e = fmsim::user::elementAtPath(doc, args[1]);
    if (!e)
        throw host::ScriptError("select: no element " + args[1]);
    // selectAsUser gives false when the chosen kind has no place at the given element; the message
    // treats that as the highest-level element's case.
    if (!fmsim::user::selectAsUser(doc, e, how->second))
        throw host::ScriptError("select: the highest-level element has no place " + args[0] + " it");
}

HOST_ACTION("dump document", "dump document [PATH] [xml]  -- the element tree of the active document, or of the "
                             "open one of that path, or its file text")
{
    fmsim::Session &s = ctx.requireSession().session();
    // xml counts only as the last word, and words is what remains, so "dump document xml" dumps
    // the active document's file text.
    bool xml = !args.empty() && args.back() == "xml";
    size_t words = args.size() - (xml ? 1 : 0);
    if (words > 1)
        throw host::ScriptError("dump document takes a document's path, the word xml, or both");
    // With no path the active document is dumped; a path must name an open object.
    fmsim::Handle h = words ? host::findOpenObject(s, args[0]) : ctx.requireDocument().handle();
    host::writeIndented(ctx.o(), xml ? fmsim::user::writeDocumentXml(s, h) : fmsim::user::dumpElementTree(s, h));
}

HOST_ACTION("select text", "select text PATH FROM TO  -- select characters FROM to TO of the text of the element "
                           "at PATH (a paragraph's end counts as one)")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (args.size() != 3)
        throw host::ScriptError("select text takes the element's path and two offsets");
    fmsim::Handle e = fmsim::user::elementAtPath(doc, args[0]);
    if (!e)
        throw host::ScriptError("select text: no element " + args[0]);
    int a = offsetWord(args[1]), b = offsetWord(args[2]);
    // Equal offsets are allowed and select an empty range.
    if (b < a)
        throw host::ScriptError("select text: the range ends before it begins");
    auto span = doc.spanOf(e);
    fmsim::Pos pa, pb;
    // An element with no text has a span whose first place fails ok(); that case and an offset
    // past the end get the same message.
    if (!span.first.ok() || !placeAfter(doc, span.first, span.second, a, pa) ||
        !placeAfter(doc, span.first, span.second, b, pb))
        throw host::ScriptError("select text: the text of " + args[0] + " is shorter than " + args[2] +
                                " characters");
    F_TextRangeT r{doc.textLoc(pa), doc.textLoc(pb)};
    // The selection is set through the API, as the plug-in would see it.
    F_ApiSetTextRange(doc.handle(), doc.handle(), FP_TextSelection, &r);
    // What the user now sees selected.
    F_TextItemsT items = F_ApiGetTextForRange(doc.handle(), &r, FTI_String);
    std::string text;
    // Only string items were asked for, so their text joined in order is exactly the selected
    // characters.
    for (UIntT i = 0; i < items.len; ++i)
        text += items.val[i].u.sdata;
    F_ApiDeallocateTextItems(&items);
    ctx.o() << "  selected \"" << text << "\"\n";
}

HOST_ACTION("dump paragraphs", "dump paragraphs  -- every paragraph of the active document with its anchored objects")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (!args.empty())
        throw host::ScriptError("dump paragraphs takes no words");
    host::writeIndented(ctx.o(), fmsim::user::dumpParagraphs(ctx.requireSession().session(), doc.handle()));
}
