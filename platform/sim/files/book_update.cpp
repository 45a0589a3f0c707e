// book_update.cpp -- FrameMaker's book update: the regeneration of
// generated files and the record of each update (F_ApiUpdateBook and its
// default parameters are api/book_update.cpp's).
#include "platform/sim/files/book_update.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/ui/dialog_resources.h"

#include <algorithm>
#include <set>
#include <utility>
#include <sstream>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

int BookUpdateCall::param(int num) const
{
    return intParam(params, num);
}

std::string updateParamName(int num)
{
    static const char *const kNames[FS_NumUpdateBookParams] = {
        "allow-inconsistent-numbering", "allow-view-only", "allow-missing-files", "apply-to-all",
        "allow-locked-files", "allow-unresolved", "generate", "numbering", "ole-links", "text-insets",
        "xrefs", "master-pages", "show-progress", "report-errors",
    };
    return num >= 1 && num <= FS_NumUpdateBookParams ? kNames[num - 1] : "";
}

namespace {

struct Entry {
    std::string format, text;
};

// What a generated file of this type is made of, from its sources:
// paragraphs whose format begins with `prefix`, formatted with `suffix`.
struct ListRule {
    int type;
    const char *prefix;
    const char *suffix;
};
const ListRule kListRules[] = {
    {FV_BK_TOC, "Heading", "TOC"},
    {FV_BK_LIST_FIGURE, "Figure", "LOF"},
    {FV_BK_LIST_TABLE, "Table", "LOT"},
};

// What the sources hold for generated files: each paragraph of their
// main flows (format, text) and every index marker's text.
struct Sources {
    std::vector<ParagraphText> paragraphs;
    std::vector<std::string> indexTexts;
};

void collect(Session &s, Document &d, Sources &out)
{
    std::vector<ParagraphText> texts = paragraphTexts(d, d.mainFlow);
    out.paragraphs.insert(out.paragraphs.end(), texts.begin(), texts.end());
    for (Handle h : d.owned.handles()) {
        Object *m = kindOf(h) == kMarker ? s.store().find(h) : nullptr;
        if (!m)
            continue;
        auto *type = dynamic_cast<NamedObject *>(s.store().find(Handle(m->storedInt(FP_MarkerTypeId))));
        std::string text = m->storedString(FP_MarkerText);
        if (type && type->name == "Index" && !text.empty())
            out.indexTexts.push_back(text);
    }
}

std::vector<Entry> entriesFor(int type, const Sources &src)
{
    std::vector<Entry> out;
    if (type == FV_BK_INDEX_STAN) {
        std::set<std::string> texts(src.indexTexts.begin(), src.indexTexts.end());
        for (const std::string &t : texts)
            out.push_back({"Level1IX", t});
        return out;
    }
    for (const ListRule &r : kListRules)
        if (r.type == type)
            for (const ParagraphText &p : src.paragraphs)
                if (p.format.rfind(r.prefix, 0) == 0)
                    out.push_back({p.format + r.suffix, p.text});
    return out;
}

// The main flow becomes an unstructured one holding the entries.
void rebuild(Document &d, const std::vector<Entry> &entries)
{
    Flow *f = d.flow(d.mainFlow);
    if (!f)
        return;
    Handle fh = f->handle();
    if (f->root)
        d.destroySubtree(f->root);
    d.settle();
    std::vector<Handle> old;
    for (Handle h = d.flow(fh)->first; h; h = d.pgf(h)->gnext)
        old.push_back(h);
    Handle after = 0;
    for (const Entry &e : entries) {
        Pgf &p = d.newLoosePgf(fh, after);
        p.store(FP_Name, e.format);
        after = p.handle();
        d.appendChild(p.holder, d.newText(e.text).handle());
    }
    for (Handle h : old)
        d.removeLoosePgf(h);
    d.modified = true;
}

struct Run {
    Session &s;
    BookUpdateCall &call;
    std::vector<Handle> opened;   // by this update, to close at the end

