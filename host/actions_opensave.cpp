// actions_opensave.cpp -- host actions on documents: open, save and close
// as the user does, and list what is open and every open and save the
// plug-in made.
#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/fapi_core.h"
#include "platform/fapi.h"
#include "platform/fapi_props.h"
#include "platform/sim/user/status_words.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

// Resolves the word "active" to the handle stored as FP_ActiveDoc on the session object, and any
// other word to an open document or book whose path matches it. Documents are searched before
// books, so a document wins when both match. No match throws a ScriptError, so callers may rely on
// st.doc() of the result being non-null.
fmsim::Handle host::findOpenObject(fmsim::Session &s, const std::string &which)
{
    auto &st = s.area<fmsim::DocState>();
    if (which == "active") {
        auto h = static_cast<fmsim::Handle>(s.sessionObject().storedInt(FP_ActiveDoc));
        // The stored handle may name no open document, for instance once it is closed; that counts
        // as no active document.
        if (!st.doc(h))
            throw host::ScriptError("no active document");
        return h;
    }
    // Spelled as the script likes: FrameMaker keeps the canonical path.
    const std::string path = s.area<fmsim::WinFs>().canonical(which).value_or(which);
    for (const auto *list : {&st.docs, &st.books})
        for (auto h : *list)
            if (fmsim::user::sameName(st.doc(h)->path, which) || fmsim::user::sameName(st.doc(h)->path, path))
                return h;
    throw host::ScriptError("no open document or book " + which);
}

namespace {

// An open document's or book's path, as the transcript and errors name
// it ("(untitled" and its title")" for one never saved).
std::string nameOf(fmsim::Session &s, fmsim::Handle h)
{
    const fmsim::Document *doc = s.area<fmsim::DocState>().doc(h);
    // A handle that no longer names an open object falls back to its hex form rather than failing.
    if (!doc)
        return host::hexHandle(h);
    return doc->path.empty() ? "(untitled " + doc->title + ")" : doc->path;
}

} // namespace

HOST_ACTION("open", "open PATH [hidden]  -- open a document or book as the user does")
{
    fmsim::Driver &d = ctx.requireSession();
    // One or two words only, and the second may only be "hidden".
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "hidden"))
        throw host::ScriptError("open takes a Windows path and, optionally, the word hidden");
    int status = 0;
    // The third argument is true, meaning shown, unless "hidden" was given. The status is filled
    // in by openFile and read only when it returns a zero handle.
    fmsim::Handle h = fmsim::user::openFile(d.session(), args[0], args.size() == 1, false, status);
    if (!h) {
        // A file FrameMaker cannot read: where in it, and why.
        std::string why = d.session().area<fmsim::OpenSaveState>().lastLoadError;
        throw host::ScriptError("cannot open " + args[0] + ": " +
                                (status == FE_BadParameter && !why.empty()
                                     ? "FrameMaker cannot read it (FE_BadParameter): " + why
                                     : fmsim::statusInWords(status)));
    }
    ctx.o() << "  opened " << args[0] << " as " << host::hexHandle(h) << "\n";
}

HOST_ACTION("save", "save active|PATH [as NEWPATH]  -- save a document or book as the user does")
{
    fmsim::Driver &d = ctx.requireSession();
    // Either exactly one word, or exactly three with "as" in the middle; "save x as" alone is
    // rejected.
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "as"))
        throw host::ScriptError("save takes active or a path, then optionally: as NEWPATH");
    fmsim::Handle h = host::findOpenObject(d.session(), args[0]);
    // An empty target is passed when there is no "as" part; the error and the transcript line then
    // add nothing after the name.
    std::string to = args.size() == 3 ? args[2] : "";
    // The name is taken before the save, so an error names the object as it stood when the action
    // began.
    const std::string name = nameOf(d.session(), h);
    int status = fmsim::user::saveFile(d.session(), h, to, FV_SaveFmtBinary, "");
    // Any status other than FE_Success fails the action; nothing is printed on failure.
    if (status != FE_Success)
        throw host::ScriptError("cannot save " + name + (to.empty() ? "" : " as " + to) + ": " +
                                fmsim::statusInWords(status));
    ctx.o() << "  saved " << host::hexHandle(h) << (to.empty() ? "" : " as " + to) << "\n";
}

