// structure_generator.cpp -- the structure generator client: its
// messages, the conversion table it reads and the document it writes.
#include "platform/sim/others/structure_generator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

namespace {

const char kDefaultRoot[] = "Document";

// The text of every run below an element, in order.
std::string textBelow(Document &d, Handle elem)
{
    // A run that has neither a definition nor a holder is text and gives its own text; other
    // elements give their children's text joined.
    Element *e = d.element(elem);
    if (!e)
        return {};
    if (!e->def && !e->holder)
        return e->text;
    std::string out;
    for (Handle c = e->first; c; c = d.element(c)->next)
        out += textBelow(d, c);
    return out;
}

std::string trimmed(const std::string &s)
{
    // Only blanks and tabs are trimmed, so other whitespace such as newlines stays in a cell's
    // text.
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

struct Mapping {
    std::map<std::string, std::string> tagOfFormat;
    std::string root = kDefaultRoot;
};

// The conversion table: the rule document's first table, its body rows
// (format, tag). False when the document has no table.
bool readMapping(Document &rule, Mapping &out)
{
    // Only the first table in the rule document's order is read; any others are ignored.
    const std::vector<Handle> &tables = rule.tablesInOrder();
    if (tables.empty())
        return false;
    auto *table = Session::current()->store().findAs<TablePart>(tables.front(), kTable);
    if (!table)
        return false;
    for (Handle row : rule.tableRows(table->element)) {
        Element *r = rule.element(row);
        Element *part = r ? rule.element(r->parent) : nullptr;
        // Rows whose part is not the table body, such as heading rows, are skipped; a row with no
        // parent part is read.
        if (!r || (part && part->elemType != FV_FO_TBL_BODY))
            continue;
        std::vector<std::string> cells;
        for (Handle c = r->first; c; c = rule.element(c)->next)
            cells.push_back(trimmed(textBelow(rule, c)));
        // A row needs at least two cells and a non-empty tag; later cells are ignored.
        if (cells.size() < 2 || cells[1].empty())
            continue;
        std::string format = cells[0];
        // "P:Heading" and "Heading" name the same format.
        if (format.rfind("P:", 0) == 0)
            format = trimmed(format.substr(2));
        // A row with no format names the root tag instead of the default; for a format listed
        // twice, emplace keeps the first row's tag.
        if (format.empty())
            out.root = cells[1];
        else
            out.tagOfFormat.emplace(format, cells[1]);
    }
    return true;
}

// The paragraphs of the input's main flow outside tables, in order.
std::vector<ParagraphText> paragraphsOf(Document &d)
{
    std::vector<ParagraphText> out = paragraphTexts(d, d.mainFlow);
    out.erase(std::remove_if(out.begin(), out.end(), [](const ParagraphText &p) { return p.inCell; }), out.end());
    return out;
}

// Writes the structured version; "" when written, else why not.
std::string structure(Session &s, StructureGeneratorState &st)
{
    // The checks run in this order and the first that fails is the reason given; nothing is made
    // before they all pass.
    DocState &docs = s.area<DocState>();
    Document *input = docs.docOnly(st.input);
    Document *rule = docs.docOnly(st.rule);
    if (!input)
        return "INPUTDOCID names no open document";
    if (!rule)
        return "RULEDOCID names no open document";
    if (st.output.empty())
        return "no OUTPUTDOCNAME";
    WinFs &fs = s.area<WinFs>();
    auto host = fs.toHost(st.output);
    if (!host)
        return "OUTPUTDOCNAME is no Windows path";
    std::error_code ec;
    // A read-only output file, or a folder that denies writing, is refused before the document is
    // built.
    if ((std::filesystem::exists(*host, ec) && isReadOnly(*host)) || fs.deniesWriting(host->parent_path()))
        return "the output file cannot be written";
    Mapping map;
    if (!readMapping(*rule, map))
        return "the conversion table document has no table";
    std::vector<ParagraphText> paras = paragraphsOf(*input);

    Document &out = docs.newDocument("");
    Handle outH = out.handle();
    Handle rootDef = out.addDef(map.root).handle();
    // One definition per tag, reused by every paragraph that maps to it.
    std::map<std::string, Handle> defs{{map.root, rootDef}};
    Flow &flow = out.addFlow("A", true);
    Handle flowH = flow.handle();
    Handle root = out.newElement(rootDef).handle();
    out.flow(flowH)->root = root;
    std::vector<std::pair<Handle, std::string>> made;   // paragraph element, its format
    for (const ParagraphText &p : paras) {
        auto it = map.tagOfFormat.find(p.format);
        // An unmapped format becomes its own tag ("Heading1" without a row gives tag "Heading1");
        // a paragraph without a format becomes "Paragraph".
        std::string tag = it != map.tagOfFormat.end() ? it->second : p.format.empty() ? "Paragraph" : p.format;
        auto [d, isNew] = defs.emplace(tag, 0);
        if (isNew) {
            ElementDef &def = out.addDef(tag);
            // The paragraph that first makes a tag's definition sets its format, "Body" when it
            // has none.
            def.pgfFormat = p.format.empty() ? "Body" : p.format;
            d->second = def.handle();
        }
        if (!p.format.empty() && !out.namedByName(FO_PgfFmt, p.format))
            out.addNamed(FO_PgfFmt, p.format);
        Handle e = out.newElement(d->second).handle();
        out.appendChild(root, e);
        if (!p.text.empty())
            out.appendChild(e, out.newText(p.text).handle());
        made.emplace_back(e, p.format);
    }
    // A paragraph keeps its own format where its element's is another.
    out.settle();
    // When two formats map to one tag, for example Body and Note both to Para, the definition
    // carries Body and each Note paragraph gets its own name stored back.
    for (const auto &[elem, format] : made) {
        Element *e = out.element(elem);
        Pgf *pgf = e ? out.pgf(e->pgf) : nullptr;
        if (pgf && pgf->elem == elem && !format.empty() && out.def(e->def)->pgfFormat != format)
            pgf->store(FP_Name, format);
    }
    // The output document is closed whether or not saving worked, so it never stays open in the
    // session.
    bool written = saveDocumentFile(s, outH, host->string());
    docs.close(outH);
    return written ? std::string() : "the output file cannot be written";
}

// FrameMaker's generator answers every message FE_Success, whatever it
// made of it; what it did shows in the output file alone.
std::optional<int> takeMessage(Session &s, const std::string &message)
{
    auto &st = s.area<StructureGeneratorState>();
    // The offsets 11 and 10 are the prefixes' lengths; text that is no number gives handle 0.
    auto number = [&](size_t from) { return Handle(std::strtoul(message.c_str() + from, nullptr, 10)); };
    if (message.rfind("INPUTDOCID ", 0) == 0) {
        st.input = number(11);
    } else if (message.rfind("RULEDOCID ", 0) == 0) {
        st.rule = number(10);
    } else if (message.rfind("OUTPUTDOCNAME ", 0) == 0) {
        st.output = message.substr(14);
    } else if (message == "StructureDoc") {
        GeneratorRun run{st.input, st.rule, st.output, false, {}};
        // The fault is checked before any work, so a faulted run writes nothing, and each
        // StructureDoc run is recorded either way.
        if (takeFault(s, Fault::StructureDoc)) {
            run.reason = "the generator failed (a fault asked for)";
        } else {
            run.reason = structure(s, st);
            run.written = run.reason.empty();
        }
        st.runs.push_back(run);
    }
    return FE_Success;
}

} // namespace

FakeClient &structureGenerator(Session &s)
{
    // A client already registered under the generator's name, a scripted fake included, is
    // returned as it is.
    if (FakeClient *c = s.findClient(FV_StructureGeneratorClient))
        return *c;
    FakeClient &c = s.client(FV_StructureGeneratorClient);
    Session *session = &s;
    c.onMessage = [session](const std::string &message) { return takeMessage(*session, message); };
    return c;
}

} // namespace fmsim
