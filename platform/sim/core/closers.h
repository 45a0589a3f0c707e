// closers.h -- F_ApiClose's dispatch by the kind of object: each model area
// that owns closable objects (dialogs, documents, books) registers its
// closer for its kinds from its own file.
#pragma once

#include "platform/sim/core/objects.h"

namespace fmsim {

class Session;

// Closes the object; returns FE_Success or an error code (the closer sets
// FA_errno itself on failure). Called only with a handle of its kind.
using Closer = int (*)(Session &session, Handle id, int flags);

// Registers the closer of one kind; a later registration replaces it.
void registerCloser(Kind kind, Closer closer);
// The closer registered for the kind, or null.
Closer closerOf(Kind kind);

// Closes any object as F_ApiClose does (handle 0: the session): by the
// closer of its kind; FE_BadObjId (and FA_errno) when its kind has none.
// What the simulation closes itself (the book update's documents) goes
// through here too.
int closeObject(Session &session, Handle id, int flags);

} // namespace fmsim

// Registers a closer from a model area's file at load time:
//   FMSIM_REGISTER_CLOSER(dialogs, kDialog, closeDialog);
#define FMSIM_REGISTER_CLOSER(tag, kind, fn)                                   \
    namespace {                                                                \
    struct FmsimCloser_##tag {                                                 \
        FmsimCloser_##tag() { ::fmsim::registerCloser(kind, fn); }            \
    } fmsim_closer_instance_##tag;                                             \
    }
