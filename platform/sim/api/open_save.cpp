// open_save.cpp -- F_ApiOpen and F_ApiSave, their default parameter lists
// and the look-up in such a list: each call is recorded for the spy as the
// plug-in made it, with the return list of its status (files/open_save.h);
// and the test of one status bit of any return list.
#include <vector>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_graphics.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

namespace {

// Whether a fault armed for this open or save fails it: one armed for the
// file it reads or writes first, then one armed for any.
bool faultedOn(Session &s, Fault op, const std::string &path)
{
    auto host = path.empty() ? std::nullopt : s.area<WinFs>().toHost(path);
    return takeFault(s, host ? fileFault(op, *host) : FaultKey(op));
}

// The common start of an open or a save: no return list yet, a session
// to act in, and the call recorded as the plug-in made it.
Session *beginOpenSave(OpenSaveCall &call, OpenSaveCall::What what, Handle object, ConStringT file,
                       const F_PropValsT *params, F_PropValsT **returnList)
{
    if (returnList)
        *returnList = nullptr;
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return nullptr;
    }
    call.what = what;
    call.object = object;
    call.file = str(file);
    recordParams(call.params, params);
    return s;
}

// The status bit that says why an open or save failed with the code.
int failureBit(OpenSaveCall::What what, int code)
{
    switch (code) {
    case FE_Canceled: return FV_UserCanceled;
    case FE_NotFound: return FV_FileNotFound;
    case FE_BadName: return FV_BadFileName;
    case FE_BadDocId: return FV_BadSaveObjectId;
    case FE_BadParameter:
        return what == OpenSaveCall::Open ? FV_BadFileType : FV_BadSaveScriptValue;
    default:       // a system error, a failure a test asked for
        return what == OpenSaveCall::Open ? FV_FileNotReadable : FV_FileNotWritable;
    }
}

// The common end: the error number on failure, the spy's record and the
// return list: the status bits (why it failed; what else happened), the
// code, and the file as FrameMaker names it.
Handle endOpenSave(Session &s, OpenSaveCall &call, Handle id, int status, bool wasOpen, F_PropValsT **returnList)
{
    auto &os = s.area<OpenSaveState>();
    if (!id)
        fail(status);
    call.result = id;
    os.calls.push_back(call);
    if (!returnList)
        return id;
    int bits = 0;
    std::string name;
    if (const Document *d = id ? s.area<DocState>().doc(id) : nullptr) {
        // The file opened, or the file written (a copy's, not the
        // document's own).
        name = call.what == OpenSaveCall::Save && !call.file.empty()
                   ? s.area<WinFs>().canonical(call.file).value_or(call.file)
                   : d->path;
        if (d->kind() == kBook)
            bits |= 1 << FV_FileIsBook;
        if (d->xmlInstance)
            bits |= 1 << FV_FileIsXml;
        if (call.what == OpenSaveCall::Open && wasOpen)
            bits |= 1 << FV_FileWasOpen;
    } else if (id == 0) {
        // An open of an empty name names no file at all.
        bits |= 1 << (call.what == OpenSaveCall::Open && call.file.empty() ? FV_BadFileName
                                                                            : failureBit(call.what, status));
    }
    if (call.what == OpenSaveCall::Save && id && (call.intParam(FS_FileType) == FV_SaveFmtXml))
        bits |= 1 << FV_FileIsXml;
    const bool open = call.what == OpenSaveCall::Open;
    *returnList = os.newReturnList({{open ? FS_OpenStatus : FS_SaveStatus, bits},
                                    {open ? FS_OpenNativeError : FS_SaveNativeError, status},
                                    {open ? FS_OpenedFileName : FS_SavedFileName, name}});
    return id;
}

