/*
 * open_save_close.cpp -- opening, saving and closing with fixed script
 * parameters, and the view check before visible opens (see
 * open_save_close.h).
 */
#include "Common/documents/open_save_close.h"

#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

IntT hv_ViewSwitchMode = 1;
StringT hv_ViewQuestion = NULL;

#define VIEW_QUESTION_BODY                                                                              \
    "The plugin is attempting to open a file that cannot be opened in the current view. It will have " \
    "to switch to the WYSIWYG view to complete the operation. Would you like to switch to that view "  \
    "now? If you click \"No\", this operation will be aborted.\n\nCurrent view: %s\nFile path: %s"

/* One (property, value) setting of a parameter list. */
typedef struct {
    IntT prop;
    IntT value;
} PropSetting;

void hv_PropValsSetInt(F_PropValsT *params, IntT propNum, IntT value)
{
    IntT i = F_ApiGetPropIndex(params, propNum);
    if (i < 0)
        return;
    params->val[i].propVal.valType = FT_Integer;
    params->val[i].propVal.u.ival = value;
}

void hv_PropValsSetString(F_PropValsT *params, IntT propNum, ConStringT value)
{
    IntT i = F_ApiGetPropIndex(params, propNum);
    if (i < 0)
        return;
    if (params->val[i].propVal.valType == FT_String)
        F_ApiDeallocateString(&params->val[i].propVal.u.sval);
    params->val[i].propVal.valType = FT_String;
    params->val[i].propVal.u.sval = hv_StrCopy(value);
}

static void set_all(F_PropValsT *params, const PropSetting *settings, IntT count)
{
    for (IntT i = 0; i < count; ++i)
        hv_PropValsSetInt(params, settings[i].prop, settings[i].value);
}

/* Bounded append of n bytes of text at *len in buf (size bytes). */
static void put(char *buf, UIntT size, UIntT *len, ConStringT text, UIntT n)
{
    if (*len + 1 >= size)
        return;
    if (n > size - 1 - *len)
        n = size - 1 - *len;
    for (UIntT i = 0; i < n; ++i)
        buf[*len + i] = text[i];
    *len += n;
    buf[*len] = '\0';
}

/* The view question filled in with the view and the path, without using
 * the question as a format: each "%s" takes the next value, "%%" is one
 * "%", anything else is copied as it is. When the whole would exceed the
 * cap, the path is shortened to "..." and its last bytes (cut at a
 * character boundary), and only then the view. */
static StringT fill_view_question(ConStringT question, ConStringT view, ConStringT path)
{
    char buf[hv_VIEW_QUESTION_MAX + 1];
    UIntT fixed = 0;
    for (ConStringT q = question; *q; ++q) {
        if (q[0] == '%' && (q[1] == 's' || q[1] == '%'))
            ++q;
        ++fixed;
    }
    UIntT viewLen = F_StrLen(view), pathLen = F_StrLen(path);
    ConStringT pathShown = path;
    IntT ellipsis = 0;
    if (fixed + viewLen + pathLen > hv_VIEW_QUESTION_MAX) {
        UIntT room = hv_VIEW_QUESTION_MAX > fixed + viewLen + 3 ? hv_VIEW_QUESTION_MAX - fixed - viewLen - 3 : 0;
        if (room < 64 && pathLen > 64)
            room = 64;   /* the view gives way, so some of the path shows */
        if (pathLen > room) {
            pathShown = path + (pathLen - room);
            while (*pathShown && ((unsigned char)*pathShown & 0xC0) == 0x80)
                ++pathShown;
            pathLen = F_StrLen(pathShown);
            ellipsis = 1;
        }
    }
    UIntT len = 0;
    buf[0] = '\0';
    IntT value = 0;
    for (ConStringT q = question; *q; ++q) {
        if (q[0] == '%' && q[1] == '%') {
            put(buf, sizeof buf, &len, "%", 1);
            ++q;
        } else if (q[0] == '%' && q[1] == 's') {
            if (value == 0) {
                /* Leave room for the rest of the question and the path. */
                UIntT reserve = fixed + (ellipsis ? 3 : 0) + pathLen;
                UIntT room = reserve < hv_VIEW_QUESTION_MAX ? hv_VIEW_QUESTION_MAX - reserve : 0;
                UIntT n = viewLen < room ? viewLen : (UIntT)hv_StrUTF8FitBytes(view, (IntT)room);
                put(buf, sizeof buf, &len, view, n);
            } else if (value == 1) {
                if (ellipsis)
                    put(buf, sizeof buf, &len, "...", 3);
                put(buf, sizeof buf, &len, pathShown, pathLen);
            }
            ++value;
            ++q;
        } else {
            put(buf, sizeof buf, &len, q, 1);
        }
    }
    return hv_StrCopy(buf);
}

