// dialog_resource_fuzz.cpp -- dialog resource files read from arbitrary
// text. The properties:
//  - a file either reads or is refused with an error that names the file
//    and, for a line's fault, a line the file has (the message the user
//    gets must lead to the fault);
//  - what reads, written back in the file format (the simulation's own
//    writer), reads back the same, so that quoting and escapes lose
//    nothing;
//  - the dialog opened from it, found by its name in any letter case, is
//    the one the file describes: every item at control id - 100, of its
//    kind, with its label, text, entries, flags and state, every state
//    one its item can hold (a selection within the entries, a check box
//    on or off, at most one radio button of a group on), because the
//    plug-in indexes its lists by the selection it reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/fapi.h"
#include "platform/sim/ui/dialog_resources.h"
#include "platform/sim/ui/dialogs.h"

namespace {

using hvfuzz::check;

const char kOrigin[] = "fuzz.dlg";

bool sameItem(const fmsim::ItemTemplate &a, const fmsim::ItemTemplate &b)
{
    return a.controlId == b.controlId && a.kind == b.kind && a.label == b.label && a.text == b.text &&
           a.entries == b.entries && a.state == b.state && a.width == b.width && a.height == b.height &&
           a.sensitive == b.sensitive && a.visible == b.visible && a.isDefault == b.isDefault &&
           a.group == b.group && a.link == b.link && a.image == b.image;
}

bool sameTemplate(const fmsim::DialogTemplate &a, const fmsim::DialogTemplate &b)
{
    if (a.name != b.name || a.title != b.title || a.width != b.width || a.height != b.height || a.x != b.x ||
        a.y != b.y || a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.items.size(); ++i)
        if (!sameItem(a.items[i], b.items[i]))
            return false;
    return true;
}

// The error names the file; a line it names is one of the file's.
void checkError(const std::string &what, const std::string &text)
{
    std::string head = std::string(kOrigin) + ":";
    check(what.compare(0, head.size(), head) == 0);
    size_t at = head.size();
    size_t digits = what.find_first_not_of("0123456789", at);
    if (digits == at || digits == std::string::npos || what[digits] != ':')
        return;
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || i + 1 == text.size())
            ++lines;
    unsigned long line = std::strtoul(what.c_str() + at, nullptr, 10);
    check(line >= 1 && line <= lines);
}

// A text as the plug-in receives it: up to a NUL byte, which the file may
// hold but a C string cannot.
std::string asSeen(const std::string &s)
{
    return s.substr(0, s.find('\0'));
}

bool hasLabel(int kind)
{
    return kind != FK_DlgBox && kind != FK_DlgImage;
}

std::string takeString(F_ObjHandleT item, IntT prop)
{
    StringT s = F_ApiGetString(0, item, prop);
    std::string out = s ? s : "";
    F_ApiDeallocateString(&s);
    return out;
}

// The dialog the plug-in sees agrees with the template.
void checkOpened(F_ObjHandleT dlg, const fmsim::DialogTemplate &t)
{
    check(dlg != 0);
    check(F_ApiGetInt(0, dlg, FP_NumItems) == IntT(t.items.size()));
    check(takeString(dlg, FP_Label) == asSeen(t.title));
    check(F_ApiGetInt(0, dlg, FP_ScreenX) == t.x && F_ApiGetInt(0, dlg, FP_ScreenY) == t.y);
    std::vector<std::pair<int, int>> radiosOn;   // (group, control id)
    for (const auto &it : t.items) {
        F_ObjHandleT h = F_ApiDialogItemId(dlg, it.controlId - 100);
        check(h != 0 && int(h >> 24) == it.kind);
        if (hasLabel(it.kind))
            check(takeString(h, FP_Label) == asSeen(it.label));
        if (it.kind == FK_DlgEditBox)
            check(takeString(h, FP_Text) == asSeen(it.text));
        check(F_ApiGetInt(0, h, FP_Sensitivity) == (it.sensitive ? 1 : 0));
        check(F_ApiGetInt(0, h, FP_Visibility) == (it.visible ? 1 : 0));
        IntT state = 0;
        switch (it.kind) {
        case FK_DlgScrollBox:
        case FK_DlgPopUp: {
            F_StringsT entries = F_ApiGetStrings(0, h, FP_Labels);
            check(entries.len == it.entries.size());
            for (UIntT i = 0; i < entries.len; ++i)
                check(asSeen(it.entries[i]) == entries.val[i]);
            F_ApiDeallocateStrings(&entries);
            state = F_ApiGetInt(0, h, FP_State);
            check(state >= -1 && state < IntT(it.entries.size()));
            break;
        }
        case FK_DlgCheckBox:
        case FK_DlgRadioButton:
            state = F_ApiGetInt(0, h, FP_State);
            check(state == 0 || state == 1);
            if (it.kind == FK_DlgRadioButton && state == 1)
                for (const auto &on : radiosOn)
                    check(on.first != it.group);
            if (it.kind == FK_DlgRadioButton && state == 1)
                radiosOn.push_back({it.group, it.controlId});
            break;
        case FK_DlgTriBox:
            state = F_ApiGetInt(0, h, FP_State);
            check(state >= 0 && state <= 2);
            break;
        default:
            continue;
        }
        check(state == it.state);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8192)
        return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    fmsim::DialogTemplate t;
    try {
        t = fmsim::parseDialogResource(text, kOrigin);
    } catch (const fmsim::ResourceError &e) {
        checkError(e.what(), text);
        return 0;
    }
    check(!t.name.empty());

    std::string again = fmsim::writeDialogResource(t);
    try {
        check(sameTemplate(fmsim::parseDialogResource(again, kOrigin), t));
    } catch (const fmsim::ResourceError &) {
        abort();
    }

    // Opened as the plug-in opens it: only this resource in the catalogue,
    // asked for in other letter case.
    if (t.name.find('\0') != std::string::npos)
        return 0;
    fmsim::Dialogs &dialogs = fmsim::dialogs(hvfuzz::driver().session());
    dialogs.catalogue() = fmsim::ResourceCatalogue();
    dialogs.addResource(text);
    std::string asked = t.name;
    for (char &c : asked)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, asked.c_str());
    checkOpened(dlg, t);
    check(F_ApiClose(dlg, 0) == FE_Success);
    check(dialogs.openCount() == 0);
    dialogs.log.clear();
    return 0;
}
