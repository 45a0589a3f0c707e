/*
 * session_docs.cpp -- open documents and books of the session (see
 * session_docs.h).
 */
#include "Common/documents/session_docs.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/open_save_close.h"
#include "Common/system/paths.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

// Answers questions about the session's open documents and books by walking the session's open
// lists: finding one by path, file, title, root tag or id, listing them as ids or names, and
// mapping a book's file components to their open documents. Three walks over books keep a
// remembered place (last_book, last_next, last_selected), checked against the current books or
// component path before reuse, so that repeated calls resume where the last one stopped.
// Whole-book operations run between hv_OpenDocsTableBegin and hv_OpenDocsTableEnd, so component
// lookups go through the open-documents table. UNSAVED_DOCUMENT is the text an untitled document
// answers to in path searches.
#define UNSAVED_DOCUMENT "(Unsaved document)"

/* 1 when the id is on the session's list that starts at the first
 * property and goes on by the next property. */
static IntT on_open_list(F_ObjHandleT id, IntT firstProp, IntT nextProp)
{
    // The walk starts from the session's first-property link and follows the next-property link
    // until a zero handle, so an empty list gives 0.
    for (F_ObjHandleT o = F_ApiGetId(FV_SessionId, FV_SessionId, firstProp); o;
         o = F_ApiGetId(FV_SessionId, o, nextProp))
        if (o == id)
            return 1;
    return 0;
}

// The first argument is ignored.
IntT hv_ObjGetOpenKind(IntT unused, F_ObjHandleT id)
{
    (void)unused;
    // A zero handle is never open and has no kind.
    if (!id)
        return 0;
    IntT kind = hv_KIND_OF(id);
    // A book or document that is not on its session list counts as closed and gives 0, so a stale
    // handle of either kind is told apart from an open one.
    if (kind == hv_KIND_BOOK)
        return on_open_list(id, FP_FirstOpenBook, FP_NextOpenBookInSession) ? hv_KIND_BOOK : 0;
    if (kind == hv_KIND_DOC)
        return on_open_list(id, FP_FirstOpenDoc, FP_NextOpenDocInSession) ? hv_KIND_DOC : 0;
    // Any other kind is returned as it is, with no open check.
    return kind;
}

/* The first (or, with last, the last) object of a session list whose own
 * path the test matches with the path; 0 for an empty path. */
static F_ObjHandleT find_open_in(ConStringT path, IntT firstProp, IntT nextProp, IntT last,
                                 IntT (*matches)(ConStringT own, ConStringT path))
{
    F_ObjHandleT found = 0;
    // An empty path matches nothing, even an untitled document whose own name is empty.
    if (hv_StrIsEmpty(path))
        return 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, firstProp); d;
         d = F_ApiGetId(FV_SessionId, d, nextProp)) {
        // Each name is freed before the test result is used, so a break or return never leaks it.
        StringT own = F_ApiGetString(FV_SessionId, d, FP_Name);
        IntT match = matches(own, path);
        hv_StrFree(&own);
        if (match) {
            found = d;
            // Without last the first hit ends the walk; with it, later hits overwrite found, so
            // the last matching object in session order is returned.
            if (!last)
                break;
        }
    }
    return found;
}

static F_ObjHandleT find_open_doc(ConStringT path, IntT (*matches)(ConStringT own, ConStringT path))
{
    return find_open_in(path, FP_FirstOpenDoc, FP_NextOpenDocInSession, 0, matches);
}

/* The path's text, case ignored; an untitled document by its stand-in. */
static IntT same_text(ConStringT own, ConStringT path)
{
    // An untitled document has an empty FP_Name, so it can only be found by the UNSAVED_DOCUMENT
    // text: "(unsaved document)" matches the first untitled document, case ignored, and "" matches
    // none.
    return hv_StrEquals(own, "") ? hv_StrEqualsNoCase(path, UNSAVED_DOCUMENT) : hv_StrEqualsNoCase(own, path);
}

F_ObjHandleT hv_DocFindByPath(ConStringT path)
{
    return find_open_doc(path, same_text);
}

F_ObjHandleT hv_DocFindByFile(ConStringT path)
{
    // While the open-documents table is active, the lookup goes to the table instead of walking
    // the session's list.
    if (hv_OpenDocsTableActive())
        return hv_OpenDocsTableFindFile(path);
    // hv_PathsSame compares the paths as files rather than as text.
    return find_open_doc(path, hv_PathsSame);
}

F_ObjHandleT hv_DocFindLastByPath(ConStringT path)
{
    // Of several open documents that match the same text, such as more than one untitled document,
    // this gives the last in session order.
    return find_open_in(path, FP_FirstOpenDoc, FP_NextOpenDocInSession, 1, same_text);
}

F_ObjHandleT hv_BookFindByPath(ConStringT path)
{
    return find_open_in(path, FP_FirstOpenBook, FP_NextOpenBookInSession, 0, same_text);
}

F_ObjHandleT hv_BookGetActive(void)
{
    // Zero when no book is active.
    return F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
}