HOST_ACTION("close", "close active|PATH [discard]  -- close a document or book (discard: lose its changes)")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "discard"))
        throw host::ScriptError("close takes active or a path and, optionally, the word discard");
    fmsim::Handle h = host::findOpenObject(d.session(), args[0]);
    // The name is read while the object is still open, because after the close nameOf could only
    // show its hex handle.
    const std::string name = nameOf(d.session(), h);
    // With "discard" the close passes FF_CLOSE_MODIFIED; without it a changed object is not
    // closed.
    int r = F_ApiClose(h, args.size() == 2 ? FF_CLOSE_MODIFIED : 0);
    // A refusal over unsaved changes gets its own error that spells out the discard form to use.
    if (r == FE_DocModified)
        throw host::ScriptError("cannot close " + name + ": " + fmsim::statusInWords(r) + "; 'close " + args[0] +
                                " discard' closes it and loses its changes");
    if (r != FE_Success)
        throw host::ScriptError("cannot close " + name + ": " + fmsim::statusInWords(r));
    ctx.o() << "  closed " << host::hexHandle(h) << "\n";
}

HOST_ACTION("dump documents", "dump documents  -- the open documents and books, in session order")
{
    fmsim::Driver &d = ctx.requireSession();
    host::noWords(args, "dump documents");
    auto &st = d.session().area<fmsim::DocState>();
    ctx.o() << "  " << st.docs.size() << " document(s), " << st.books.size() << " book(s) open\n";
    // Documents first, then books, each in its list's order; every handle in these lists is taken
    // to name an open object, since doc is used without a null check.
    for (const auto *list : {&st.docs, &st.books})
        for (auto h : *list) {
            const fmsim::Document *doc = st.doc(h);
            ctx.o() << "  " << host::hexHandle(h) << " " << nameOf(d.session(), h)
                    << (doc->onScreen ? "" : " [hidden]") << (doc->modified ? " [changed]" : "") << "\n";
        }
}

HOST_ACTION("dump open-documents", "dump open-documents  -- every open document's file text and every open book's "
                                   "components, each under its path and marks")
{
    fmsim::Driver &d = ctx.requireSession();
    // Checked here with its own message rather than through host::noWords.
    if (!args.empty())
        throw host::ScriptError("dump open-documents takes no words");
    auto &st = d.session().area<fmsim::DocState>();
    // Each document's file text comes from writeDocumentXml, each book's components from dumpBook,
    // both indented under a heading line with the same [hidden] and [changed] marks as "dump
    // documents".
    for (auto h : st.docs) {
        fmsim::Document *doc = st.doc(h);
        ctx.o() << "  document " << nameOf(d.session(), h) << (doc->onScreen ? "" : " [hidden]")
                << (doc->modified ? " [changed]" : "") << "\n";
        host::writeIndented(ctx.o(), fmsim::user::writeDocumentXml(d.session(), h));
    }
    for (auto h : st.books) {
        fmsim::Document *book = st.doc(h);
        ctx.o() << "  book " << nameOf(d.session(), h) << (book->onScreen ? "" : " [hidden]")
                << (book->modified ? " [changed]" : "") << "\n";
        host::writeIndented(ctx.o(), fmsim::user::dumpBook(d.session(), *book));
    }
    // Only when both lists are empty; a session with open objects prints no closing line.
    if (st.docs.empty() && st.books.empty())
        ctx.o() << "  (nothing open)\n";
}

HOST_ACTION("dump opens", "dump opens  -- every open and save the plug-in asked for, with its result")
{
    fmsim::Driver &d = ctx.requireSession();
    host::noWords(args, "dump opens");
    const auto &calls = d.session().area<fmsim::OpenSaveState>().calls;
    ctx.o() << "  " << calls.size() << " open(s) and save(s)\n";
    // Calls are numbered from 1 in the order they were recorded.
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto &c = calls[i];
        ctx.o() << "  " << (i + 1) << ". ";
        // An open is marked hidden only when FS_MakeVisible is 0 and "as new" only when FS_NewDoc
        // is 1; a save shows its object, its target or "(its own name)" when the file is empty,
        // and FS_FileType.
        if (c.what == fmsim::OpenSaveCall::Open)
            ctx.o() << "open " << c.file << (c.intParam(FS_MakeVisible) == 0 ? " hidden" : "")
                    << (c.intParam(FS_NewDoc) == 1 ? " as new" : "");
        else
            ctx.o() << "save " << host::hexHandle(c.object) << " as " << (c.file.empty() ? "(its own name)" : c.file)
                    << " type " << c.intParam(FS_FileType);
        // A zero result handle is shown as "failed".
        ctx.o() << " -> " << (c.result ? host::hexHandle(c.result) : "failed") << "\n";
    }
}
