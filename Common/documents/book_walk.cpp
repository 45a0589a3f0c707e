/*
 * book_walk.cpp -- the book component walk.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/book_walk.h"

#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

hv_BookWalkStateT hv_BookWalkState = {{0, NULL}, {0, NULL}, {0, NULL}};
static IntT book_walk_made = 0;
/* The files FrameMaker opened as books for a look-up; usually none. */
static F_StringsT book_files = {0, NULL};

void hv_BookWalkReset(IntT force)
{
    if (!book_walk_made) {
        hv_IntsInit(&hv_BookWalkState.books, 0, 0);
        hv_IntsInit(&hv_BookWalkState.current, 0, 0);
        hv_IntsInit(&hv_BookWalkState.steps, 0, 0);
        book_walk_made = 1;
    } else if (force) {
        hv_IntsInit(&hv_BookWalkState.books, 0, 1);
        hv_IntsInit(&hv_BookWalkState.current, 0, 1);
        hv_IntsInit(&hv_BookWalkState.steps, 0, 1);
        hv_StringsFree(&book_files);
    }
}

static IntT book_file_at(ConStringT path)
{
    for (UIntT i = 0; i < book_files.len; ++i)
        if (hv_PathsSame(book_files.val[i], path))
            return (IntT)i;
    return -1;
}

void hv_BookNoteFileIsBook(ConStringT path, IntT isBook)
{
    IntT at;
    if (hv_StrIsEmpty(path))
        return;
    at = book_file_at(path);
    if (isBook && at < 0)
        hv_StringsPush(&book_files, path);
    else if (!isBook && at >= 0)
        hv_StringsRemoveAt(&book_files, at);
}

IntT hv_BookComponentIsBook(F_ObjHandleT book, F_ObjHandleT comp)
{
    StringT path;
    IntT is = 0;
    if (!book || !comp || F_ApiGetInt(book, comp, FP_ComponentType) != FV_BK_FILE)
        return 0;
    path = F_ApiGetString(book, comp, FP_Name);
    if (!hv_StrIsEmpty(path)) {
        /* FrameMaker tells what a file is by what it opens it as; a
         * file's name tells nothing. */
        for (F_ObjHandleT b = F_ApiGetId(0, 0, FP_FirstOpenBook); b && !is;
             b = F_ApiGetId(0, b, FP_NextOpenBookInSession)) {
            StringT open = F_ApiGetString(0, b, FP_Name);
            is = hv_PathsSame(open, path);
            F_ApiDeallocateString(&open);
        }
        if (!is && book_files.len > 0)
            is = book_file_at(path) >= 0;
    }
    F_ApiDeallocateString(&path);
    return is;
}

/* A book inside the book is a file component but no document: the walks
 * over documents pass it over, and the commands name it (see
 * hv_BookLeftOutBooksNote), so that no command takes a book for a
 * chapter that is not open, opens it as one, or saves and closes it. */
static IntT type_matches(F_ObjHandleT book, F_ObjHandleT comp, IntT type)
{
    if (type == hv_COMPONENT_ANY)
        return 1;
    if (F_ApiGetInt(book, comp, FP_ComponentType) != type)
        return 0;
    return type != FV_BK_FILE || !hv_BookComponentIsBook(book, comp);
}

static void drop_entry(IntT at)
{
    hv_IntsRemove(&hv_BookWalkState.books, 0, at);
    hv_IntsRemove(&hv_BookWalkState.current, 0, at);
    hv_IntsRemove(&hv_BookWalkState.steps, 0, at);
}

/* The book's walk stands on the component, as if it had just gone down
 * to it. */
static void stand_on(F_ObjHandleT book, F_ObjHandleT comp)
{
    IntT at = hv_IntsFind(&hv_BookWalkState.books, (IntT)book);
    if (at < 0) {
        hv_IntsPush(&hv_BookWalkState.books, (IntT)book);
        hv_IntsPush(&hv_BookWalkState.current, (IntT)comp);
        hv_IntsPush(&hv_BookWalkState.steps, 1);
    } else {
        hv_BookWalkState.current.val[at] = (IntT)comp;
        hv_BookWalkState.steps.val[at] = 1;
    }
}

F_ObjHandleT hv_BookFirstComponent(F_ObjHandleT book, IntT type)
{
    F_ObjHandleT first;
    if (!book)
        return 0;
    hv_BookWalkReset(0);
    first = F_ApiGetId(book, book, FP_FirstComponentInBook);
    stand_on(book, first);
    if (first && type_matches(book, first, type))
        return first;
    return hv_BookNextComponent(book, type);
}

/* At most 10,000 steps per call. Only a damaged component chain uses them
 * all; the call then says so and gives 0, never a component of a type
 * the caller did not ask for, and the walk stays where it stopped. */
