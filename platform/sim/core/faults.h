// faults.h -- the failures a test or a script asks the simulated
// FrameMaker for: which operation fails, optionally only on one argument
// (a property number, a file), and how many of its next calls.
//
// The operation decides what its failure looks like (FE_SystemError in
// FA_errno, a status, an error code of the runtime); this area only
// counts. A fault is taken at the point where FrameMaker would find it,
// after the call's own argument checks unless the operation says
// otherwise, and a call that fails under it changes nothing.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sim/core/session.h"

namespace fmsim {

// Every operation that can be made to fail.
enum class Fault {
    // Files and folders, in FrameMaker's file calls and the Windows
    // runtime's alike (os/winfs.h).
    FileOpen,        // opening a file; with a host path, only that file
    FileRead,        // F_ChannelRead, F_RtFGets, F_RtFGetc ...
    FileWrite,       // writing an open file, and a save writing its file
    FileClose,       // closing an open file (what was written is lost)
    FolderMake,      // making a folder
    FileCopy,
    FileRename,
    FolderList,      // opening a folder listing (F_FilePathOpenDir)
    FileRemove,      // F_DeleteFile, F_RtRemove
    // Documents and books.
    Open,            // F_ApiOpen
    Save,            // F_ApiSave
    Close,           // F_ApiClose of a document or book
    UpdateBook,      // F_ApiUpdateBook
    ImportElementDefs,   // F_ApiSimpleImportElementDefs
    ImportFormats,       // F_ApiSimpleImportFormats
    // Edits of a document.
    Copy,            // F_ApiCopy
    Cut,             // F_ApiCut
    Paste,           // F_ApiPaste
    Clear,           // F_ApiClear
    Delete,          // F_ApiDelete
    NewElement,
    Wrap,
    Unwrap,
    SetAttributes,               // F_ApiSetAttributes
    DeleteUndefinedAttribute,
    SetAttributeDefinitions,
    NewNamedObject,  // a document's formats and element definitions
    AddText,
    NewTable,
    AddRows,
    DeleteRows,
    SetProperty,     // any property write; with a number, of that property
    // The other programs and the runtime.
    StructureDoc,    // the structure generator's "StructureDoc"
    LocalTime,       // localtime_s reports an error
    EnvRead,         // _dupenv_s reports an error
};

// An operation, alone or on one argument (empty: any call of it).
struct FaultKey {
    Fault op;
    std::string arg;

    FaultKey(Fault o) : op(o) {}
    FaultKey(Fault o, std::string a) : op(o), arg(std::move(a)) {}
    FaultKey(Fault o, int number) : op(o), arg(std::to_string(number)) {}

    bool operator<(const FaultKey &k) const { return std::tie(op, arg) < std::tie(k.op, k.arg); }
};

// For a fault that lasts: every call fails until the fault is cleared.
inline constexpr int kEveryCall = -1;

class FaultState : public AreaState {
public:
    explicit FaultState(Session &) {}

    struct Armed {
        int left = 0;     // calls still to fail; kEveryCall: all of them
        int spared = 0;   // calls that succeed before those
    };
    std::map<FaultKey, Armed> armed;
};

// The next n calls of the operation (on that argument only, when the key
// names one) fail; kEveryCall: every call from now on.
void armFault(Session &s, const FaultKey &key, int n = 1);
// The same, after the next `good` calls have succeeded (a read error in
// the middle of a file).
void armFaultAfter(Session &s, const FaultKey &key, int good, int n = 1);
// Whether this call of the operation fails, using up one armed call: a
// key with an argument takes the fault armed for that argument first,
// then one armed for any call.
bool takeFault(Session &s, const FaultKey &key);
// The calls still armed to fail under exactly that key.
int faultsLeft(Session &s, const FaultKey &key);
// No fault armed any more (the one key, or all).
void clearFault(Session &s, const FaultKey &key);
void clearFaults(Session &s);

} // namespace fmsim
