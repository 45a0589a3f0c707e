// stored_only_props.cpp -- properties the simulation keeps as they are set
// and gives no effect of their own: session integers 91-93 (roles that
// are FrameMaker's), a document's XMP packet (2262), which a file of
// the simulation's format does not carry, and the flag 2056 of graphic
// objects and frames.
#include "platform/fapi_graphics.h"
#include "platform/fapi_props.h"
#include "platform/sim/model/graphics.h"
#include "platform/sim/model/model_props.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(stored_only)
{
    for (int num : {FP_Reformatting, FP_Displaying, FP_ApplyFormatRules})
        s.declare(kSession, num, PType::Int, false, int64_t{0});
    s.declare(kDoc, FP_FileInfoPacket, PType::String, false, std::string());
    for (int k = kArc; k <= kAFrame; ++k)
        if (isGraphicKind(Kind(k)))
            s.declare(Kind(k), FP_TiLocked, PType::Int, false, int64_t{0});
}

} // namespace fmsim
