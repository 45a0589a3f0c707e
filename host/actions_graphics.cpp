// actions_graphics.cpp -- host actions over graphics: the user selecting
// anchored frames and graphics with the mouse, and the dump of every
// graphic of the active document in the walk order.
#include <sstream>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/user/readback.h"

namespace {

// A whole number from 1, or 0 when the word is not one.
int positionOf(const std::string &word)
{
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(word);
}

// The graphic a script names: "#N" (the Nth graphic of the document in
// the walk order, from 1) or the path of a graphic element (its anchored
// frame), each followed by ":N" steps into a frame's Nth graphic.
fmsim::Handle graphicNamed(fmsim::Document &doc, const std::string &word)
{
    std::vector<std::string> parts;
    std::stringstream in(word);
    for (std::string p; std::getline(in, p, ':');)
        parts.push_back(p);
    if (parts.empty())
        return 0;
    fmsim::Handle g = 0;
    if (parts[0].size() > 1 && parts[0][0] == '#') {
        const std::vector<fmsim::Handle> &order = doc.graphicsInOrder();
        int n = positionOf(parts[0].substr(1));
        g = n && size_t(n) <= order.size() ? order[size_t(n - 1)] : 0;
    } else if (fmsim::Element *e = doc.element(fmsim::user::elementAtPath(doc, parts[0]))) {
        g = e->elemType == FV_FO_GRAPHIC ? e->object : 0;
    }
    for (size_t i = 1; i < parts.size() && g; ++i) {
        fmsim::Graphic *frame = fmsim::user::graphicIn(doc, g);
        int n = positionOf(parts[i]);
        g = frame && n && size_t(n) <= frame->kids.size() ? frame->kids[size_t(n - 1)] : 0;
    }
    return fmsim::user::graphicIn(doc, g) ? g : 0;
}

} // namespace

HOST_ACTION("select graphic", "select graphic WHICH ... | none  -- the user clicks a graphic and shift-clicks the "
                              "others (#N in the walk order, or a graphic element's path; :N steps into a frame)")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (args.empty())
        throw host::ScriptError("select graphic takes the graphics, or none");
    std::vector<fmsim::Handle> graphics;
    if (!(args.size() == 1 && args[0] == "none"))
        for (const std::string &w : args) {
            fmsim::Handle g = graphicNamed(doc, w);
            if (!g)
                throw host::ScriptError("select graphic: no graphic " + w);
            graphics.push_back(g);
        }
    fmsim::selectGraphicsAsUser(doc, graphics);
}

HOST_ACTION("dump graphics", "dump graphics  -- every graphic of the active document in the walk order, "
                             "indented by what holds it, and the graphic selection")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (!args.empty())
        throw host::ScriptError("dump graphics takes no words");
    host::writeIndented(ctx.o(), fmsim::user::dumpGraphics(ctx.requireSession().session(), doc.handle()));
}
