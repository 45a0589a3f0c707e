// open_save.cpp -- F_ApiOpen and F_ApiSave, their default parameter lists
// and the look-up in such a list: each call is recorded for the spy as the
// plug-in made it, with the return list of its status (files/open_save.h).
#include <vector>

#include "platform/fapi_core.h"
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

// The common end: the error number on failure, the spy's record and the
// return list with the status.
Handle endOpenSave(OpenSaveState &os, OpenSaveCall &call, Handle id, int status, int statusProp,
                   F_PropValsT **returnList)
{
    if (!id)
        fail(status);
    call.result = id;
    os.calls.push_back(call);
    if (returnList)
        *returnList = os.newReturnList(statusProp, status);
    return id;
}

F_PropValsT defaultList(int count, bool save)
{
    F_PropValsT list = newIntParamList(count);
    if (!list.val)
        return list;
    const std::vector<int> strings = save ? std::vector<int>{FS_SaveFileTypeHint, FS_SaveStructApp}
                                          : std::vector<int>{FS_OpenStructApp};
    for (int num : strings) {
        list.val[num - 1].propVal.valType = FT_String;
        list.val[num - 1].propVal.u.sval = heapString("");
    }
    // Shown on screen unless asked otherwise; saved as a FrameMaker document.
    if (!save)
        list.val[FS_OpenShowFile - 1].propVal.u.ival = 1;
    return list;
}

} // namespace

} // namespace fmsim

using fmsim::Session;

extern "C" {

F_ObjHandleT F_ApiOpen(ConStringT fileName, const F_PropValsT *params, F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    fmsim::OpenSaveCall call;
    Session *s = fmsim::beginOpenSave(call, fmsim::OpenSaveCall::Open, 0, fileName, params, returnList);
    if (!s)
        return 0;
    auto &os = s->area<fmsim::OpenSaveState>();
    int status = FE_Success;
    fmsim::Handle id = 0;
    if (fmsim::faultedOn(*s, fmsim::Fault::Open, call.file))
        status = FE_Fault;
    else if (call.file.empty())
        status = FE_BadParameter;
    else
        id = fmsim::openFile(*s, call.file, call.intParam(FS_OpenShowFile) != 0,
                             call.intParam(FS_OpenAsNewDoc) == 1, status, call.stringParam(FS_OpenStructApp));
    return fmsim::endOpenSave(os, call, id, status, FS_OpenStatus, returnList);
}

F_ObjHandleT F_ApiSave(F_ObjHandleT docId, ConStringT saveAsName, const F_PropValsT *params,
                       F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    fmsim::OpenSaveCall call;
    Session *s = fmsim::beginOpenSave(call, fmsim::OpenSaveCall::Save, docId, saveAsName, params, returnList);
    if (!s)
        return 0;
    auto &os = s->area<fmsim::OpenSaveState>();
    int type = call.intParam(FS_SaveFileType);
    const fmsim::Document *d = s->area<fmsim::DocState>().doc(docId);
    int status = fmsim::faultedOn(*s, fmsim::Fault::Save, call.file.empty() && d ? d->path : call.file)
                     ? FE_Fault
                     : fmsim::saveFile(*s, docId, call.file, type < 0 ? FV_SaveFmBinary : type,
                                       call.stringParam(FS_SaveStructApp),
                                       call.intParam(FS_SaveMode) == FV_ModeSaveAs &&
                                           call.intParam(FS_SaveAsTakesName) == 0);
    return fmsim::endOpenSave(os, call, status == FE_Success ? docId : 0, status, FS_SaveStatus, returnList);
}

F_PropValsT F_ApiGetOpenDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    return fmsim::defaultList(FV_OpenParamCount, false);
}

F_PropValsT F_ApiGetSaveDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    return fmsim::defaultList(FV_SaveParamCount, true);
}

IntT F_ApiGetPropIndex(const F_PropValsT *list, IntT propNum)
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

} // extern "C"