/* The question behind the client's header: "--> NAME message <--". */
static void set_question(ConStringT body)
{
    StringT client = F_ApiClientName();
    StringT q = hv_StrCopy("--> ");
    hv_StrAppendMany(&q, client, " message <--\n\n", body, NULL, NULL);
    hv_StrFree(&hv_ViewQuestion);
    hv_ViewQuestion = q;
    hv_StrFree(&client);
}

IntT hv_DocCheckViewForOpen(ConStringT path)
{
    if (hv_StrIsEmpty(hv_ViewQuestion))
        set_question(VIEW_QUESTION_BODY);
    StringT view = F_ApiGetString(FV_SessionId, FV_SessionId, FP_ActiveView);
    if (hv_StrEndsWith(path, ".xml", 0) || hv_StrIndexOf(view, "WYSIWYG", 0, 0) >= 0) {
        hv_StrFree(&view);
        return 1;
    }
    IntT yes = 1;
    if (hv_ViewSwitchMode == 1 || hv_ViewSwitchMode == 2) {
        StringT question = fill_view_question(hv_ViewQuestion, view, path);
        yes = F_ApiAlert(question, FF_ALERT_YES_DEFAULT) == 0;
        hv_StrFree(&question);
        if (hv_ViewSwitchMode == 2)
            hv_ViewSwitchMode = 4;
    }
    hv_StrFree(&view);
    if (!yes)
        return 0;
    F_ApiSetString(FV_SessionId, FV_SessionId, FP_ActiveView, hv_WYSIWYG_VIEW);
    return 1;
}

void hv_DocSetViewPrompt(ConStringT text, IntT mode)
{
    if (!hv_StrIsEmpty(text))
        set_question(text);
    if (mode >= 0)
        hv_ViewSwitchMode = mode;
}

/* The arguments of hv_DocOpen that decide what it writes into the open
 * list; every open and list variant writes what hv_DocOpen would for some
 * of them, less some entries, and then its own. */
typedef struct {
    IntT arg3, arg4, arg5, hidden, arg7;
} OpenArgs;

/* Writes hv_DocOpen's settings for the arguments into the list, every
 * entry but those named in left, which keep what the list holds. */
static void put_open_settings(F_PropValsT *params, const OpenArgs *a, const IntT *left, IntT leftCount)
{
    /* The entries platform/fapi_opensave.h declares go by name, the
     * others by FrameMaker's number. */
    const PropSetting settings[] = {
        {2, a->arg4 ? 0 : 1},
        {18, a->arg5 ? 7 : 0},
        {7, 0},
        {43, 0},
        {3, 1},
        {17, a->arg5 ? 7 : 0},
        {20, 1},
        {23, a->arg4 ? 1 : 0},
        {28, a->arg4 ? 1 : 0},
        {22, a->arg4 ? 1 : 0},
        {25, a->arg4 ? 1 : 0},
        {19, a->arg5 ? 1 : 0},
        {FS_MakeVisible, a->hidden ? 0 : 1},
        {FS_NewDoc, a->arg3 ? 1 : 0},
        {41, 0},
        {42, 0},
        {30, 0},
        {40, a->arg7 ? 1 : 0},
        {24, a->arg4 ? 1 : 11},
        {15, 3},
        {35, 3},
        {36, 3},
        {14, 3},
    };
    for (UIntT i = 0; i < sizeof settings / sizeof settings[0]; ++i) {
        IntT keep = 0;
        for (IntT k = 0; k < leftCount && !keep; ++k)
            keep = left[k] == settings[i].prop;
        if (!keep)
            hv_PropValsSetInt(params, settings[i].prop, settings[i].value);
    }
}

/* Runs the platform's open on the file with a fresh default list holding
 * hv_DocOpen's settings for the arguments (less those left), then the
 * open's own; releases the list and the return list's contents. */
static F_ObjHandleT open_with(ConStringT file, const OpenArgs *a, const IntT *left, IntT leftCount,
                              const PropSetting *own, IntT ownCount)
{
    F_PropValsT *ret = NULL;
    F_PropValsT params = F_ApiGetOpenDefaultParams();
    put_open_settings(&params, a, left, leftCount);
    set_all(&params, own, ownCount);
    F_ObjHandleT id = F_ApiOpen(file, &params, &ret);
    hv_OpenDocsTableNoteOpened(id);
    F_ApiDeallocatePropVals(&params);
    if (ret)
        F_ApiDeallocatePropVals(ret);
    return id;
}

