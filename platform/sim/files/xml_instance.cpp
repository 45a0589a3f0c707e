// xml_instance.cpp -- writing and reading plain XML instances.
#include "platform/sim/files/xml_instance.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fapi_elements.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/model/graphics.h"
#include "platform/sim/files/imports.h"
#include "platform/sim/files/xml_entities.h"
#include "platform/sim/files/struct_apps.h"
#include "platform/sim/files/xml_text.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

namespace {

const int kMaxDepth = 400;

// An instance holds only what a parser reads: FrameMaker's tab (0x08) is
// the instance's tab, and another character XML cannot hold, not even as
// a reference, is left out.
std::string instanceChar(unsigned char c, XmlPlace place)
{
    if (c != 0x08)
        return {};
    return place == XmlPlace::Attribute ? "&#9;" : "\t";
}

std::string escape(const std::string &s, bool attr)
{
    return xmlEscaped(s, attr ? XmlPlace::Attribute : XmlPlace::Text, instanceChar);
}

// The file a graphic element's frame shows: its first imported graphic's
// ("" when it has none, or only graphics copied in).
std::string graphicFileOf(Document &d, const Element &e)
{
    Graphic *frame = graphicIn(d, e.object);
    if (!frame)
        return {};
    for (Handle k : frame->kids)
        if (Graphic *g = graphicIn(d, k); g && g->kind() == kImportedGraphic)
            return g->storedString(FP_InsetFile);
    return {};
}

// A file below the instance's own folder is named from there, so that the
// instance and its graphics move together; any other by its full path.
std::string fileNameFrom(const std::string &folder, const std::string &file)
{
    if (folder.empty() || file.size() <= folder.size() + 1 || file[folder.size()] != '\\' ||
        !sameName(file.substr(0, folder.size()), folder))
        return file;
    return file.substr(folder.size() + 1);
}

struct Writer {
    Document &d;
    std::string folder;          // the instance's folder: graphics' files are named from it
    std::string out;

    void element(Handle h, int depth)
    {
        Element *e = d.element(h);
        if (!e || depth > kMaxDepth)
            return;
        if (e->pgfEnd) {
            // XML has no paragraphs: the element's text goes on after a
            // line end, which reads back as text.
            out += "\n";
            return;
        }
        if (!e->def) {
            out += escape(e->text, false);
            return;
        }
        std::string tag = d.tagOf(h);
        out += "<" + tag;
        // A graphic element's file attribute names the file its frame
        // shows, as the open read it; written once, from the frame when
        // it shows one.
        const bool graphic = e->elemType == FV_FO_GRAPHIC;
        const std::string file = graphic ? graphicFileOf(d, *e) : std::string();
        if (!file.empty())
            out += " file=\"" + escape(fileNameFrom(folder, file), true) + "\"";
        for (const AttrRec &a : d.attributesOf(h)) {
            if (a.values.empty() || a.name.empty() || (!file.empty() && a.name == "file"))
                continue;
            std::string joined;
            for (size_t i = 0; i < a.values.size(); ++i)
                joined += (i ? " " : "") + a.values[i];
            out += " " + a.name + "=\"" + escape(joined, true) + "\"";
        }
        e = d.element(h);
        if (!e->first) {
            out += "/>";
            return;
        }
        out += ">";
        for (Handle c = e->first; c; c = d.element(c) ? d.element(c)->next : 0)
            element(c, depth + 1);
        out += "</" + tag + ">";
    }
};

// The folder of a Windows path ("" for a bare name).
std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const xmlNode *n)
{
    std::string local = reinterpret_cast<const char *>(n->name);
    return n->ns && n->ns->prefix ? reinterpret_cast<const char *>(n->ns->prefix) + (":" + local) : local;
}

std::string attrName(const xmlAttr *a)
{
    std::string local = reinterpret_cast<const char *>(a->name);
    return a->ns && a->ns->prefix ? reinterpret_cast<const char *>(a->ns->prefix) + (":" + local) : local;
}