void hv_ObjShowAndActivate(F_ObjHandleT obj, IntT activate)
{
    if (!obj)
        return;
    // The object is brought to the front even when activate is 0.
    F_ApiSetInt(FV_SessionId, obj, FP_IsInFront, 1);
    // A book becomes the session's active book and anything else the active document.
    if (activate)
        F_ApiSetId(FV_SessionId, FV_SessionId, hv_IsBookId(obj) ? FP_ActiveBook : FP_ActiveDoc, obj);
}

IntT hv_IsBookId(F_ObjHandleT id)
{
    return hv_KIND_OF(id) == hv_KIND_BOOK;
}

IntT hv_DocIsOpen(F_ObjHandleT id)
{
    // A zero id is rejected before walking the list.
    return id && on_open_list(id, FP_FirstOpenDoc, FP_NextOpenDocInSession);
}

// The second argument is ignored; titles are compared with the window label (FP_Label), not with
// the path.
F_ObjHandleT hv_DocFindByTitle(ConStringT title, IntT unused, IntT partial, IntT exact)
{
    (void)unused;
    if (hv_StrIsEmpty(title))
        return 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_NextOpenDocInSession)) {
        StringT own = F_ApiGetString(FV_SessionId, d, FP_Label);
        // With partial the title may stand anywhere in the label, otherwise the whole label must
        // match; exact is passed through to both tests.
        IntT match = partial ? hv_StrIndexOf(own, title, 0, exact) >= 0 : hv_StrEqualsFlag(own, title, exact);
        hv_StrFree(&own);
        if (match)
            return d;
    }
    return 0;
}

F_ObjHandleT hv_DocFindByRootTag(ConStringT tag, IntT exact)
{
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_NextOpenDocInSession)) {
        // A document with no root element has no tag and never matches.
        F_ObjHandleT root = hv_DocGetRootElem(d, "", 0);
        StringT own = root ? hv_ElemGetTag(d, root, 0) : NULL;
        IntT match = own && hv_StrEqualsFlag(own, tag, exact);
        hv_StrFree(&own);
        if (match)
            return d;
    }
    return 0;
}

// Reads the leading decimal digits of text as an id: "123" and "123abc" both give 123, and text
// that starts with no digit gives 0.
F_ObjHandleT hv_ElemIdFromText(F_ObjHandleT doc, ConStringT text)
{
    UIntT n = 0;
    const char *p;
    if (!text)
        return 0;
    for (p = text; *p >= '0' && *p <= '9'; ++p) {
        // The largest n that can take another digit is (0xffffffff - 9) / 10, which is 429496728;
        // beyond it the next step would overflow 32 bits.
        if (n > (0xffffffffu - 9u) / 10u)
            return 0;   /* beyond 32 bits: no element's id */
        n = n * 10u + (UIntT)(*p - '0');
    }
    // With no document the number is returned unchecked; with one it is returned only when the
    // document gives it a nonzero element type.
    if (!doc || F_ApiGetInt(doc, (F_ObjHandleT)n, FP_ElementType) != 0)
        return (F_ObjHandleT)n;
    return 0;
}

F_ObjHandleT hv_DocActivate(F_ObjHandleT doc)
{
    // With a zero doc nothing changes and the current active document is returned.
    if (doc) {
        // The document is put on screen before it becomes active and is brought to the front.
        F_ApiSetInt(0, doc, FP_IsOnScreen, 1);
        F_ApiSetId(0, 0, FP_ActiveDoc, doc);
        F_ApiSetInt(0, doc, FP_IsInFront, 1);
    }
    // The result is read back, so a caller can compare it with doc to see whether activation took.
    return F_ApiGetId(0, 0, FP_ActiveDoc);
}

// Appends to out each object of one session list that passes both filters: hidden lets off-screen
// objects in, untitled lets objects with an empty path in.
static void list_open(F_IntsT *out, F_ObjHandleT first, IntT nextProp, IntT hidden, IntT untitled)
{
    F_ObjHandleT d;
    for (d = first; d; d = F_ApiGetId(0, d, nextProp)) {
        StringT path = F_ApiGetString(0, d, FP_Name);
        IntT named = path && path[0];
        F_ApiDeallocateString(&path);
        // An object is kept when it is on screen or hidden ones are wanted, and when it has a path
        // or untitled ones are wanted.
        if ((hidden || F_ApiGetInt(0, d, FP_IsOnScreen)) && (named || untitled))
            hv_IntsPush(out, (IntT)d);
    }
}

// Documents come first, then books when asked, each in session order; the caller frees the
// returned list.
F_IntsT hv_DocsGetOpen(IntT books, IntT hidden, IntT untitled)
{
    F_IntsT out = {0, NULL};
    hv_IntsInit(&out, 0, 0);
    list_open(&out, F_ApiGetId(0, 0, FP_FirstOpenDoc), FP_NextOpenDocInSession, hidden, untitled);
    if (books)
        list_open(&out, F_ApiGetId(0, 0, FP_FirstOpenBook), FP_NextOpenBookInSession, hidden, untitled);
    return out;
}

IntT hv_BookIsOpen(F_ObjHandleT id)
{
    F_ObjHandleT b;
    if (!id)
        return 0;
    // Like on_open_list for books, with the zero id rejected first.
    for (b = F_ApiGetId(0, 0, FP_FirstOpenBook); b; b = F_ApiGetId(0, b, FP_NextOpenBookInSession))
        if (b == id)
            return 1;
    return 0;
}

