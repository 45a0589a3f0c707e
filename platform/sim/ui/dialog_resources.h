// dialog_resources.h -- the module's dialog resources: one declarative
// file per dialog (docs/dialog-resources.md), parsed into a template that
// F_ApiOpenResource instantiates.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fapi_dialogs.h"

namespace fmsim {

struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One control of the template. Its item number is controlId - 100.
struct ItemTemplate {
    int controlId = 0;
    int kind = FK_DlgLabel;          // FO_Dlg...
    std::string label;
    std::string text;                // text boxes
    std::vector<std::string> entries; // lists and pop-ups
    int state = 0;                   // lists and pop-ups default to -1 (none)
    int width = 0, height = 0;
    bool sensitive = true;
    bool visible = true;
    bool isDefault = false;          // the default push button
    int group = 0;                   // radio group; 0 = none
    int link = 0;                    // control id of the linked pop-up / text box
    std::string image;
};

struct DialogTemplate {
    std::string name;                // as written in the file
    std::string title;
    int width = 0, height = 0;
    int x = 100, y = 100;            // FrameMaker's placement unless given
    std::vector<ItemTemplate> items; // in file order
    std::string origin;              // the file it came from
};

// Parses one resource text; throws ResourceError naming origin and line.
DialogTemplate parseDialogResource(const std::string &text, const std::string &origin);

// The template in the resource format; reading that text gives the same
// template back.
std::string writeDialogResource(const DialogTemplate &t);
// A text as a double-quoted run of the resource format, with \", \\ and
// \n escaped, as the resource reader (and the menu dump) take it.
std::string quotedText(const std::string &s);

// The item kind for a resource word ("button", "list", ...) or 0, and back.
int itemKindFromWord(const std::string &word);
const char *itemKindWord(int kind);

// The module's dialog resources by name in capitals.
class ResourceCatalogue {
public:
    // Reads every *.dlg file of the host folder (the extension in any
    // case; a missing folder adds nothing). Files that do not parse are
    // kept as errors, reported when opened, naming the file inside
    // `shownAs` (a Windows folder) when given.
    void addFolder(const std::string &folder, const std::string &shownAs = "");
    // Adds one resource from text (tests' own dialogs).
    void addText(const std::string &text, const std::string &origin);

    // The template, or null; *error receives a parse error of that name.
    const DialogTemplate *find(const std::string &name, std::string *error = nullptr) const;
    std::vector<std::string> names() const;
    const std::vector<std::string> &errors() const { return errors_; }

private:
    std::map<std::string, DialogTemplate> byName_;
    std::map<std::string, std::string> brokenByName_;  // file stem in capitals -> error
    std::vector<std::string> errors_;
};

std::string upperAscii(std::string s);

} // namespace fmsim