bool blank(const std::string &t)
{
    return t.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool isText(const xmlNode *c)
{
    return c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE || c->type == XML_ENTITY_REF_NODE;
}

struct Failure {
    std::string what;
    long line;
};

bool multiValued(int attrType)
{
    return attrType == FV_AT_STRINGS || attrType == FV_AT_INTEGERS || attrType == FV_AT_REALS ||
           attrType == FV_AT_UNIQUE_IDREFS;
}

// The values of a list attribute: the XML value's words.
std::vector<std::string> words(const std::string &v)
{
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = v.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        size_t end = v.find_first_of(" \t\r\n", at);
        out.push_back(v.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return out;
}

struct Builder {
    Document &d;
    EntityText &entities;
    // Typed: the document's catalog (its structure application's
    // template) gives the elements their types, paragraph formats and
    // attribute types; otherwise every tag is a plain container made here.
    bool typed = false;
    std::set<std::string> pgfTags;           // untyped: tags whose elements are paragraphs
    std::set<const xmlNode *> blockBelow;    // typed: elements holding paragraphs or tables
    const WinFs *fs = nullptr;
    std::string folder;                      // the instance's: relative graphic files are named from it
    // Each definition's attribute names, by their place in its list (the
    // last of a name, as a search from the first would end on it), so
    // that an element's attributes are found in time linear in their
    // number, however many the definition declares.
    std::unordered_map<const ElementDef *, std::unordered_map<std::string, size_t>> attrNames;

    // The text of a text node or of an entity the instance declares; an
    // external entity's text is not read.
    std::string textOf(const xmlNode *c)
    {
        if (c->type == XML_ENTITY_REF_NODE)
            return entities.of(c);
        return reinterpret_cast<const char *>(c->content ? c->content : BAD_CAST "");
    }

    // The definition's names, indexed the first time it is asked for.
    std::unordered_map<std::string, size_t> &declaredNames(const ElementDef &def)
    {
        auto [it, made] = attrNames.try_emplace(&def);
        if (made)
            for (size_t i = 0; i < def.attrDefs.size(); ++i)
                it->second[def.attrDefs[i].name] = i;
        return it->second;
    }

    ElementDef &defFor(const std::string &tag)
    {
        if (ElementDef *def = d.defByName(tag))
            return *def;
        ElementDef &def = d.addDef(tag);
        if (typed)
            def.inCatalog = false;      // a tag the application does not define
        else if (pgfTags.count(tag))
            def.pgfFormat = "Body";
        return def;
    }

    // Whether the definition makes its elements paragraphs, or a table,
    // as the paragraphs of the document count them.
    bool paragraphLike(const ElementDef *def) const
    {
        return def && (!def->pgfFormat.empty() || def->elemType == FV_FO_TBL_TITLE ||
                       def->elemType == FV_FO_TBL_CELL);
    }

    // Typed: which elements hold a paragraph or a table somewhere below
    // them (they are no paragraphs themselves).
    void findBlocks(xmlNode *root)
    {
        std::vector<std::pair<xmlNode *, bool>> stack{{root, false}};
        while (!stack.empty()) {
            auto [n, done] = stack.back();
            stack.pop_back();
            if (!done) {
                stack.push_back({n, true});
                for (xmlNode *c = n->children; c; c = c->next)
                    if (c->type == XML_ELEMENT_NODE)
                        stack.push_back({c, false});
                continue;
            }
            for (xmlNode *c = n->children; c; c = c->next) {
                if (c->type != XML_ELEMENT_NODE)
                    continue;
                const ElementDef *cd = d.defByName(nameOf(c));
                if (blockBelow.count(c) || paragraphLike(cd) || (cd && cd->elemType == FV_FO_TBL)) {
                    blockBelow.insert(n);
                    break;
                }
            }
        }
    }

    // Typed: whether blanks inside the element are text: in a paragraph,
    // and in an element that holds text of its own beside its elements
    // (mixed content); elsewhere they are only the file's layout.
    bool textHere(xmlNode *n, const ElementDef &def)
    {
        if (paragraphLike(&def) && !blockBelow.count(n))
            return true;
        for (xmlNode *c = n->children; c; c = c->next)
            if (isText(c) && !blank(textOf(c)))
                return true;
        return false;
    }

    // Which tags make paragraphs: those whose elements hold text
    // themselves, unless such an element stands inside another of them
    // (then it is inline: "Start <b>Next</b>" is one paragraph).
    void findParagraphTags(xmlNode *root)
    {
        std::set<std::string> holders, inside;
        std::vector<std::pair<xmlNode *, bool>> stack{{root, false}};
        std::vector<std::pair<xmlNode *, std::string>> seen;
        while (!stack.empty()) {
            auto [n, _] = stack.back();
            stack.pop_back();
            for (xmlNode *c = n->children; c; c = c->next) {
                if (isText(c) && !blank(textOf(c)))
                    holders.insert(nameOf(n));
                if (c->type == XML_ELEMENT_NODE)
                    stack.push_back({c, false});
            }
        }
        // Elements of a holder tag below an element of a holder tag.
        std::vector<std::pair<xmlNode *, bool>> walk{{root, false}};
        while (!walk.empty()) {
            auto [n, under] = walk.back();
            walk.pop_back();
            bool mine = holders.count(nameOf(n)) > 0;
            if (mine && under)
                inside.insert(nameOf(n));
            for (xmlNode *c = n->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE)
                    walk.push_back({c, under || mine});
        }
        for (const std::string &t : holders)
            if (!inside.count(t))
                pgfTags.insert(t);
    }

    // A file that is no Windows path is kept as it was written, as
    // FrameMaker keeps a reference to a file it cannot find.
    void importGraphicFile(Handle frame, const std::string &file)
    {
        std::optional<WinPath> p = fs ? fs->parse(file, folder.empty() ? nullptr : &folder) : std::nullopt;
        std::string path = p ? fs->canonical(p->text()).value_or(p->text()) : file;
        placeImportedGraphic(d, frame, path);
    }

    // `inPgf`: inside an element that is a paragraph, where blanks are
    // text; between blocks they are only layout of the file.
    Handle element(xmlNode *n, int depth, bool inPgf)
    {
        if (depth >= kMaxDepth)
            throw Failure{"elements nested deeper than " + std::to_string(kMaxDepth) + " levels", xmlGetLineNo(n)};
        std::string tag = nameOf(n);
        ElementDef &def = defFor(tag);
        inPgf = inPgf || (typed ? textHere(n, def) : pgfTags.count(tag) > 0);
        std::vector<AttrRec> attrs;
        std::string graphicFile;
        auto addAttr = [&](const std::string &nm, const std::string &value) {
            std::unordered_map<std::string, size_t> &names = declaredNames(def);
            auto found = names.find(nm);
            const AttrDefRec *declared = found == names.end() ? nullptr : &def.attrDefs[found->second];
            // A graphic element's file attribute names the file its frame
            // imports by reference; it stays an attribute only where the
            // definition declares one.
            if (typed && def.elemType == FV_FO_GRAPHIC && nm == "file") {
                graphicFile = value;
                if (!declared)
                    return;
            }
            if (typed) {
                // The definition's list attributes take the value's words;
                // an attribute it lacks is kept as an undefined one.
                if (!declared || !multiValued(declared->type))
                    attrs.push_back(AttrRec{nm, {value}});
                else if (std::vector<std::string> vs = words(value); !vs.empty())
                    attrs.push_back(AttrRec{nm, std::move(vs)});
                return;
            }
            if (!declared) {
                AttrDefRec ad;
                ad.name = nm;
                names[nm] = def.attrDefs.size();
                def.attrDefs.push_back(ad);
            }
            attrs.push_back(AttrRec{nm, {value}});
        };
        // Namespace declarations are kept as the attributes they were
        // written as, so that a save writes them back.
        for (xmlNs *ns = n->nsDef; ns; ns = ns->next)
            addAttr(ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char *>(ns->prefix)) : "xmlns",
                    ns->href ? reinterpret_cast<const char *>(ns->href) : "");
        for (xmlAttr *a = n->properties; a; a = a->next)
            addAttr(attrName(a), entities.valueOf(a));
        Element &e = d.newElement(def.handle());
        Handle h = e.handle();
        e.attrs = std::move(attrs);
        if (!graphicFile.empty() && e.object)
            importGraphicFile(e.object, graphicFile);
        std::string text;
        auto flush = [&]() {
            if (!text.empty() && (inPgf || !blank(text)))
                d.appendChild(h, d.newText(text).handle());
            text.clear();
        };
        for (xmlNode *c = n->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                flush();
                d.appendChild(h, element(c, depth + 1, inPgf));
            } else if (isText(c)) {
                text += textOf(c);      // entities join the text around them
            }
        }
        flush();
        return h;
    }
};

} // namespace