    // The open document of the file, opened hidden when it is closed;
    // 0 when it cannot be had.
    Handle get(const std::string &path)
    {
        if (Handle h = openObjectOfFile(s, path))
            return h;
        int status = FE_Success;
        Handle h = path.empty() ? 0 : openFile(s, path, false, false, status);
        if (!h) {
            call.missing.push_back(path);
            call.bits |= 1 << FV_FileInBookNotOpened;
            return 0;
        }
        call.opened.push_back(s.area<DocState>().doc(h) ? s.area<DocState>().doc(h)->path : path);
        opened.push_back(h);
        return h;
    }

    void closeOpened()
    {
        for (Handle h : opened) {
            Document *d = s.area<DocState>().doc(h);
            if (!d)
                continue;     // something closed it meanwhile
            std::string path = d->path;
            if (closeObject(s, h, FF_CLOSE_MODIFIED) == FE_Success)
                call.closed.push_back(path);
        }
        opened.clear();
    }
};

// One book's part of the update, taken from its component list before
// anything is opened: what the opens let the plug-in do through its
// notifications cannot change the plan.
struct BookPlan {
    std::vector<std::string> sources;                       // ordinary documents
    std::vector<std::pair<std::string, int>> generated;     // rebuilt, with their type
};

BookPlan planOf(Session &s, Document &book)
{
    BookPlan plan;
    for (Handle h : book.allComponents()) {
        auto *c = s.store().findAs<BookComponent>(h, kBookComponent);
        if (!c || c->storedInt(FP_ComponentType, FV_BK_FILE) != FV_BK_FILE)
            continue;
        int type = int(c->storedInt(FP_BookComponentType, FV_BK_NOT_GENERATABLE));
        if (type == FV_BK_NOT_GENERATABLE)
            plan.sources.push_back(c->path);
        else if (c->storedInt(FP_GenerateInclude, 1))
            plan.generated.emplace_back(c->path, type);
    }
    return plan;
}

struct Rebuild {
    Handle doc;
    std::vector<Entry> entries;
};

// Gathers the book's sources into `src` (a book inside the book gives its
// own documents in its place, and its generated files are rebuilt from
// those alone) and queues its generated files; `within` holds the books
// being gathered, so that a book listed inside itself, or inside a book it
// holds, is passed over. FE_Success, or FE_NotFound for a file that cannot
// be had when missing files are not allowed.
int gather(Session &s, Run &run, Document &book, bool allowMissing, std::vector<Handle> &within,
           Sources &src, std::vector<Rebuild> &queue)
{
    BookPlan plan = planOf(s, book);
    within.push_back(book.handle());
    int status = FE_Success;
    for (size_t i = 0; status == FE_Success && i < plan.sources.size(); ++i) {
        Handle h = run.get(plan.sources[i]);
        Document *d = s.area<DocState>().doc(h);
        if (!d) {
            if (!allowMissing)
                status = FE_NotFound;
        } else if (kindOf(h) == kDoc)
            collect(s, *d, src);
        else if (std::find(within.begin(), within.end(), h) == within.end()) {
            Sources inner;
            status = gather(s, run, *d, allowMissing, within, inner, queue);
            src.paragraphs.insert(src.paragraphs.end(), inner.paragraphs.begin(), inner.paragraphs.end());
            src.indexTexts.insert(src.indexTexts.end(), inner.indexTexts.begin(), inner.indexTexts.end());
        }
    }
    for (size_t i = 0; status == FE_Success && i < plan.generated.size(); ++i) {
        Handle doc = run.get(plan.generated[i].first);
        if (s.area<DocState>().docOnly(doc))
            queue.push_back({doc, entriesFor(plan.generated[i].second, src)});
        else if (!allowMissing)
            status = FE_NotFound;
    }
    within.pop_back();
    return status;
}

// Whether the file on the drive holds a book.
bool fileHoldsBook(Session &s, const std::string &path)
{
    std::optional<std::string> text = readFile(s, path);
    return text && textHoldsBook(*text);
}

// Whether the book, or a book inside it, has a generated file to rebuild;
// nothing is opened to find out. `within` as for gather.
bool hasGenerated(Session &s, Document &book, std::vector<Handle> &within)
{
    BookPlan plan = planOf(s, book);
    if (!plan.generated.empty())
        return true;
    within.push_back(book.handle());
    bool found = false;
    for (size_t i = 0; i < plan.sources.size() && !found; ++i) {
        Handle h = openObjectOfFile(s, plan.sources[i]);
        if (!h)
            found = fileHoldsBook(s, plan.sources[i]);
        else if (kindOf(h) == kBook && std::find(within.begin(), within.end(), h) == within.end())
            found = hasGenerated(s, *s.area<DocState>().doc(h), within);
    }
    within.pop_back();
    return found;
}

} // namespace