static F_ObjHandleT save_with(F_ObjHandleT docId, ConStringT path, F_PropValsT *params)
{
    F_PropValsT *ret = NULL;
    F_ObjHandleT id = F_ApiSave(docId, path, params, &ret);
    hv_OpenDocsTableNoteSaved(docId);
    F_ApiDeallocatePropVals(params);
    if (ret)
        F_ApiDeallocatePropVals(ret);
    return id;
}

F_ObjHandleT hv_DocOpen(ConStringT path, F_ObjHandleT docId, IntT arg3, IntT arg4, IntT arg5,
                        IntT hidden, IntT arg7)
{
    if (!hidden && !hv_DocCheckViewForOpen(path))
        return 0;
    StringT file = docId && arg3 ? F_ApiGetString(FV_SessionId, docId, FP_Name) : hv_StrCopy(path);
    const OpenArgs args = {arg3, arg4, arg5, hidden, arg7};
    F_ObjHandleT id = open_with(file, &args, NULL, 0, NULL, 0);
    hv_StrFree(&file);
    if (id && hidden)
        F_ApiSetInt(FV_SessionId, id, FP_IsOnScreen, 0);
    return id;
}

/* The save type chosen by the path's ending. */
static IntT save_type_by_name(ConStringT path)
{
    static const struct {
        const char *ending;
        IntT type;
    } endings[] = {{".xml", FV_SaveFmtXml}, {".sgml", FV_SaveFmtSgml}, {".mif", FV_SaveFmtInterchange},
                   {".txt", FV_SaveFmtText}, {".pdf", FV_SaveFmtPdf}};
    for (UIntT i = 0; i < sizeof endings / sizeof endings[0]; ++i)
        if (hv_StrEndsWith(path, endings[i].ending, 0))
            return endings[i].type;
    return FV_SaveFmtBinary;
}

F_ObjHandleT hv_DocSave(F_ObjHandleT docId, ConStringT target, IntT saveType, IntT arg4, IntT arg5,
                        IntT arg6)
{
    StringT path = NULL;
    StringT app = hv_StrCopy("");
    ConStringT sep = target ? hv_StrStr((StringT)target, "::") : NULL;
    if (sep) {
        /* The first piece is the path, the second the application; any
         * later pieces are not used. */
        UIntT n = (UIntT)(sep - target);
        path = hv_StrCopy(target);
        hv_StrTruncate(&path, (IntT)n, -1);
        ConStringT rest = sep + 2;
        ConStringT next = hv_StrStr((StringT)rest, "::");
        hv_StrAssign(&app, rest);
        if (next)
            hv_StrTruncate(&app, (IntT)(next - rest), -1);
    } else if (!hv_StrIsEmpty(target)) {
        path = hv_StrCopy(target);
    }
    if (hv_StrEquals(path, "")) {
        hv_StrFree(&path);
        path = F_ApiGetString(FV_SessionId, docId, FP_Name);
    }
    if (saveType < 0)
        saveType = save_type_by_name(path);
    IntT ownName = hv_StrIsEmpty(target);

    F_PropValsT params = F_ApiGetSaveDefaultParams();
    const PropSetting settings[] = {
        {2, arg4 ? 0 : 1}, {17, arg4 ? 7 : 0}, {19, arg4 ? 1 : 0}, {21, arg4 ? 1 : 0},
        {6, arg5 ? 0 : 1}, {3, arg6 ? 0 : 1},
    };
    set_all(&params, settings, (IntT)(sizeof settings / sizeof settings[0]));
    if (saveType == hv_SAVE_RTF) {
        hv_PropValsSetInt(&params, FS_FileType, FV_SaveFmtFilter);
        hv_PropValsSetString(&params, FS_SaveFileTypeHint, hv_RTF_FILE_TYPE_HINT);
    } else {
        hv_PropValsSetInt(&params, FS_FileType, saveType);
    }
    hv_PropValsSetInt(&params, 12, 0);
    if (ownName && saveType == FV_SaveFmtBinary) {
        hv_PropValsSetInt(&params, FS_SaveMode, 0);
        hv_PropValsSetInt(&params, FS_SaveAsModeName, FV_SaveAsUseFileName);
    } else {
        hv_PropValsSetInt(&params, FS_SaveMode, 1);
        hv_PropValsSetInt(&params, FS_SaveAsModeName, FV_SaveAsNameProvided);
    }
    if (saveType == FV_SaveFmtXml || saveType == FV_SaveFmtSgml)
        hv_PropValsSetString(&params, FS_StructuredSaveApplication, app);

    F_ObjHandleT id = save_with(docId, path, &params);
    hv_StrFree(&path);
    hv_StrFree(&app);
    return id;
}

