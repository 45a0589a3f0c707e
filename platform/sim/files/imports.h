// imports.h -- importing a file as a graphic (F_ApiImport): what tests and
// the host see of it, every import with the parameters it was given and
// what came of it.
#pragma once

#include <string>
#include <vector>

#include "platform/fapi_types.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// One F_ApiImport as the plug-in made it.
struct ImportCall {
    Handle doc = 0;
    F_TextLocT loc{0, 0};
    std::string file;                     // the name passed
    ParamRecord params;                   // the list's entries as passed
    bool byReference = true;              // FS_HowToImport was not FV_DoByCopy
    StatusBits status;                    // the status entry's bits
    Handle graphic = 0;                   // the imported graphic (0: nothing imported)
};

class ImportState : public AreaState {
public:
    explicit ImportState(Session &) {}
    std::vector<ImportCall> calls;        // in order
};

// Whether FrameMaker reads files of this name as graphics (by extension,
// case ignored: png, jpg, jpeg, gif, bmp, tif, tiff, wmf, emf, eps, svg,
// pdf, cgm, ai, psd, pct, pict).
bool isGraphicFileName(const std::string &path);

class Document;
class Graphic;
// An imported graphic, an inch square, put into a frame that it fills;
// `path` is its file ("" for one copied in). The import and an XML
// graphic element's file both come in so.
Graphic &placeImportedGraphic(Document &d, Handle frame, const std::string &path);

} // namespace fmsim