std::string writeXmlInstance(Session &session, Handle doc, const std::string &structApp, const std::string &path)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Document *d = session.area<DocState>().doc(doc);
    std::string app = structApp.empty() && d ? d->structApp : structApp;
    // A processing instruction takes no references and ends at "?>".
    app = app.substr(0, app.find("?>"));
    if (!app.empty())
        out += "<?hv-structure-application " + app + "?>\n";
    Flow *f = d && d->mainFlow ? d->flow(d->mainFlow) : nullptr;
    // The declaration as it was read: its name chooses the application
    // of the next open as it chose this one.
    if (f && f->root && !d->doctypeDecl.empty())
        out += d->doctypeDecl + "\n";
    if (f && f->root) {
        Writer w{*d, folderOf(path), std::move(out)};
        w.element(f->root, 0);
        out = std::move(w.out);
    }
    out += "\n";
    return out;
}

namespace {

// The instance's document type declaration as it is written back: its
// name and external identifier (the internal subset is not: the
// entities it declares are already text).
std::string doctypeDeclOf(xmlDocPtr x)
{
    xmlDtd *dtd = xmlGetIntSubset(x);
    if (!dtd || !dtd->name)
        return {};
    std::string out = "<!DOCTYPE " + std::string(reinterpret_cast<const char *>(dtd->name));
    auto literal = [](const xmlChar *v) {
        std::string t = reinterpret_cast<const char *>(v);
        char q = t.find('"') == std::string::npos ? '"' : '\'';
        return std::string(1, q) + t + q;
    };
    if (dtd->ExternalID)
        out += " PUBLIC " + literal(dtd->ExternalID) + " " + literal(dtd->SystemID ? dtd->SystemID : BAD_CAST "");
    else if (dtd->SystemID)
        out += " SYSTEM " + literal(dtd->SystemID);
    return out + ">";
}

// The document an instance fills: made from its application's template,
// or a bare one with the paragraph format "Body" and a main flow.
// 0 with the reason when the template cannot be read.
Handle startDocument(Session &session, const StructApp *app, const std::string &path, std::string &error)
{
    DocState &st = session.area<DocState>();
    if (!app || app->templatePath.empty()) {
        Document &d = st.newDocument(path);
        Handle h = d.handle();
        try {
            addDefaultCatalogs(d);
            d.addFlow("A", true);
        } catch (const OutOfHandles &) {
            st.close(h);
            throw;
        }
        return h;
    }
    const std::string what = "the template " + app->templatePath + " of the structure application \"" +
                             app->name + "\"";
    std::optional<std::string> bytes = readFile(session, app->templatePath);
    if (!bytes) {
        error = what + " cannot be read";
        return 0;
    }
    LoadResult r = loadDocumentXml(session, *bytes, path);
    if (r.doc && st.doc(r.doc)->kind() != kDoc) {
        st.close(r.doc);
        r = LoadResult{0, "it is a book"};
    }
    if (!r.doc) {
        error = what + ": " + r.error;
        return 0;
    }
    // The instance takes the template's catalog, formats, pages and
    // other flows; the main flow's content is the instance's own. (A
    // main flow of paragraphs loses them once it has an element.)
    Document &d = *st.doc(r.doc);
    if (Flow *f = d.flow(d.mainFlow); f && f->root)
        d.destroySubtree(f->root);
    return r.doc;
}

} // namespace