// Finds an open document, or a book when books is set, by id, full path, file name or, with
// partial, part of the path.
F_ObjHandleT hv_DocFind(ConStringT text, IntT partial, IntT books)
{
    StringT wanted;
    F_IntsT open;
    F_ObjHandleT found = 0;
    UIntT i;
    if (hv_StrIsEmpty(text))
        return 0;
    wanted = hv_StrCopy(text);
    // The text is normalised the same way as each candidate path below, so the comparisons see
    // both in one spelling.
    hv_PathNormalize(&wanted, 0, 0);
    /* A number is an id only when it is the whole text and names an open
     * document (or book): a file name such as "2024.fm" is a name. */
    if (wanted[0] >= '1' && wanted[0] <= '9') {
        // Digits are read while n is at most 0x0fffffff, so n * 10 + 9 stays within 32 bits; a
        // longer number leaves p on a digit and is then treated as a name.
        UIntT n = 0;
        const char *p;
        for (p = wanted; *p >= '0' && *p <= '9' && n <= 0x0fffffffu; ++p)
            n = n * 10u + (UIntT)(*p - '0');
        // Trailing blanks are allowed: "12 " is the id 12, but "12.fm" is a name.
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p && (hv_DocIsOpen((F_ObjHandleT)n) || (books && hv_BookIsOpen((F_ObjHandleT)n)))) {
            hv_StrFree(&wanted);
            return (F_ObjHandleT)n;
        }
    }
    // Hidden and untitled objects are searched too, documents before books.
    open = hv_DocsGetOpen(books, 1, 1);
    for (i = 0; i < open.len && !found; ++i) {
        F_ObjHandleT d = (F_ObjHandleT)open.val[i];
        StringT path = F_ApiGetString(0, d, FP_Name);
        StringT name;
        // An untitled object has no path, so its window label is compared instead.
        if (hv_StrIsEmpty(path)) {
            F_ApiDeallocateString(&path);
            path = F_ApiGetString(0, d, FP_Label);
        }
        hv_PathNormalize(&path, 0, 0);
        name = hv_PathGetFileName(0, path);
        // Either the whole path or only its file name may equal the text, case ignored; the first
        // match in list order wins.
        if (F_StrICmp(path, wanted) == 0 || F_StrICmp(name, wanted) == 0 ||
            (partial && hv_StrIndexOf(path, wanted, 0, 0) >= 0))
            found = d;
        hv_StrFree(&name);
        hv_StrFree(&path);
    }
    hv_IntsFree(&open);
    hv_StrFree(&wanted);
    return found;
}

/* The component names the file of the path: both sides normalised
 * (separators, case), so that a book that spells a path otherwise than
 * the document's window still finds it. */
static IntT component_is(F_ObjHandleT book, F_ObjHandleT comp, ConStringT path)
{
    StringT name = F_ApiGetString(book, comp, FP_Name);
    IntT same = hv_PathsSame(name, path);
    F_ApiDeallocateString(&name);
    return same;
}

/* The book last found for a document, and the open books then, in
 * session order (up to LAST_BOOKS of them): an event asks for the book of
 * its document again and again, and the answer stands while the same
 * books are open in the same order and its component still names the
 * document's path. */
#define LAST_BOOKS 32
static struct {
    F_ObjHandleT doc, book, comp;
    IntT nBooks;
    F_ObjHandleT books[LAST_BOOKS];
} last_book;

/* The open books in session order into books; 0 when there are more
 * than LAST_BOOKS. */
static IntT note_open_books(F_ObjHandleT *books, IntT *n)
{
    *n = 0;
    // Stops as soon as a LAST_BOOKS + 1th book is seen, so with 33 open books the result is 0 and
    // n is 32.
    for (F_ObjHandleT b = F_ApiGetId(0, 0, FP_FirstOpenBook); b; b = F_ApiGetId(0, b, FP_NextOpenBookInSession)) {
        if (*n == LAST_BOOKS)
            return 0;
        books[(*n)++] = b;
    }
    return 1;
}

static IntT last_book_holds(F_ObjHandleT doc, ConStringT path)
{
    F_ObjHandleT books[LAST_BOOKS];
    IntT n;
    // The remembered book stands only for the same document and exactly the same open books,
    // counted and in the same order, as when it was found.
    if (!last_book.book || last_book.doc != doc || !note_open_books(books, &n) || n != last_book.nBooks)
        return 0;
    for (IntT i = 0; i < n; ++i)
        if (books[i] != last_book.books[i])
            return 0;
    // Even then the remembered component must still name the document's path, so a changed book is
    // not trusted.
    return component_is(last_book.book, last_book.comp, path);
}

