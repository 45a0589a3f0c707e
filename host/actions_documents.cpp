// actions_documents.cpp -- host actions over structured documents:
// selecting elements as the user does and dumping a document's tree or
// file text.
#include <map>
#include <sstream>

#include "host/script.h"
#include "platform/sim/docfile.h"

namespace {

fmsim::Document &current(host::Context &ctx)
{
    fmsim::Driver &d = ctx.requireSession();
    fmsim::Document *doc = fmsim::currentDocument(d.session());
    if (!doc)
        throw host::ScriptError("no document is open");
    return *doc;
}

void indented(host::Context &ctx, const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        ctx.o() << "  " << line << "\n";
}

// Selects the siblings from the first element to the second, both whole,
// as a shift-click in the Structure View does.
void selectRange(fmsim::Document &doc, const host::Args &args)
{
    if (args.size() != 3)
        throw host::ScriptError("select range takes the paths of the first and the last element");
    fmsim::Handle a = fmsim::elementAtPath(doc, args[1]), b = fmsim::elementAtPath(doc, args[2]);
    if (!a || !b)
        throw host::ScriptError("select range: no element " + (a ? args[2] : args[1]));
    fmsim::Element *first = doc.element(a), *last = doc.element(b);
    bool inOrder = false;
    if (first->parent && first->parent == last->parent)
        for (fmsim::Handle h = a; h && !inOrder; h = doc.element(h)->next)
            inOrder = h == b;
    if (!inOrder)
        throw host::ScriptError("select range: " + args[2] + " is not " + args[1] + " or a sibling after it");
    doc.selection.beg = {first->parent, a, 0};
    doc.selection.end = {last->parent, last->next, 0};
    doc.selEndPast = 0;
}

} // namespace

HOST_ACTION("select", "select element|contents|before|after|start|end PATH, select range PATH1 PATH2  -- select "
                      "in the active document (PATH: tags from the root, e.g. Chapter/Para[2]; a range: siblings "
                      "from the first to the second)")
{
    fmsim::Document &doc = current(ctx);
    if (!args.empty() && args[0] == "range") {
        selectRange(doc, args);
        return;
    }
    if (args.size() != 2)
        throw host::ScriptError("select takes two words: how and the element's path");
    static const std::map<std::string, fmsim::UserSelection> hows = {
        {"element", fmsim::UserSelection::Element}, {"contents", fmsim::UserSelection::Contents},
        {"before", fmsim::UserSelection::Before},   {"after", fmsim::UserSelection::After},
        {"start", fmsim::UserSelection::Start},     {"end", fmsim::UserSelection::End},
    };
    auto how = hows.find(args[0]);
    if (how == hows.end())
        throw host::ScriptError("select: unknown kind '" + args[0] + "'");
    fmsim::Handle e = fmsim::elementAtPath(doc, args[1]);
    if (!e)
        throw host::ScriptError("select: no element " + args[1]);
    if (!fmsim::selectAsUser(doc, e, how->second))
        throw host::ScriptError("select: the highest-level element has no place " + args[0] + " it");
}

HOST_ACTION("dump document", "dump document [PATH] [xml]  -- the element tree of the active document, or of the "
                             "open one of that path, or its file text")
{
    fmsim::Session &s = ctx.requireSession().session();
    bool xml = !args.empty() && args.back() == "xml";
    size_t words = args.size() - (xml ? 1 : 0);
    if (words > 1)
        throw host::ScriptError("dump document takes a document's path, the word xml, or both");
    fmsim::Handle h = words ? host::findOpenObject(s, args[0]) : current(ctx).handle();
    indented(ctx, xml ? fmsim::writeDocumentXml(s, h) : fmsim::dumpElementTree(s, h));
}