LoadResult loadXmlInstance(Session &session, const std::string &xml, const std::string &path,
                           const std::string &openApp)
{
    LoadResult res;
    // Entities are not substituted by the parser (that would read
    // external ones from disk), nor is a DTD read; the builder takes the
    // text of the entities the instance declares itself.
    XmlRefused why;
    xmlDocPtr x = parseXml(xml, why);
    xmlNode *root = x ? xmlDocGetRootElement(x) : nullptr;
    if (!root) {
        res.error = x ? "not well-formed XML" : why.text();
        if (x)
            xmlFreeDoc(x);
        return res;
    }
    std::string named;
    for (xmlNode *c = x->children; c; c = c->next)
        if (c->type == XML_PI_NODE && c->name &&
            std::string(reinterpret_cast<const char *>(c->name)) == "hv-structure-application") {
            named = c->content ? reinterpret_cast<const char *>(c->content) : "";
            while (!named.empty() && named.back() == ' ')
                named.pop_back();
        }
    xmlDtd *dtd = xmlGetIntSubset(x);
    std::string doctype = dtd && dtd->name ? reinterpret_cast<const char *>(dtd->name) : nameOf(root);
    std::vector<StructApp> apps = readStructApps(session);
    const StructApp *app = chooseXmlApp(apps, named, doctype, openApp);

    DocState &st = session.area<DocState>();
    Handle dh = 0;
    try {
        dh = startDocument(session, app, path, res.error);
        if (!dh) {
            xmlFreeDoc(x);
            return res;
        }
        Document &d = *st.doc(dh);
        // An application that is not defined is still the one the
        // instance names, and a save names it again.
        d.structApp = app ? app->name : named;
        d.doctypeDecl = doctypeDeclOf(x);
        EntityText entities(x, xml.size());
        Builder b{d, entities, false, {}, {}, &session.area<WinFs>(), folderOf(path), {}};
        b.typed = app && !app->templatePath.empty();
        if (b.typed)
            b.findBlocks(root);
        else
            b.findParagraphTags(root);
        Handle top = b.element(root, 0, false);
        d.flow(d.mainFlow)->root = top;
        d.touched();
    } catch (const Failure &f) {
        xmlFreeDoc(x);
        st.close(dh);
        res.error = (f.line > 0 ? "line " + std::to_string(f.line) + ": " : std::string()) + f.what;
        return res;
    } catch (const XmlRefused &r) {
        xmlFreeDoc(x);
        st.close(dh);
        res.error = r.text();
        return res;
    } catch (const OutOfHandles &) {
        xmlFreeDoc(x);
        st.close(dh);
        res.error = "no more objects can be made in this session";
        return res;
    }
    xmlFreeDoc(x);
    Document &dd = *st.doc(dh);
    dd.xmlInstance = true;
    dd.modified = false;
    res.doc = dh;
    return res;
}

} // namespace fmsim