// Finds the first open book, in session order, that has a file component naming the document's
// path.
F_ObjHandleT hv_DocGetBook(F_ObjHandleT doc)
{
    StringT path;
    F_ObjHandleT book, comp, found = 0;
    if (!doc)
        return 0;
    path = F_ApiGetString(0, doc, FP_Name);
    // An untitled document belongs to no book.
    if (hv_StrIsEmpty(path)) {
        F_ApiDeallocateString(&path);
        return 0;
    }
    if (last_book_holds(doc, path)) {
        F_ApiDeallocateString(&path);
        return last_book.book;
    }
    // The remembered answer is dropped before the search, so a failed search leaves nothing to
    // reuse.
    last_book.book = 0;
    // The outer loop stops on found, as the break below only leaves the component walk.
    for (book = F_ApiGetId(0, 0, FP_FirstOpenBook); book && !found;
         book = F_ApiGetId(0, book, FP_NextOpenBookInSession))
        for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
             comp = hv_BookNextComponent(book, FV_BK_FILE))
            if (component_is(book, comp, path)) {
                found = book;
                // The answer is remembered only when the open books fit in LAST_BOOKS; with more
                // books every call searches again.
                if (note_open_books(last_book.books, &last_book.nBooks)) {
                    last_book.doc = doc;
                    last_book.book = book;
                    last_book.comp = comp;
                }
                break;
            }
    F_ApiDeallocateString(&path);
    return found;
}

/* hv_DocOpen of a component's closed file. FrameMaker tells by what it
 * opens whether the file is a document: a book it opens is noted as one
 * (so that the walks pass it over from now on) and closed again, for it
 * was closed before; 0 then. */
static F_ObjHandleT open_component_file(ConStringT path, IntT arg4, IntT arg5, IntT hidden, IntT arg7)
{
    // The arguments are passed to hv_DocOpen in this order: path, 0, 0, arg4, arg5, hidden, arg7.
    F_ObjHandleT doc = hv_DocOpen(path, 0, 0, arg4, arg5, hidden, arg7);
    if (doc && hv_KIND_OF(doc) == hv_KIND_BOOK) {
        StringT opened = F_ApiGetString(FV_SessionId, doc, FP_Name);
        // Both the spelling the session gives the opened book and the spelling the component used
        // are noted, so either is known as a book later.
        hv_BookNoteFileIsBook(opened, 1);
        hv_BookNoteFileIsBook(path, 1);
        F_ApiDeallocateString(&opened);
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
        return 0;
    }
    // A document that opened is noted as not a book.
    if (doc)
        hv_BookNoteFileIsBook(path, 0);
    return doc;
}

/* The open document of a component, opened when asked. */
static F_ObjHandleT component_doc(F_ObjHandleT book, F_ObjHandleT comp, IntT open, IntT arg4)
{
    StringT path = F_ApiGetString(book, comp, FP_Name);
    // An already open document is found by its file before anything is opened.
    F_ObjHandleT doc = hv_StrIsEmpty(path) ? 0 : hv_DocFindByFile(path);
    // Only open equal to 1 opens the file; any other value only looks.
    if (!doc && open == 1 && !hv_StrIsEmpty(path))
        doc = open_component_file(path, 1, arg4, 0, 1);
    F_ApiDeallocateString(&path);
    return doc;
}

// Gives the open document of a book component, chosen by book element, by position or by id,
// opening it when open is set.
F_ObjHandleT hv_BookGetComponentDoc(F_ObjHandleT book, F_ObjHandleT component, F_ObjHandleT bookElem, IntT open,
                                    IntT option1, IntT option2, IntT option3, F_ObjHandleT *rootElem)
{
    F_ObjHandleT comp = 0, doc;
    StringT path;
    // The root element is cleared first, so it is 0 on every early return.
    if (rootElem)
        *rootElem = 0;
    if (!book)
        return 0;
    // With no component given, the book element's component is used.
    if (!component && bookElem) {
        comp = F_ApiGetId(book, bookElem, FP_BookComponent);
    } else if (component < hv_COMPONENT_ID_MIN) {
        // A component below hv_COMPONENT_ID_MIN is a position in depth-first order: 0 gives the
        // first component, 2 the third; a position past the end gives 0.
        comp = F_ApiGetId(book, book, FP_FirstComponentInBook);
        for (IntT i = 0; comp && i < (IntT)component; ++i)
            comp = F_ApiGetId(book, comp, FP_NextBookComponentInDFSOrder);
    } else {
        // Otherwise component is taken as the component's own id.
        comp = component;
    }
    /* A book inside the book has no document of its own; it is never
     * opened in a chapter's place. */
    if (!comp || hv_BookComponentIsBook(book, comp))
        return 0;
    path = F_ApiGetString(book, comp, FP_Name);
    doc = hv_StrIsEmpty(path) ? 0 : hv_DocFindByFile(path);
    // Here any nonzero open opens the file; option1 is passed both as the fourth and as the last
    // argument of open_component_file.
    if (!doc && open && !hv_StrIsEmpty(path))
        doc = open_component_file(path, option1, option2, option3, option1);
    F_ApiDeallocateString(&path);
    // The root element is the "Main" root when the document has one, else the document's first
    // flow.
    if (doc && rootElem) {
        *rootElem = hv_DocGetRootElem(doc, "Main", 0);
        if (!*rootElem)
            *rootElem = F_ApiGetId(FV_SessionId, doc, FP_FirstFlowInDoc);
    }
    return doc;
}

