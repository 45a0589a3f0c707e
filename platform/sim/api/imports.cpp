// imports.cpp -- importing a file as a graphic: the default import list,
// F_ApiImport making an anchored frame with the imported graphic at a
// text location (its return list's bits are read with F_ApiCheckStatus,
// api/open_save.cpp).
#include <filesystem>

#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/fapi_graphics.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/imports.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"

using namespace fmsim;

extern "C" {

// Returns an integer parameter list, indexed by property number minus one, with FS_HowToImport set
// to by-reference.
F_PropValsT F_ApiGetImportDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    F_PropValsT list = newIntParamList(FS_NumImportParams);
    if (list.val)
        list.val[FS_HowToImport - 1].propVal.u.ival = FV_DoByRef;
    return list;
}

F_ObjHandleT F_ApiImport(F_ObjHandleT docId, F_TextLocT *textLoc, ConStringT fileName,
                         F_PropValsT *params, F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    // The return list is cleared first, so it stays null when the session check fails.
    if (returnList)
        *returnList = nullptr;
    if (!s) {
        fail(FE_Transport);
        return 0;
    }
    ImportCall call;
    call.doc = docId;
    call.loc = textLoc ? *textLoc : F_TextLocT{0, 0};
    call.file = str(fileName);
    recordParams(call.params, params);
    // Any value other than FV_DoByCopy imports by reference.
    call.byReference = intParam(call.params, FS_HowToImport) != FV_DoByCopy;
    // Every outcome after the session check passes through finish. It stores the status bits, sets
    // FA_errno when err is nonzero, makes a return list holding the bits and logs the call. It
    // returns call.graphic, which is set only by the successful placement.
    auto finish = [&](int bits, int err) {
        call.status = bits;
        if (err)
            fail(err);
        if (returnList)
            *returnList = s->area<OpenSaveState>().newReturnList(FS_ImportStatus, bits);
        s->area<ImportState>().calls.push_back(call);
        return call.graphic;
    };
    Document *d = s->area<DocState>().docOnly(docId);
    if (!d)
        return finish(0, FE_BadDocId);
    WinFs &fs = s->area<WinFs>();
    std::optional<std::string> path = fs.canonical(call.file);
    auto host = path ? fs.toHost(*path) : std::nullopt;
    std::error_code ec;
    // The checks run in order (file exists, graphic file type, valid location), and the first
    // failure decides the single status bit.
    if (!host || !std::filesystem::is_regular_file(*host, ec))
        return finish(1 << FV_BadImportFileName, FE_NotFound);
    if (!isGraphicFileName(*path))
        return finish(1 << FV_BadImportFileType, FE_BadParameter);
    if (!textLoc || !d->posOfTextLoc(*textLoc).ok())
        return finish(1 << FV_BadImportScriptValue, FE_BadParameter);
    // The frame is made through the public anchored-object call. When that call fails, finish sets
    // FE_BadParameter as the resulting code.
    Handle frame = F_ApiNewAnchoredObject(docId, FO_AFrame, textLoc);
    if (!frame)
        return finish(1 << FV_BadImportScriptValue, FE_BadParameter);
    return guardHandles([&]() {
        // An import by copy passes an empty path instead of the file's canonical path.
        call.graphic = placeImportedGraphic(*d, frame, call.byReference ? *path : std::string()).handle();
        return finish(1 << (call.byReference ? FV_ImportedByRef : FV_ImportedByCopy), 0);
    }, F_ObjHandleT(0));
}

} // extern "C"