F_ObjHandleT hv_BookNextComponent(F_ObjHandleT book, IntT type)
{
    IntT at, n, step;
    F_ObjHandleT cur, next = 0;
    if (!book)
        return 0;
    hv_BookWalkReset(0);
    at = hv_IntsFind(&hv_BookWalkState.books, (IntT)book);
    if (at < 0)
        return 0;
    cur = (F_ObjHandleT)hv_BookWalkState.current.val[at];
    step = hv_BookWalkState.steps.val[at];
    for (n = 0; n < 10000; ++n) {
        next = 0;
        if (step != 3 && cur && (next = F_ApiGetId(book, cur, FP_FirstComponentInBookComponent)) != 0)
            step = 1;
        else if (cur && (next = F_ApiGetId(book, cur, FP_NextComponentInBook)) != 0)
            step = 2;
        else {
            next = cur ? F_ApiGetId(book, cur, FP_BookComponentParent) : 0;
            step = 3;
        }
        cur = next;
        hv_BookWalkState.current.val[at] = (IntT)cur;
        hv_BookWalkState.steps.val[at] = step;
        if (!cur) {
            drop_entry(at);
            return 0;
        }
        if (step != 3 && type_matches(book, cur, type))
            return cur;
    }
    F_ApiAlert("Endless loop in hv_BookNextComponent()! The components of the book form a loop. This is a critical error. Please contact Tarnhollow.",
               FF_ALERT_CONTINUE_WARN);
    return 0;
}

IntT hv_BookWalkFrom(F_ObjHandleT book, F_ObjHandleT comp, IntT type)
{
    if (!book || !comp)
        return 0;
    /* A component of the book answers its type; any other object, or
     * one taken out of the book, does not. */
    IntT own = F_ApiGetInt(book, comp, FP_ComponentType);
    if ((own != FV_BK_FILE && own != FV_BK_FOLDER && own != FV_BK_GROUP) || !type_matches(book, comp, type))
        return 0;
    hv_BookWalkReset(0);
    stand_on(book, comp);
    return 1;
}

IntT hv_BookCountComponentsOfType(F_ObjHandleT book, IntT type)
{
    IntT n = 0;
    F_ObjHandleT comp;
    if (!book)
        return 0;
    for (comp = hv_BookFirstComponent(book, type); comp; comp = hv_BookNextComponent(book, type))
        ++n;
    return n;
}

F_ObjHandleT hv_BookGetWalkComponent(F_ObjHandleT book)
{
    IntT at;
    if (!book)
        return 0;
    hv_BookWalkReset(0);
    at = hv_IntsFind(&hv_BookWalkState.books, (IntT)book);
    return at < 0 ? 0 : (F_ObjHandleT)hv_BookWalkState.current.val[at];
}

IntT hv_BookDeleteEmptyFolders(F_ObjHandleT book, IntT folders, IntT groups)
{
    F_IntsT empty = {0, NULL};
    F_ObjHandleT comp;
    IntT deleted = 0;
    UIntT i;
    if (!book)
        return 0;
    hv_IntsInit(&empty, 0, 0);
    for (comp = hv_BookFirstComponent(book, hv_COMPONENT_ANY); comp;
         comp = hv_BookNextComponent(book, hv_COMPONENT_ANY)) {
        IntT type = F_ApiGetInt(book, comp, FP_ComponentType);
        if (!F_ApiGetId(book, comp, FP_FirstComponentInBookComponent) &&
            ((folders && type == FV_BK_FOLDER) || (groups && type == FV_BK_GROUP)))
            hv_IntsPush(&empty, (IntT)comp);
    }
    /* Only the deletions FrameMaker carried out count. */
    for (i = 0; i < empty.len; ++i)
        if (hv_ApiDelete(book, (F_ObjHandleT)empty.val[i]))
            ++deleted;
    hv_IntsFree(&empty);
    return deleted;
}

StringT hv_BookLeftOutBooksNote(F_ObjHandleT book, IntT selectedOnly)
{
    StringT note = hv_StrCopy("");
    StringT own = F_ApiGetString(FV_SessionId, book, FP_Name);
    IntT any = 0;
    for (F_ObjHandleT c = hv_BookFirstComponent(book, hv_COMPONENT_ANY); c;
         c = hv_BookNextComponent(book, hv_COMPONENT_ANY)) {
        if (!hv_BookComponentIsBook(book, c) || (selectedOnly && F_ApiGetInt(book, c, FP_ComponentIsSelected) != 1))
            continue;
        StringT path = F_ApiGetString(book, c, FP_Name);
        /* A book listed among its own components holds nothing the
         * command left out: it is the book the command ran on. */
        if (!hv_PathsSame(path, own)) {
            if (!any)
                hv_StrAppend(&note, "\n\nNOTE: The following books inside the book were left out, and the documents they hold were not processed (run the command on each of these books):\n");
            any = 1;
            hv_StrAppendMany(&note, "\n - ", path, NULL, NULL, NULL);
        }
        F_ApiDeallocateString(&path);
    }
    F_ApiDeallocateString(&own);
    return note;
}
