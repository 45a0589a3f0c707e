// imports.cpp -- importing a file as a graphic: which files FrameMaker
// reads as graphics and the imported graphic put into its frame (the API
// calls are api/imports.cpp's).
#include "platform/sim/files/imports.h"

#include <algorithm>
#include <cctype>

#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/fapi_graphics.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

bool isGraphicFileName(const std::string &path)
{
    static const char *const kTypes[] = {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "wmf", "emf",
                                         "eps", "svg", "pdf", "cgm", "ai",  "psd", "pct", "pict"};
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of("\\/:");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char *t : kTypes)
        if (ext == t)
            return true;
    return false;
}

// An imported graphic, and its new frame, are an inch square: the
// simulation reads no image's size.
static const int64_t kImportSize = 72 * 65536;

Graphic &placeImportedGraphic(Document &d, Handle frame, const std::string &path)
{
    Graphic &g = newGraphic(d, kImportedGraphic, frame, 0);
    g.store(FP_Width, kImportSize);
    g.store(FP_Height, kImportSize);
    g.store(FP_InsetFile, path);
    Handle h = g.handle();
    if (Graphic *f = graphicIn(d, frame)) {
        f->store(FP_Width, kImportSize);
        f->store(FP_Height, kImportSize);
    }
    return *graphicIn(d, h);
}

} // namespace fmsim
