// open_save.h -- the simulated FrameMaker's opening, saving and closing of
// documents and books: what tests and the host see of it (every open and
// save call with the parameter list it received) and the user's own open
// and save. Opens, saves and closes fail under Fault::Open, Save and
// Close (core/faults.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/fapi_types.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// A parameter list as the plug-in passed it: entries by property number.
using ParamRecord = std::map<int, std::variant<int, std::string>>;
// The integer entry of the property; -1 when absent or not an integer.
int intParam(const ParamRecord &params, int num);
class Document;

// One F_ApiOpen or F_ApiSave as the plug-in made it.
struct OpenSaveCall {
    enum What { Open, Save } what = Open;
    Handle object = 0;                    // the saved object (0 for an open)
    std::string file;                     // the name passed
    ParamRecord params;
    Handle result = 0;                    // what the call returned
    int intParam(int num) const;          // -1 when absent or not an integer
    std::string stringParam(int num) const;
};

// A return list's status: FrameMaker's status entry is a list of 32-bit
// words, FV_Num...StatusFields of them, with bit n in word n / 32.
struct StatusBits {
    std::vector<uint32_t> words;
    explicit StatusBits(int fields = 0) : words(size_t(fields > 0 ? fields : 0)) {}
    StatusBits &set(int bit)
    {
        if (bit >= 0 && size_t(bit / 32) < words.size())
            words[size_t(bit / 32)] |= 1u << (bit % 32);
        return *this;
    }
    bool has(int bit) const
    {
        return bit >= 0 && size_t(bit / 32) < words.size() && (words[size_t(bit / 32)] >> (bit % 32)) & 1u;
    }
    bool operator==(const StatusBits &o) const { return words == o.words; }
};

class OpenSaveState : public AreaState {
public:
    explicit OpenSaveState(Session &) {}
    ~OpenSaveState() override;

    std::vector<OpenSaveCall> calls;      // the spy: every open and save, in order
    std::string lastLoadError;            // the file and why the last open could not read it

    // The return list handed out by the last call; its contents are the
    // plug-in's to release, the record stays here. Entries in order, each
    // an integer or a string.
    using ReturnEntry = std::pair<int, std::variant<int, std::string, StatusBits>>;
    F_PropValsT *newReturnList(const std::vector<ReturnEntry> &entries);
    F_PropValsT *newReturnList(int statusProp, const StatusBits &status);

private:
    std::vector<std::unique_ptr<F_PropValsT>> returnLists_;
};

// The spy's calls of one kind.
std::vector<OpenSaveCall> opensSeen(Session &s);
std::vector<OpenSaveCall> savesSeen(Session &s);

// Opens the file as F_ApiOpen does (status receives the reason of a
// failure) and saves as F_ApiSave does (FE_Success or the reason). An
// opened document, and one saved as itself under another name, then
// carries the file's canonical path (WinFs::canonical), as FrameMaker
// gives it back, not the spelling used. `structApp`: the structure
// application the open names for an XML instance (struct_apps.h).
//
// Which saves rename: a save under another name in the document's own
// formats (FrameMaker's binary or MIF; for a document opened from XML also
// XML and SGML) makes the document that file (Save As). Saved in another
// format (XML or SGML of a FrameMaker document, text, PDF, a filter), or
// with `asCopy`, it writes a copy: the document keeps its path, its format
// and its changed state. A copy in another format over the document's own
// file is refused (FE_BadParameter), since it would replace the file the
// document came from.
Handle openFile(Session &s, const std::string &path, bool show, bool asNew, int &status,
                const std::string &structApp = "");
int saveFile(Session &s, Handle id, const std::string &name, int fileType, const std::string &structApp,
             bool asCopy = false);
// Whether a save in that file type writes a copy rather than renaming.
bool keepsItsName(const Document &d, int fileType);

// Copies a parameter list's integer and string entries into the record.
void recordParams(ParamRecord &params, const F_PropValsT *list);
// A new list of `count` integer entries 0, properties 1 to count; the
// caller owns it (F_ApiDeallocatePropVals). Empty when out of memory.
F_PropValsT newIntParamList(int count);


} // namespace fmsim