int regenerate(Session &s, Document &book, BookUpdateCall &call)
{
    std::vector<Handle> within;
    if (!hasGenerated(s, book, within))
        return FE_Success;
    bool allowMissing = call.param(FS_AllowNonFMFiles) == 1;
    Run run{s, call, {}};
    Sources src;
    std::vector<Rebuild> queue;
    int status = gather(s, run, book, allowMissing, within, src, queue);
    if (status != FE_Success) {
        run.closeOpened();
        return status;
    }
    // Each file is written as it is rebuilt; one that cannot be written
    // ends the update there, the files before it written already.
    for (size_t i = 0; status == FE_Success && i < queue.size(); ++i) {
        Document *d = s.area<DocState>().docOnly(queue[i].doc);
        if (!d)
            continue;
        rebuild(*d, queue[i].entries);
        call.regenerated.push_back(d->path);
        std::string path = d->path;
        status = saveFile(s, queue[i].doc, "", FV_SaveFmtBinary, "");
        if (status == FE_Success)
            call.written.push_back(path);
        else {
            call.notWritten.push_back(path);
            call.bits |= 1 << FV_FileInBookNotSaved;
        }
    }
    run.closeOpened();
    return status;
}

std::string dumpBookUpdates(Session &s)
{
    std::ostringstream o;
    const auto &calls = s.area<BookUpdateState>().calls;
    o << calls.size() << " book update(s)\n";
    auto files = [&](const char *what, const std::vector<std::string> &list) {
        if (list.empty())
            return;
        o << "   " << what << ":";
        for (const std::string &f : list)
            o << " " << f;
        o << "\n";
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        const BookUpdateCall &c = calls[i];
        o << (i + 1) << ". " << (c.bookPath.empty() ? "(no book)" : c.bookPath) << ": "
          << (c.status == FE_Success ? "done" : "failed (error " + std::to_string(c.status) + ")");
        static const std::pair<int, const char *> kBits[] = {{FV_UpdateBookStopped, "stopped"},
                                                             {FV_BadUpdateBookFileId, "no book"},
                                                             {FV_FileInBookNotOpened, "missing file"},
                                                             {FV_FileInBookNotSaved, "file not written"}};
        const char *sep = " [";
        for (const auto &[bit, name] : kBits)
            if (c.bits & (1 << bit)) {
                o << sep << name;
                sep = ", ";
            }
        o << (*sep == ',' ? "]" : "") << "\n   ";
        for (const auto &[num, value] : c.params) {
            std::string name = updateParamName(num);
            o << " " << (name.empty() ? std::to_string(num) : name) << "=";
            if (std::holds_alternative<int>(value))
                o << std::get<int>(value);
            else
                o << quotedText(std::get<std::string>(value));
        }
        o << "\n";
        files("opened", c.opened);
        files("regenerated", c.regenerated);
        files("written", c.written);
        files("not written", c.notWritten);
        files("closed", c.closed);
        files("missing", c.missing);
    }
    return o.str();
}

} // namespace fmsim
