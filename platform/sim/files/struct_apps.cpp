// struct_apps.cpp -- reading structure-application definitions from
// structapps.fm files and choosing one for an XML instance.
#include "platform/sim/files/struct_apps.h"

#include <algorithm>

#include "platform/fapi_props.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

namespace {

// Trims spaces, tabs and line ends from both ends; text of whitespace alone gives "".
std::string trimmed(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The text of an element's runs, all of them in order.
std::string textBelow(const Document &d, Handle elem)
{
    // Walks the subtree depth first, in document order, and joins the text of every run (an
    // element with no def) below elem.
    std::string out;
    std::vector<Handle> stack{elem};
    while (!stack.empty()) {
        Element *e = d.element(stack.back());
        stack.pop_back();
        if (!e)
            continue;
        if (!e->def)
            out += e->text;
        // Children pushed last first, so that they come off in order.
        for (Handle c = e->last; c; c = d.element(c)->prev)
            stack.push_back(c);
    }
    return out;
}

// Compares the prefix with sameName, so "$structdir" matches too.
bool startsWithNoCase(const std::string &s, const std::string &prefix)
{
    return s.size() >= prefix.size() && sameName(s.substr(0, prefix.size()), prefix);
}

// Counts a drive letter ("C:..."), a leading backslash or a leading slash as absolute.
bool isAbsolute(const std::string &p)
{
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

// A template path as the definitions give it: "$STRUCTDIR" stands for
// FrameMaker's Structure folder, and a relative path is taken from the
// folder of the file that gives it.
std::string templateAt(Session &s, const std::string &given, const std::string &definedIn)
{
    // With no Template given, the application has no template path.
    if (given.empty())
        return {};
    const std::string var = "$STRUCTDIR";
    // "$STRUCTDIR\xml\t.fm" becomes home + "\Structure\xml\t.fm".
    if (startsWithNoCase(given, var))
        return homeFolder(s) + "\\Structure" + given.substr(var.size());
    if (isAbsolute(given))
        return given;
    // With "t.fm" given in "C:\a\structapps.fm", cut falls on the last backslash and the result is
    // "C:\a\t.fm"; a definedIn with no folder leaves the name as given.
    size_t cut = definedIn.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : definedIn.substr(0, cut + 1)) + given;
}

// Walks the tree depth first, in order, skipping text runs, and turns each XMLApplication or
// SGMLApplication element into a StructApp.
void collect(Session &s, const Document &d, Handle elem, const std::string &file, std::vector<StructApp> &out)
{
    std::vector<Handle> stack{elem};
    while (!stack.empty()) {
        Handle h = stack.back();
        stack.pop_back();
        Element *e = d.element(h);
        if (!e || !e->def)
            continue;
        std::string tag = d.tagOf(h);
        if (tag == "XMLApplication" || tag == "SGMLApplication") {
            StructApp app;
            app.xml = tag == "XMLApplication";
            app.definedIn = file;
            std::string tmpl;
            // Only the direct children of the application are read: each DOCTYPE is added, and for
            // ApplicationName and Template a later one replaces an earlier one.
            for (Handle c = e->first; c; c = d.element(c)->next) {
                std::string ct = d.tagOf(c);
                if (ct == "ApplicationName")
                    app.name = trimmed(textBelow(d, c));
                else if (ct == "DOCTYPE")
                    app.doctypes.push_back(trimmed(textBelow(d, c)));
                else if (ct == "Template")
                    tmpl = trimmed(textBelow(d, c));
            }
            app.templatePath = templateAt(s, tmpl, file);
            // An application without a name cannot be chosen.
            if (!app.name.empty())
                out.push_back(std::move(app));
            continue;       // applications do not nest
        }
        for (Handle c = e->last; c; c = d.element(c)->prev)
            stack.push_back(c);
    }
}

// The applications one file defines, in its order.
std::vector<StructApp> readFileApps(Session &s, const std::string &path)
{
    // A missing file (readFile gives nothing) adds no applications and prints nothing.
    std::vector<StructApp> apps;
    if (path.empty())
        return apps;
    std::optional<std::string> bytes = readFile(s, path);
    if (!bytes)
        return apps;
    // The file is read as a document in the document file format; only a document's main flow is
    // searched, and the loaded document is closed again before returning, whatever it held.
    LoadResult r = loadDocumentXml(s, *bytes, path);
    if (!r.doc) {
        s.print("Cannot read structure applications from " + path + ": " + r.error + "\n");
        return apps;
    }
    auto &st = s.area<DocState>();
    if (Document *d = st.doc(r.doc); d && d->kind() == kDoc)
        if (Flow *f = d->flow(d->mainFlow); f && f->root)
            collect(s, *d, f->root, path, apps);
    st.close(r.doc);
    return apps;
}

} // namespace

std::string homeFolder(Session &s)
{
    return s.sessionObject().storedString(FP_FM_HomeDir);
}

std::string homeStructAppsPath(Session &s)
{
    return homeFolder(s) + "\\Structure\\structapps.fm";
}

std::string userStructAppsPath(Session &s)
{
    // An APPDATA that is unset or empty gives "", and readFileApps reads nothing for that path.
    std::optional<std::string> appData = getEnv(s, "APPDATA");
    if (!appData || appData->empty())
        return {};
    const Session::Options &o = s.options();
    // fmMajor 17 with fmMinor 0 gives "17"; 16 with 1 gives "16.1".
    std::string version = std::to_string(o.fmMajor);
    if (o.fmMinor != 0)
        version += "." + std::to_string(o.fmMinor);
    return *appData + "\\Adobe\\FrameMaker\\" + version + "\\structapps.fm";
}

std::vector<StructApp> readStructApps(Session &s)
{
    // The user's applications come first, so in chooseXmlApp they win over FrameMaker's for both
    // name and DOCTYPE.
    std::vector<StructApp> apps = readFileApps(s, userStructAppsPath(s));
    for (StructApp &a : readFileApps(s, homeStructAppsPath(s))) {
        // Names are compared exactly, case included; apps grows as FrameMaker's are added, so a
        // name that FrameMaker's file defines twice is also kept once.
        bool again = std::any_of(apps.begin(), apps.end(), [&](const StructApp &u) { return u.name == a.name; });
        if (!again)
            apps.push_back(std::move(a));
    }
    return apps;
}

// The result points into apps and is valid only while that vector lives unchanged.
const StructApp *chooseXmlApp(const std::vector<StructApp> &apps, const std::string &named,
                              const std::string &doctype, const std::string &openParam)
{
    auto byName = [&](const std::string &name) -> const StructApp * {
        if (name.empty())
            return nullptr;
        // SGML applications are passed over, so a named SGMLApplication is treated as not found.
        for (const StructApp &a : apps)
            if (a.xml && a.name == name)
                return &a;
        return nullptr;
    };
    if (const StructApp *a = byName(named))
        return a;
    // The DOCTYPE must match exactly; the first XML application in the vector's order that lists
    // it is chosen.
    if (!doctype.empty())
        for (const StructApp &a : apps)
            if (a.xml && std::find(a.doctypes.begin(), a.doctypes.end(), doctype) != a.doctypes.end())
                return &a;
    // The open parameter's name is tried last, so it only decides when neither the processing
    // instruction nor the DOCTYPE found an application.
    return byName(openParam);
}

} // namespace fmsim
