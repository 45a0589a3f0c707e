// book_update.h -- FrameMaker's book update: the record of every
// F_ApiUpdateBook with the parameters it was given, its result and status
// bits and what it did to files, its fault (Fault::UpdateBook: FE_SystemError,
// nothing done), and the regeneration of generated files.
//
// The simulation acts on two entries of the parameters and records the
// rest: with FS_UpdateBookGeneratedFiles 1, every generated component (property
// 531 not FV_BK_NOT_GENERATABLE) whose generate flag (517) is on is rebuilt from
// the book's ordinary documents (531 FV_BK_NOT_GENERATABLE) in book order, as an
// unstructured main flow of one paragraph an entry:
//   - a table of contents: each paragraph whose format begins "Heading",
//     its text, formatted "<Format>TOC";
//   - a list of figures or of tables: the same for formats that begin
//     "Figure" or "Table", formatted "<Format>LOF" or "<Format>LOT";
//   - an index: the text of every marker of the type "Index", sorted by
//     bytes, each once, formatted "Level1IX".
// A book inside the book is updated with it, as FrameMaker updates the
// books a book holds: its documents are sources in its place, and its own
// generated files are rebuilt from its own documents; a book listed
// inside itself is passed over. Files that are closed are opened hidden
// and closed again when the update is done; each generated file is saved
// as soon as it is rebuilt, in book order.
// A file that cannot be opened stops the update (FE_NotFound, nothing is
// written) unless FS_AllowNonFMFiles is 1, when it is passed
// over; FV_FileInBookNotOpened is set either way. A rebuilt file that
// cannot be saved (read-only, a failing write) stops the update there
// with the save's error and FV_FileInBookNotSaved: the files saved
// before it stay written, those after it are not rebuilt, and the failed
// one keeps its rebuilt content only where it was open before the update
// (what the update opened is closed unsaved).
#pragma once

#include <string>
#include <vector>

#include "platform/sim/files/open_save.h"

namespace fmsim {

struct BookUpdateCall {
    Handle book = 0;
    std::string bookPath;
    ParamRecord params;                   // as the plug-in passed them
    int status = 0;                       // the result: FE_Success or why it failed
    int bits = 0;                         // the return list's status bits (FV_UpdateBook...)
    std::vector<std::string> opened;      // files the update opened (hidden)
    std::vector<std::string> regenerated; // generated files rebuilt
    std::vector<std::string> written;     // files it saved
    std::vector<std::string> notWritten;  // the rebuilt file it could not save
    std::vector<std::string> closed;      // files it closed again
    std::vector<std::string> missing;     // files it could not open
    int param(int num) const;             // -1 when absent or not an integer
};

class BookUpdateState : public AreaState {
public:
    explicit BookUpdateState(Session &) {}
    std::vector<BookUpdateCall> calls;    // every update, in order
};

class Document;
// Regenerates the book's generated files as the update `call` asks
// (FS_UpdateBookGeneratedFiles 1), noting in it what was opened, rebuilt,
// written and closed, and the status bits of what could not be done;
// FE_Success or why it stopped.
int regenerate(Session &s, Document &book, BookUpdateCall &call);

// The role of an update parameter by its number ("generate",
// "numbering" ...), as the dumps name it; "" for one the list lacks.
std::string updateParamName(int num);

// Every update so far: the book, each parameter by role, the result with
// its status bits and the files opened, rebuilt, written (or not) and
// closed.
std::string dumpBookUpdates(Session &s);

} // namespace fmsim