// Finds the book's file component whose open document is doc, taking doc from the path and book
// from the document when they are zero.
F_ObjHandleT hv_BookGetComponentOfDoc(F_ObjHandleT book, F_ObjHandleT doc, ConStringT path)
{
    F_ObjHandleT comp;
    if (!doc)
        doc = hv_DocFindByPath(path);
    if (!doc)
        return 0;
    if (!book)
        book = hv_DocGetBook(doc);
    if (!book)
        return 0;
    // Each component is looked up without opening anything, so only components whose documents are
    // already open can match.
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE))
        if (component_doc(book, comp, 0, 0) == doc)
            return comp;
    return 0;
}

// Gives the document of the first file component, opening it when open is 1.
F_ObjHandleT hv_BookGetFirstDoc(F_ObjHandleT book, IntT open, IntT iterate)
{
    F_ObjHandleT comp, doc;
    if (!book)
        return 0;
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        doc = component_doc(book, comp, open, 1);
        if (doc)
            return doc;
        // When opening, or without iterate, only the first component is tried; with iterate and no
        // open the walk goes on to the first component whose document is open.
        if (open || !iterate)
            return 0;
    }
    return 0;
}

/* The last document hv_BookGetNextDoc gave and the component it stood
 * at: a walk asks for the one after it next, and the component it found
 * it at answers where that document stands without walking up to it. */
static struct {
    F_ObjHandleT book, doc, comp;
} last_next;

/* The component after which hv_BookGetNextDoc looks for the document
 * after doc, with the book's walk standing on it; 0 when doc is not in
 * the book. The place remembered serves while its component still names
 * the document's path; else the walk counts up to the first component
 * that does. */
static F_ObjHandleT next_doc_start(F_ObjHandleT book, F_ObjHandleT doc, ConStringT path)
{
    F_ObjHandleT comp;
    // hv_BookWalkFrom sets the book's walk on the remembered component, so the caller's
    // hv_BookNextComponent goes on after it; the place is used only when that component still
    // names doc's path.
    if (last_next.book == book && last_next.doc == doc && hv_BookWalkFrom(book, last_next.comp, FV_BK_FILE) &&
        component_is(book, last_next.comp, path))
        return last_next.comp;
    // Otherwise the walk counts from the first component and stops on the first one naming the
    // path, leaving the walk standing there.
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE))
        if (component_is(book, comp, path))
            return comp;
    return 0;
}

// Gives the document of the next file component after doc's component in its book.
F_ObjHandleT hv_BookGetNextDoc(F_ObjHandleT book, F_ObjHandleT doc, IntT open, IntT wrap, IntT iterate)
{
    StringT path;
    F_ObjHandleT at, cand, result = 0;
    IntT wrapped = 0;
    if (!doc)
        return 0;
    if (!book)
        book = hv_DocGetBook(doc);
    if (!book)
        return 0;
    path = F_ApiGetString(0, doc, FP_Name);
    // next_doc_start must run before the hv_BookNextComponent call below, because it sets where
    // the book's walk stands.
    at = next_doc_start(book, doc, path);
    F_ApiDeallocateString(&path);
    // The remembered place is cleared before the search, so an answer of 0 leaves nothing to
    // reuse.
    last_next.book = 0;
    if (!at)
        return 0;
    /* After the last component the walk wraps to the first when asked. */
    cand = hv_BookNextComponent(book, FV_BK_FILE);
    // Only wrap equal to 1 wraps, and the wrapped flag lets the walk go round once, so it cannot
    // loop.
    if (!cand && wrap == 1) {
        cand = hv_BookFirstComponent(book, FV_BK_FILE);
        wrapped = 1;
    }
    while (cand && !result) {
        result = component_doc(book, cand, open, 0);
        // Reaching doc again, for instance after wrapping, ends the walk with 0 rather than giving
        // doc as its own next.
        if (result == doc)
            return 0;
        // With open or without iterate only the first candidate is tried; with iterate alone,
        // components without an open document are passed over.
        if (result || open || !iterate)
            break;
        cand = hv_BookNextComponent(book, FV_BK_FILE);
        if (!cand && wrap == 1 && !wrapped) {
            cand = hv_BookFirstComponent(book, FV_BK_FILE);
            wrapped = 1;
        }
    }
    // The component the answer was found at is remembered for the next call with this document.
    if (result) {
        last_next.book = book;
        last_next.doc = result;
        last_next.comp = cand;
    }
    return result;
}

// Gives the flow named flowName in docId; an empty name or "Main", case ignored, gives the main
// flow.
F_ObjHandleT hv_DocGetFlow(F_ObjHandleT docId, ConStringT flowName, IntT exact)
{
    if (hv_StrEquals(flowName, "") || hv_StrEqualsNoCase(flowName, "Main"))
        return F_ApiGetId(FV_SessionId, docId, FP_MainFlowInDoc);
    for (F_ObjHandleT f = F_ApiGetId(FV_SessionId, docId, FP_FirstFlowInDoc); f;
         f = F_ApiGetId(docId, f, FP_NextFlowInDoc)) {
        StringT name = F_ApiGetString(docId, f, FP_Name);
        // Flows with empty names never match, so only named flows can be found by name.
        IntT match = !hv_StrEquals(name, "") && hv_StrEqualsFlag(name, flowName, exact);
        hv_StrFree(&name);
        if (match)
            return f;
    }
    return 0;
}

