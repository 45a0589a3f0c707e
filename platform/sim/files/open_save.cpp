// open_save.cpp -- opening, saving and closing documents and books: files
// on the simulated Windows drive read and written in the document file
// format, the modified state and notifications (F_ApiOpen and F_ApiSave,
// with the spy's record, are api/open_save.cpp's).
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_opensave.h"
#include "platform/fapi_props.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/books.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/windows.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/files/xml_instance.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(open_save)
{
    s.declare(kSession, FP_ActiveView, PType::String, false, std::string("WYSIWYG View"));
}

namespace {

bool endsWithNoCase(const std::string &s, const std::string &suffix)
{
    if (s.size() < suffix.size())
        return false;
    return sameName(s.substr(s.size() - suffix.size()), suffix);
}

int untitledSerial = 0;

// A shown document or book takes the focus when it opens.
void activate(Session &s, Document &d)
{
    focusWindow(s, d);
}

// The text of the element trees, for a text save: every untagged run,
// paragraphs one a line.
// Saved as text: a line for each paragraph of the main flow (its cells
// too), forced line breaks as line ends, FrameMaker's tab as a tab.
std::string plainText(Session &s, Handle doc)
{
    Document *d = s.area<DocState>().doc(doc);
    Flow *f = d ? d->flow(d->mainFlow) : nullptr;
    std::string out;
    if (!f)
        return out;
    d->settle();
    for (Handle h = f->first; h; h = d->pgf(h)->gnext) {
        for (const PgfSeg &sg : d->pgf(h)->segs)
            for (char c : d->element(sg.leaf)->text)
                out += c == '\n' ? std::string("\r\n") : std::string(1, c == '\x08' ? '\t' : c);
        out += "\r\n";
    }
    return out;
}

// The notifications before and after a save, by what it writes: a book
// its book ones, whatever the file type; XML (also the plain save of a
// document opened from XML, which goes back to its file as XML) the XML
// ones alone, whatever the save was asked as; MIF the MIF ones; every
// other save of a document the document ones.
struct SaveNotes {
    int pre;
    int post;
};
SaveNotes saveNotes(const Document &d, int fileType, bool toOwnXml)
{
    if (d.kind() == kBook)
        return {FA_Note_PreSaveBook, FA_Note_PostSaveBook};
    if (fileType == FV_SaveFmtXml || toOwnXml)
        return {FA_Note_PreSaveXML, FA_Note_PostSaveXML};
    if (fileType == FV_SaveFmtInterchange)
        return {FA_Note_PreSaveMIF, FA_Note_PostSaveMIF};
    return {FA_Note_PreSaveDoc, FA_Note_PostSaveDoc};
}

} // namespace


Handle openFile(Session &s, const std::string &given, bool show, bool asNew, int &status,
                const std::string &structApp)
{
    status = FE_Success;
    // FrameMaker names an opened file by its canonical path, however the
    // caller spelled it.
    const std::string path = s.area<WinFs>().canonical(given).value_or(given);
    auto &st = s.area<DocState>();
    if (!asNew)
        if (Handle open = openObjectOfFile(s, path)) {
            Document *d = st.doc(open);
            if (show && d && !d->onScreen)
                d->onScreen = true;
            if (show && d)
                activate(s, *d);
            return open;
        }
    if (!s.area<WinFs>().toHost(path)) {
        status = FE_BadName;    // not a file's name: a device, a character Windows refuses
        return 0;
    }
    auto bytes = readFile(s, path);
    if (!bytes) {
        status = FE_NotFound;
        return 0;
    }
    // A book is told by the book notifications, a document by the document
    // ones; FrameMaker knows which from the file before it opens it.
    const bool book = !endsWithNoCase(path, ".xml") && textHoldsBook(*bytes);
    if (auto r = s.notify(book ? FA_Note_PreOpenBook : FA_Note_PreOpenDoc, 0, path, 0);
        r && *r == FR_CancelOperation) {
        status = FE_Canceled;
        return 0;
    }
    LoadResult loaded = endsWithNoCase(path, ".xml") ? loadXmlInstance(s, *bytes, path, structApp)
                                                     : loadDocumentXml(s, *bytes, path);
    if (!loaded.doc) {
        // FrameMaker says why on its console.
        s.print("Cannot open " + path + ": " + loaded.error + "\n");
        s.area<OpenSaveState>().lastLoadError = path + ", " + loaded.error;
        status = FE_BadParameter;
        return 0;
    }
    Document *d = st.doc(loaded.doc);
    if (asNew) {
        d->path.clear();
        d->title = (d->kind() == kBook ? "Book" : "Untitled") + std::to_string(++untitledSerial);
    }
    d->onScreen = show;
    d->modified = false;
    if (show)
        activate(s, *d);
    s.notify(d->kind() == kBook ? FA_Note_PostOpenBook : FA_Note_PostOpenDoc, loaded.doc, path, 0);
    if (endsWithNoCase(path, ".xml"))
        s.notify(FA_Note_PostOpenXML, loaded.doc, path, 0);
    return loaded.doc;
}