F_PropValsT defaultList(int count, bool save)
{
    F_PropValsT list = newIntParamList(count);
    if (!list.val)
        return list;
    const std::vector<int> strings = save ? std::vector<int>{FS_SaveFileTypeHint, FS_StructuredSaveApplication}
                                          : std::vector<int>{FS_StructuredOpenApplication};
    for (int num : strings) {
        list.val[num - 1].propVal.valType = FT_String;
        list.val[num - 1].propVal.u.sval = heapString("");
    }
    // Shown on screen unless asked otherwise; saved as a FrameMaker document.
    if (!save)
        list.val[FS_MakeVisible - 1].propVal.u.ival = 1;
    return list;
}

} // namespace

} // namespace fmsim

using fmsim::Session;

extern "C" {

F_ObjHandleT F_ApiOpen(ConStringT fileName, F_PropValsT *params, F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    fmsim::OpenSaveCall call;
    Session *s = fmsim::beginOpenSave(call, fmsim::OpenSaveCall::Open, 0, fileName, params, returnList);
    if (!s)
        return 0;
    int status = FE_Success;
    fmsim::Handle id = 0;
    const bool wasOpen = !call.file.empty() && call.intParam(FS_NewDoc) != 1 &&
                         fmsim::openObjectOfFile(*s, call.file);
    if (fmsim::faultedOn(*s, fmsim::Fault::Open, call.file))
        status = FE_SystemError;
    else if (call.file.empty())
        status = FE_BadParameter;
    else
        id = fmsim::openFile(*s, call.file, call.intParam(FS_MakeVisible) != 0,
                             call.intParam(FS_NewDoc) == 1, status, call.stringParam(FS_StructuredOpenApplication));
    return fmsim::endOpenSave(*s, call, id, status, wasOpen, returnList);
}

F_ObjHandleT F_ApiSave(F_ObjHandleT docId, ConStringT saveAsName, F_PropValsT *params,
                       F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    fmsim::OpenSaveCall call;
    Session *s = fmsim::beginOpenSave(call, fmsim::OpenSaveCall::Save, docId, saveAsName, params, returnList);
    if (!s)
        return 0;
    int type = call.intParam(FS_FileType);
    const fmsim::Document *d = s->area<fmsim::DocState>().doc(docId);
    int status = fmsim::faultedOn(*s, fmsim::Fault::Save, call.file.empty() && d ? d->path : call.file)
                     ? FE_SystemError
                     : fmsim::saveFile(*s, docId, call.file, type < 0 ? FV_SaveFmtBinary : type,
                                       call.stringParam(FS_StructuredSaveApplication),
                                       call.intParam(FS_SaveAsModeName) == FV_SaveAsNameProvided &&
                                           call.intParam(FS_SaveMode) == 0);
    return fmsim::endOpenSave(*s, call, status == FE_Success ? docId : 0, status, false, returnList);
}

F_PropValsT F_ApiGetOpenDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    return fmsim::defaultList(FS_NumOpenParams, false);
}

F_PropValsT F_ApiGetSaveDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    return fmsim::defaultList(FS_NumSaveParams, true);
}

IntT F_ApiGetPropIndex(F_PropValsT *list, IntT propNum)
{
    FMSIM_COUNT_CALL();
    if (!list || !list->val) {
        fmsim::fail(FE_BadParameter);
        return -1;
    }
    for (UIntT i = 0; i < list->len; ++i)
        if (list->val[i].propIdent.num == propNum)
            return static_cast<IntT>(i);
    fmsim::fail(FE_BadPropNum);
    return -1;
}

// Every return list holds its status bits in entry 1, so one test serves
// them all.
static_assert(FS_OpenStatus == 1 && FS_SaveStatus == 1 && FS_ImportStatus == 1 && FS_UpdateBookStatus == 1,
              "a return list's status is its entry 1");

IntT F_ApiCheckStatus(F_PropValsT *returnList, IntT statusBit)
{
    FMSIM_COUNT_CALL();
    if (!returnList || !returnList->val || statusBit < 0 || statusBit > 30)
        return 0;
    for (UIntT i = 0; i < returnList->len; ++i) {
        const F_PropValT &p = returnList->val[i];
        if (p.propIdent.num == FS_OpenStatus && p.propVal.valType == FT_Integer)
            return (p.propVal.u.ival >> statusBit) & 1;
    }
    return 0;
}

} // extern "C"