// Gives the open document whose label is "Structure View", case ignored; the walk does not stop,
// so of several the last in session order wins.
F_ObjHandleT hv_DocGetStructureView(void)
{
    F_ObjHandleT found = 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_NextOpenDocInSession)) {
        StringT title = F_ApiGetString(FV_SessionId, d, FP_Label);
        if (hv_StrEqualsNoCase(title, "Structure View"))
            found = d;
        F_ApiDeallocateString(&title);
    }
    return found;
}

F_ObjHandleT hv_DocReopenStructureView(IntT reopen)
{
    // The command code run through F_ApiFcodes below.
    IntT code = 0xFD1;
    F_ObjHandleT view = hv_DocGetStructureView();
    // An existing view is closed before the command runs, so the view is opened afresh.
    if (view)
        F_ApiClose(view, FF_CLOSE_MODIFIED);
    else if (!reopen)
        return 0;
    // The view is looked up again after the command, so the result is 0 when no view opened.
    F_ApiFcodes(1, &code);
    return hv_DocGetStructureView();
}

/* ---- Lists of open objects ----------------------------------------- */

/* New string: the object's path, or its file name with the flag. */
static StringT obj_name(F_ObjHandleT obj, IntT fileName)
{
    // Returns a new string that the caller frees.
    StringT path = F_ApiGetString(FV_SessionId, obj, FP_Name);
    // An object with no path gives an empty string rather than none.
    StringT out = fileName ? hv_PathGetFileName(0, path) : hv_StrCopy(hv_StrOrEmpty(path));
    F_ApiDeallocateString(&path);
    return out;
}

// Names of hv_DocsGetOpen's objects in the same order, one per object, empty names included.
F_StringsT hv_DocsGetOpenNames(IntT books, IntT hidden, IntT untitled, IntT fileName)
{
    F_StringsT out = {0, NULL};
    F_IntsT open = hv_DocsGetOpen(books, hidden, untitled);
    hv_StringsInit(&out, 0, 0);
    for (UIntT i = 0; i < open.len; ++i) {
        StringT name = obj_name((F_ObjHandleT)open.val[i], fileName);
        hv_StringsPush(&out, name);
        hv_StrFree(&name);
    }
    hv_IntsFree(&open);
    return out;
}

F_StringsT hv_DocsGetOpenNameList(IntT fullPath, IntT hidden, IntT dropCount, ConStringT prefix, F_IntsT *outIds)
{
    F_StringsT out = {0, NULL};
    // Books are never listed and untitled documents are always included.
    F_IntsT open = hv_DocsGetOpen(0, hidden, 1);
    hv_StringsInit(&out, 0, 0);
    // outIds, when given, stays parallel to the returned names, since both are pushed only for
    // non-empty names.
    if (outIds)
        hv_IntsInit(outIds, 0, 1);
    for (UIntT i = 0; i < open.len; ++i) {
        StringT name = obj_name((F_ObjHandleT)open.val[i], !fullPath);
        if (!hv_StrIsEmpty(name)) {
            // A name longer than dropCount loses its first dropCount characters and gets the
            // prefix: "C:\work\a.fm" with 8 and "..\" gives "..\a.fm"; a name of 8 characters or
            // fewer is kept whole.
            if (dropCount > 0 && (IntT)F_StrLen(name) > dropCount) {
                hv_StrDropLeft(&name, dropCount);
                hv_StrPrepend(&name, hv_StrOrEmpty(prefix));
            }
            hv_StringsPush(&out, name);
            if (outIds)
                hv_IntsPush(outIds, open.val[i]);
        }
        hv_StrFree(&name);
    }
    hv_IntsFree(&open);
    return out;
}

// Lists names of open objects, leaving out leftOut, the structure view when leaveOutView is 1,
// documents when docs is 0, and empty names.
F_StringsT hv_DocsGetOpenPaths(IntT docs, IntT books, IntT leaveOutView, IntT hidden, IntT fileName,
                               F_ObjHandleT leftOut)
{
    F_StringsT out = {0, NULL};
    F_ObjHandleT view = leaveOutView == 1 ? hv_DocGetStructureView() : 0;
    F_IntsT open = hv_DocsGetOpen(books, hidden, 1);
    hv_StringsInit(&out, 0, 0);
    for (UIntT i = 0; i < open.len; ++i) {
        F_ObjHandleT obj = (F_ObjHandleT)open.val[i];
        // With docs at 0 only books remain, whatever books asks for documents.
        if (obj == leftOut || (view && obj == view) || (!docs && !hv_IsBookId(obj)))
            continue;
        StringT name = obj_name(obj, fileName);
        if (!hv_StrIsEmpty(name))
            hv_StringsPush(&out, name);
        hv_StrFree(&name);
    }
    hv_IntsFree(&open);
    return out;
}