bool keepsItsName(const Document &d, int fileType)
{
    switch (fileType) {
    case FV_SaveFmtBinary:
    case FV_SaveFmtInterchange:
        return false;
    case FV_SaveFmtXml:
    case FV_SaveFmtSgml:
        return !d.xmlInstance;
    default:
        return true;                     // text, PDF, a filter: an export
    }
}

int saveFile(Session &s, Handle id, const std::string &name, int fileType, const std::string &structApp,
             bool asCopy)
{
    auto &st = s.area<DocState>();
    Document *d = st.doc(id);
    if (!d)
        return FE_BadDocId;
    std::string path = name.empty() ? d->path : name;
    if (path.empty())
        return FE_BadParameter;
    auto &fs = s.area<WinFs>();
    auto parsed = fs.parse(path);
    if (!parsed || parsed->names.empty() || WinFs::namesDevice(*parsed))
        return FE_BadName;
    std::filesystem::path host = fs.toHost(*parsed);
    std::error_code ec;
    if (!fs.isFolder(host.parent_path()) || std::filesystem::is_directory(host, ec))
        return FE_BadName;
    // FrameMaker writes the new file beside the old one and puts it in
    // its place, so the folder must let it make files.
    if ((std::filesystem::exists(host, ec) && isReadOnly(host)) || fs.deniesWriting(host.parent_path()))
        return FE_SystemError;
    // A copy keeps the document as it is; written over the document's own
    // file in another format it would leave the open document without the
    // file it came from.
    const bool ownFile = name.empty() || sameName(fs.canonical(path).value_or(path), d->path) ||
                         sameName(path, d->path);
    const bool copy = !ownFile && (asCopy || keepsItsName(*d, fileType));
    if (ownFile && keepsItsName(*d, fileType))
        return FE_BadParameter;
    // A document opened from XML goes back to its own file as XML; the
    // format of its own only when saved under another name.
    const bool toOwnXml = d->xmlInstance && ownFile && fileType == FV_SaveFmtBinary;
    bool asXml = fileType == FV_SaveFmtXml || fileType == FV_SaveFmtSgml || toOwnXml;
    const SaveNotes notes = saveNotes(*d, fileType, toOwnXml);
    if (auto r = s.notify(notes.pre, id, path, 0); r && *r == FR_CancelOperation)
        return FE_Canceled;
    std::string bytes;
    if (!fitsTheFormat(s, id))
        return FE_BadParameter;     // nested deeper than a file can be read back
    if (asXml)
        bytes = writeXmlInstance(s, id, structApp, fs.canonical(path).value_or(path));
    else if (fileType == FV_SaveFmtText)
        bytes = plainText(s, id);
    else
        bytes = writeDocumentXml(s, id);
    if (takeFault(s, fileFault(Fault::FileWrite, host)))
        return FE_SystemError;
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return FE_SystemError;
    d = st.doc(id);   // a notification may have closed it
    if (!d)
        return FE_BadDocId;
    if (!copy) {
        d->path = fs.canonical(path).value_or(path);
        d->modified = false;
        d->xmlInstance = asXml;
        if (asXml && !structApp.empty())
            d->structApp = structApp;
    }
    s.notify(notes.post, id, path, 0);
    return FE_Success;
}

} // namespace fmsim
