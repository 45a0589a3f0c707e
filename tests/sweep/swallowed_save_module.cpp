// swallowed_save_module.cpp -- a module in the plug-in's place, for the
// test of the sweep's rule alone: its one command saves the active
// document as a copy beside it and drops the save's result, as a careless
// command would. The sweep must find the refused save (or its write) that
// left no copy and told no one. Never built into the plug-in.
#include "platform/fapi.h"
#include "platform/fapi_client.h"

namespace {

const IntT kSaveCopy = 1;

} // namespace

extern "C" {

void F_ApiInitialize(IntT initialization)
{
    if (initialization != FA_Init_First)
        return;
    F_ObjHandleT menu = F_ApiGetNamedObject(FV_SessionId, FO_Menu, "!MakerMainMenu");
    F_ApiDefineAndAddCommandEx(kSaveCopy, menu, "sweep_SaveCopy", "Save A Copy", "", nullptr);
}

void F_ApiCommand(IntT command)
{
    if (command != kSaveCopy)
        return;
    F_ObjHandleT doc = F_ApiGetId(0, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return;
    F_PropValsT params = F_ApiGetSaveDefaultParams();
    F_PropValsT *returned = nullptr;
    for (UIntT i = 0; i < params.len; ++i)
        if (params.val[i].propIdent.num == FS_SaveAsModeName)
            params.val[i].propVal.u.ival = FV_SaveAsNameProvided;
    // The result is dropped on purpose: this is the fault the sweep exists
    // to find.
    (void)F_ApiSave(doc, "C:\\Docs\\copy.fm", &params, &returned);
    F_ApiDeallocatePropVals(&params);
    if (returned)
        F_ApiDeallocatePropVals(returned);
}

void F_ApiDialogEvent(IntT, IntT, IntT) {}

void F_ApiNotify(IntT, F_ObjHandleT, StringT, IntT) {}

} // extern "C"
