// attr_settings_doc.h -- a settings document holding attribute settings,
// laid out as the Attribute Settings dialog writes them:
//   Settings > AttributeSettings > GeneralAttributeSettings > Attribute*
#pragma once

#include <string>
#include <vector>

#include "tests/support/doc_builder.h"

namespace hvtest {

struct AttrSettingRow {
    std::string name;                         // "Status (Para,Note)"; empty: no Name attribute
    std::string active;                       // SettingsAreActive as stored text
    std::vector<std::string> values;          // AutoPopulateValues
    std::vector<std::string> choices;         // Choices
    std::string makeDefaultsReal;
    std::string defaultsHandling;
    std::string restrict;

    AttrSettingRow(std::string name, std::string active = "1", std::vector<std::string> values = {},
                   std::vector<std::string> choices = {}, std::string makeDefaultsReal = "0",
                   std::string defaultsHandling = "1", std::string restrict = "0")
        : name(std::move(name)), active(std::move(active)), values(std::move(values)),
          choices(std::move(choices)), makeDefaultsReal(std::move(makeDefaultsReal)),
          defaultsHandling(std::move(defaultsHandling)), restrict(std::move(restrict))
    {
    }
};

// Builds the document (path in the plug-in's settings folder by default);
// with group false the "GeneralAttributeSettings" element is left out.
inline F_ObjHandleT buildAttrSettingsDoc(fmsim::Session &s, const std::vector<AttrSettingRow> &rows,
                                         bool group = true,
                                         const std::string &path = "C:\\Settings\\HV_Arbolet_Settings.fm")
{
    DocBuilder b(s, path);
    std::vector<Node> kids;
    for (const AttrSettingRow &r : rows) {
        Node n = E("Attribute");
        if (!r.name.empty())
            n.set("Name", r.name);
        n.set("SettingsAreActive", r.active)
            .set("RestrictFromEditor", r.restrict)
            .set("MakeDefaultsReal", r.makeDefaultsReal)
            .set("DefaultsHandling", r.defaultsHandling);
        n.attrs.push_back({"AutoPopulateValues", r.values});
        n.attrs.push_back({"Choices", r.choices});
        kids.push_back(n);
    }
    Node inner = group ? E("GeneralAttributeSettings", kids) : E("OtherSettings", kids);
    return b.build(E("Settings", {E("AttributeSettings", {inner})}));
}

} // namespace hvtest
