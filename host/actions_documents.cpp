// actions_documents.cpp -- host actions over structured documents:
// selecting elements as the user does and dumping a document's tree or
// file text.
#include <map>
#include <sstream>

#include "host/script.h"
#include "platform/sim/docfile.h"

namespace {

void indented(host::Context &ctx, const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        ctx.o() << "  " << line << "\n";
}

} // namespace

HOST_ACTION("select", "select element|contents|before|after|start|end PATH  -- select in the active document "
                      "(PATH: tags from the root, e.g. Chapter/Para[2])")
{
    fmsim::Document &doc = ctx.requireDocument();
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

HOST_ACTION("dump document", "dump document [xml]  -- the active document's element tree, or its file text")
{
    fmsim::Document &doc = ctx.requireDocument();
    fmsim::Session &s = ctx.requireSession().session();
    if (args.size() > 1 || (args.size() == 1 && args[0] != "xml"))
        throw host::ScriptError("dump document takes nothing or the word xml");
    indented(ctx, args.empty() ? fmsim::dumpElementTree(s, doc.handle()) : fmsim::writeDocumentXml(s, doc.handle()));
}