F_StringsT hv_BookGetDocPaths(F_ObjHandleT book)
{
    F_StringsT out = {0, NULL};
    hv_StringsInit(&out, 0, 0);
    // Paths of the book's file components in walk order; components with no path are left out.
    for (F_ObjHandleT c = hv_BookFirstComponent(book, FV_BK_FILE); c; c = hv_BookNextComponent(book, FV_BK_FILE)) {
        StringT path = F_ApiGetString(book, c, FP_Name);
        if (!hv_StrIsEmpty(path))
            hv_StringsPush(&out, path);
        F_ApiDeallocateString(&path);
    }
    return out;
}

/* ---- A book's components and their documents ------------------------ */

F_ObjHandleT hv_BookComponentFindOpen(F_ObjHandleT book, F_ObjHandleT comp)
{
    // Finds the open document of a component by its path, through the open-documents table when it
    // is active.
    StringT path = F_ApiGetString(book, comp, FP_Name);
    F_ObjHandleT found;
    /* A text that starts with a digit may be an id: hv_DocFind knows. */
    if (hv_OpenDocsTableActive() && path && !(path[0] >= '1' && path[0] <= '9'))
        found = hv_OpenDocsTableFindName(path);
    else
        found = hv_DocFind(path, 0, 1);
    // The path is freed only after the lookup that uses it.
    F_ApiDeallocateString(&path);
    return found;
}

/* Where the last answer stood: the next call, after that document in
 * the same book, goes on from its component instead of walking up to it
 * again. */
static struct {
    F_ObjHandleT book, doc, comp;
} last_selected;

// Gives the first open document, after the component whose document is after, that belongs to a
// selected component of the book or to any component with any set.
F_ObjHandleT hv_BookGetSelectedDoc(F_ObjHandleT book, F_ObjHandleT after, IntT any)
{
    // With no after document, components count from the first; otherwise they count only after the
    // one whose open document is after.
    IntT counting = after == 0;
    F_ObjHandleT c;
    if (!book)
        return 0;
    /* The remembered component must still be a document of the book
     * whose open document is the after document. */
    if (after && last_selected.book == book && last_selected.doc == after &&
        hv_BookWalkFrom(book, last_selected.comp, FV_BK_FILE) &&
        hv_BookComponentFindOpen(book, last_selected.comp) == after) {
        // The remembered place answers for the after document, so the walk resumes on the
        // component after it.
        counting = 1;
        c = hv_BookNextComponent(book, FV_BK_FILE);
    } else {
        // Otherwise the walk starts over and skips components until it reaches the after document.
        c = hv_BookFirstComponent(book, FV_BK_FILE);
    }
    // Cleared before the walk, so an answer of 0 leaves no place to resume from.
    last_selected.book = 0;
    for (; c; c = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookComponentFindOpen(book, c);
        if (!counting) {
            counting = doc == after;
            continue;
        }
        // Components without an open document are passed over even when selected.
        if (doc && (any || F_ApiGetInt(book, c, FP_ComponentIsSelected))) {
            last_selected.book = book;
            last_selected.doc = doc;
            last_selected.comp = c;
            return doc;
        }
    }
    return 0;
}

// 1 when every file component of the book has an open document, and also when book is zero.
IntT hv_BookAreAllDocsOpen(F_ObjHandleT book)
{
    IntT all = 1;
    if (!book)
        return 1;
    /* Each component's document from one table of the open documents. */
    hv_OpenDocsTableBegin();
    // Nothing is opened here; the first component without an open document ends the walk with 0.
    for (F_ObjHandleT c = hv_BookFirstComponent(book, FV_BK_FILE); c; c = hv_BookNextComponent(book, FV_BK_FILE))
        if (!hv_BookGetComponentDoc(book, c, 0, 0, 0, 0, 0, NULL)) {
            all = 0;
            break;
        }
    hv_OpenDocsTableEnd();
    return all;
}

IntT hv_BookCountDocs(F_ObjHandleT book)
{
    if (!book)
        book = hv_BookGetActive();
    // -1 when no book is given and none is active.
    if (!book)
        return -1;
    return hv_BookCountComponentsOfType(book, FV_BK_FILE);
}

/* ---- Whole-book operations ------------------------------------------ */

F_ObjHandleT hv_BookOpenAllDocs(F_ObjHandleT book, ConStringT bookPath)
{
    // Opens a book, from bookPath when no handle is given, and then the documents of its file
    // components.
    F_ObjHandleT doc;
    if (!book && !hv_StrIsEmpty(bookPath))
        book = hv_DocOpenUsual(bookPath, hv_OPEN_SHOWN);
    if (!book)
        return 0;
    hv_OpenDocsTableBegin();
    // Each step opens the next document; an open that fails ends the walk, since with open set the
    // walk does not pass a component over.
    for (doc = hv_BookGetFirstDoc(book, 1, 0); doc; doc = hv_BookGetNextDoc(book, doc, 1, 0, 0))
        ;
    hv_OpenDocsTableEnd();
    // The book is made active after its documents are opened.
    F_ApiSetId(FV_SessionId, FV_SessionId, FP_ActiveBook, book);
    return book;
}