IntT hv_DocClose(F_ObjHandleT docId, IntT save)
{
    if (!docId)
        return 0;
    IntT kind = hv_ObjGetOpenKind(0, docId);
    if (kind != hv_KIND_DOC && kind != hv_KIND_BOOK)
        return 0;
    if (kind == hv_KIND_DOC && F_ApiGetId(FV_SessionId, docId, FP_FirstPgfFmtInDoc) == 0)
        return 0;
    if (save && hv_DocSaveOwn(docId) == 0)
        return 0;
    /* A close FrameMaker refused leaves the object open: nothing closed. */
    return F_ApiClose(docId, FF_CLOSE_MODIFIED) == FE_Success ? 1 : 0;
}

/* ---- Variants ---------------------------------------------------- */

#define COUNT(a) ((IntT)(sizeof(a) / sizeof((a)[0])))

/* The open variants start from arguments 3 to 7 of 0, 1, 0, 0, 1 and
 * leave 7, 43 and 41 at the platform's defaults. */
static const OpenArgs variant_open = {0, 1, 0, 0, 1};
static const IntT variant_left[] = {7, 43, 41};

/* Opens the file after the view check on the path, with the variants'
 * settings changed by the overrides. */
static F_ObjHandleT open_variant(ConStringT checkPath, ConStringT file, const PropSetting *overrides,
                                 IntT count)
{
    if (!hv_DocCheckViewForOpen(checkPath))
        return 0;
    return open_with(file, &variant_open, variant_left, COUNT(variant_left), overrides, count);
}

F_ObjHandleT hv_DocOpenPreset1(ConStringT path)
{
    static const PropSetting o[] = {{17, 5}, {24, 11}};
    return open_variant(path, path, o, COUNT(o));
}

F_ObjHandleT hv_DocOpenPreset2(ConStringT path)
{
    static const PropSetting o[] = {{17, 0}, {18, 0}, {24, 11}};
    return open_variant(path, path, o, COUNT(o));
}

F_ObjHandleT hv_DocOpenPreset3(ConStringT path)
{
    static const PropSetting o[] = {{17, 0}, {18, 0}, {24, 11}, {FS_NewDoc, 1}};
    return open_variant(path, path, o, COUNT(o));
}

F_ObjHandleT hv_DocOpenPreset4(ConStringT path)
{
    static const PropSetting o[] = {{24, 11}};
    return open_variant(path, path, o, COUNT(o));
}

F_ObjHandleT hv_DocOpenPreset5(ConStringT path)
{
    static const PropSetting o[] = {{24, 11}, {FS_MakeVisible, 0}};
    return open_variant(path, path, o, COUNT(o));
}

F_ObjHandleT hv_DocOpenPreset6(ConStringT path, IntT hidden)
{
    static const PropSetting shown[] = {{24, 11}};
    static const PropSetting off[] = {{24, 11}, {7, 0}, {FS_MakeVisible, 0}};
    return hidden ? open_variant(path, path, off, COUNT(off)) : open_variant(path, path, shown, COUNT(shown));
}

/* The hidden and shown opens of a document's own file or a path. */
static F_ObjHandleT open_own_file(F_ObjHandleT docId, ConStringT path, IntT show)
{
    const PropSetting o[] = {{FS_MakeVisible, show}, {FS_NewDoc, 1}, {24, 11}};
    StringT file = docId ? F_ApiGetString(FV_SessionId, docId, FP_Name) : hv_StrCopy(path);
    F_ObjHandleT id = open_variant(file, file, o, COUNT(o));
    hv_StrFree(&file);
    if (id)
        F_ApiSetInt(FV_SessionId, id, FP_IsOnScreen, show);
    return id;
}

F_ObjHandleT hv_DocOpenHidden(F_ObjHandleT docId, ConStringT path)
{
    return open_own_file(docId, path, 0);
}

F_ObjHandleT hv_DocOpenShown(F_ObjHandleT docId, ConStringT path)
{
    return open_own_file(docId, path, 1);
}