// Saves obj itself and, for a book with components set, each component document that is already
// open.
F_ObjHandleT hv_BookSaveAll(F_ObjHandleT obj, IntT components)
{
    F_ObjHandleT saved = hv_DocSaveOwn(obj);
    if (!saved)
        return 0;
    IntT ok = 1;
    if (components && hv_IsBookId(saved)) {
        hv_OpenDocsTableBegin();
        // Closed components are passed over, and the first save that fails stops the walk and
        // makes the result 0.
        for (F_ObjHandleT doc = hv_BookGetFirstDoc(saved, 0, 1); doc && ok; doc = hv_BookGetNextDoc(saved, doc, 0, 0, 1))
            ok = hv_DocSaveOwn(doc) != 0;
        hv_OpenDocsTableEnd();
    }
    return ok ? saved : 0;
}

// Closes the open documents of the book's file components and, with closeBook, the book too; save
// is passed to each close.
IntT hv_BookCloseDocs(F_ObjHandleT book, IntT closeBook, IntT save)
{
    IntT result = 1;
    F_ObjHandleT doc, next;
    if (!book)
        return 0;
    hv_OpenDocsTableBegin();
    for (doc = hv_BookGetFirstDoc(book, 0, 1); doc; doc = next) {
        // The next document is found before doc is closed, because hv_BookGetNextDoc reads doc's
        // own path to find where it stands.
        next = hv_BookGetNextDoc(book, doc, 0, 0, 1);
        // A failed close makes the result 0 but the walk goes on with the other documents.
        if (!hv_DocClose(doc, save))
            result = 0;
    }
    hv_OpenDocsTableEnd();
    if (closeBook && !hv_DocClose(book, save))
        result = 0;
    return result;
}

// Closes open documents whose variable format TarnhollowTag equals tagValue and, when rootTag is
// given, whose root element has that tag; returns how many closed.
IntT hv_DocsCloseByTag(IntT hiddenOnly, ConStringT tagValue, ConStringT rootTag)
{
    IntT count = 0;
    F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc);
    while (d) {
        F_ObjHandleT var, root;
        StringT def = NULL, tag = NULL;
        IntT match = 0;
        // With hiddenOnly, documents on screen are never tested, so they are never closed.
        if (!hiddenOnly || !F_ApiGetInt(FV_SessionId, d, FP_IsOnScreen)) {
            // A document without the variable compares as an empty definition, so an empty
            // tagValue matches it.
            var = F_ApiGetNamedObject(d, FO_VarFmt, "TarnhollowTag");
            def = var ? F_ApiGetString(d, var, FP_Fmt) : hv_StrCopy("");
            root = hv_DocGetRootElem(d, "", 0);
            tag = root ? hv_ElemGetTag(d, root, 0) : hv_StrCopy("");
            match = hv_StrEquals(def, hv_StrOrEmpty(tagValue)) &&
                    (hv_StrIsEmpty(rootTag) || hv_StrEquals(tag, rootTag));
            hv_StrFree(&def);
            hv_StrFree(&tag);
        }
        // After a close the walk starts again from the first open document, since the closed one's
        // next link can no longer be followed.
        if (match && F_ApiClose(d, FF_CLOSE_MODIFIED) == FE_Success) {
            ++count;
            // A document that does not match, or that fails to close, is passed by, so the walk
            // cannot loop on it.
            d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc);
        } else
            d = F_ApiGetId(FV_SessionId, d, FP_NextOpenDocInSession);
    }
    return count;
}

F_ObjHandleT hv_DocSaveAs(F_ObjHandleT obj, ConStringT path)
{
    return hv_DocSaveTo(obj, path);
}

// Closes obj, when given, and deletes its file, or deletes the file at path when obj is zero; 1
// only when the delete returned 0.
IntT hv_DocCloseAndDeleteFile(F_ObjHandleT obj, ConStringT path)
{
    // The object's path is read before the close, while it is still open.
    StringT file = obj ? F_ApiGetString(FV_SessionId, obj, FP_Name) : hv_StrCopy(hv_StrOrEmpty(path));
    FilePathT *fp;
    IntT status = -1;
    if (obj)
        F_ApiClose(obj, FF_CLOSE_MODIFIED);
    // An empty name deletes nothing and gives 0.
    fp = hv_StrIsEmpty(file) ? NULL : F_PathNameToFilePath(file, NULL, FV_PathWindows);
    if (fp) {
        status = F_DeleteFile(fp);
        F_FilePathFree(fp);
    }
    hv_StrFree(&file);
    return status == 0;
}

/* ---- The session's integers ------------------------------------------ */

void hv_SessionSetInts(IntT v92, IntT v91, IntT v93)
{
    // v92 goes to FP_Displaying, v91 to FP_Reformatting and v93 to FP_ApplyFormatRules.
    const IntT nums[3] = {FP_Displaying, FP_Reformatting, FP_ApplyFormatRules};
    const IntT values[3] = {v92, v91, v93};
    IntT i;
    // A negative value leaves its property as it is, and a property already at its value is not
    // set again.
    for (i = 0; i < 3; ++i)
        if (values[i] >= 0 && F_ApiGetInt(FV_SessionId, FV_SessionId, nums[i]) != values[i])
            F_ApiSetInt(FV_SessionId, FV_SessionId, nums[i], values[i]);
}