/* The list variants start from arguments 3 to 7 of 0, 1, 1, 0, 1 (the
 * fourth from 1, 1, 1, 0, 1) and leave 7, 43, 41 and 20 (the fourth 18,
 * 17 and 19 too) as the caller's list has them; 24 is theirs, 11. */
static const OpenArgs list_open = {0, 1, 1, 0, 1};
static const OpenArgs list_open4 = {1, 1, 1, 0, 1};
static const IntT list_left[] = {7, 43, 41, 20, 24};
static const IntT list_left4[] = {7, 43, 41, 20, 24, 18, 17, 19};

static void put_list_preset1(F_PropValsT *params)
{
    put_open_settings(params, &list_open, list_left, COUNT(list_left));
    hv_PropValsSetInt(params, 24, 11);
}

void hv_OpenParmsPreset1(F_PropValsT *params)
{
    put_list_preset1(params);
}

void hv_OpenParmsPreset2(F_PropValsT *params)
{
    static const PropSetting o[] = {{FS_MakeVisible, 0}, {41, 1}};
    put_list_preset1(params);
    set_all(params, o, COUNT(o));
}

void hv_OpenParmsPreset3(F_PropValsT *params)
{
    static const PropSetting o[] = {{18, 0}, {17, 0}, {FS_MakeVisible, 0}};
    put_list_preset1(params);
    set_all(params, o, COUNT(o));
}

void hv_OpenParmsPreset4(F_PropValsT *params)
{
    put_open_settings(params, &list_open4, list_left4, COUNT(list_left4));
    hv_PropValsSetInt(params, 24, 11);
}

/* Saves under the path, as it is given, with the settings. */
static F_ObjHandleT save_variant(F_ObjHandleT docId, ConStringT path, const PropSetting *settings, IntT count)
{
    F_PropValsT params = F_ApiGetSaveDefaultParams();
    set_all(&params, settings, count);
    return save_with(docId, path, &params);
}

static F_ObjHandleT save_preset1_as(F_ObjHandleT docId, ConStringT target, IntT fileType)
{
    IntT given = !hv_StrIsEmpty(target);
    const PropSetting s[] = {{2, 0}, {6, 1}, {3, 1}, {FS_FileType, fileType}, {12, 0},
                             {FS_SaveMode, given ? 1 : 0}, {FS_SaveAsModeName, given ? FV_SaveAsNameProvided : FV_SaveAsUseFileName}};
    StringT path = given ? hv_StrCopy(target) : F_ApiGetString(FV_SessionId, docId, FP_Name);
    F_ObjHandleT id = save_variant(docId, path, s, COUNT(s));
    hv_StrFree(&path);
    return id;
}

F_ObjHandleT hv_DocSavePreset1(F_ObjHandleT docId, ConStringT target)
{
    return save_preset1_as(docId, target, FV_SaveFmtBinary);
}

F_ObjHandleT hv_DocSavePreset2(F_ObjHandleT docId, ConStringT target)
{
    F_ObjHandleT id = save_preset1_as(docId, target, FV_SaveFmtInterchange);
    F_ApiPrintFAErrno();
    return id;
}

F_ObjHandleT hv_DocSavePreset3(F_ObjHandleT docId, ConStringT path)
{
    static const PropSetting s[] = {{2, 0}, {6, 1}, {3, 1}, {FS_FileType, FV_SaveFmtBinary},
                                    {12, 0}, {FS_SaveAsModeName, FV_SaveAsNameProvided}, {FS_SaveMode, 1}};
    return save_variant(docId, path, s, COUNT(s));
}

F_ObjHandleT hv_DocSavePreset4(F_ObjHandleT docId, ConStringT path)
{
    static const PropSetting s[] = {{2, 1}, {6, 1}, {3, 1}, {FS_FileType, FV_SaveFmtXml},
                                    {12, 0}, {FS_SaveAsModeName, FV_SaveAsNameProvided}, {FS_SaveMode, 0}};
    return save_variant(docId, path, s, COUNT(s));
}

F_ObjHandleT hv_DocSavePreset5(F_ObjHandleT docId, ConStringT path)
{
    static const PropSetting s[] = {{2, 0}, {6, 1}, {3, 1}, {FS_FileType, FV_SaveFmtXml},
                                    {12, 0}, {FS_SaveAsModeName, FV_SaveAsNameProvided}, {FS_SaveMode, 1}};
    return save_variant(docId, path, s, COUNT(s));
}
