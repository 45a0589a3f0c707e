// translation_fixture.h -- switching the translation layer on for a test
// and off again, and language files written as a translator leaves them.
//
// The plug-in never switches the layer on; only tests do, through its
// set-up call hv_TranslationInit, and every test that does switches it off
// again so the next one finds the layer as the plug-in keeps it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"

namespace hvtest {

// Back to the state at load: off, nothing cached, no loader.
inline void switchTranslationOff()
{
    hv_TranslationOn = 0;
    hv_TranslationLoader = nullptr;
    hv_TranslationClearCache();
    hv_StringsFree(&hv_TranslationTried);
    hv_TranslationTried = F_StringsT{0, nullptr};
    hv_StrFree(&hv_TranslationPrefix);
    hv_StrFree(&hv_TranslationFolder);
    hv_StrFree(&hv_TranslationLanguage);
    hv_StrFree(&hv_TranslationNote);
}

// One table of a language file: its title and its body rows, each an
// English cell and a translation cell whose paragraphs are split at "\n".
struct LanguageTable {
    std::string title;
    std::vector<std::pair<std::string, std::string>> rows;
};

inline std::string xmlText(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A cell: one paragraph, or for text with "\n" one paragraph a line.
inline std::string languageCell(const std::string &text)
{
    if (text.find('\n') == std::string::npos)
        return "<element tag=\"TableCell\">" + (text.empty() ? "" : "<text>" + xmlText(text) + "</text>") +
               "</element>";
    std::string out = "<element tag=\"TableCell\">";
    size_t from = 0;
    for (;;) {
        size_t nl = text.find('\n', from);
        std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        out += "<element tag=\"Para\">" + (line.empty() ? "" : "<text>" + xmlText(line) + "</text>") + "</element>";
        if (nl == std::string::npos)
            break;
        from = nl + 1;
    }
    return out + "</element>";
}

// A language file in the document format, laid out as the shipped
// template lays out its tables.
inline std::string languageFileXml(const std::vector<LanguageTable> &tables)
{
    std::string out = R"(<?xml version="1.0" encoding="UTF-8"?>
<fm-document version="1">
  <element-catalog>
    <element-def tag="TranslationFile" type="container"/>
    <element-def tag="Para" type="container" paragraph-format="Body"/>
    <element-def tag="TranslationTable" type="table" table-format="TranslationTableTemplate"/>
    <element-def tag="TableTitle" type="table-title" paragraph-format="TableTitle"/>
    <element-def tag="TableHeading" type="table-heading"/>
    <element-def tag="TableBody" type="table-body"/>
    <element-def tag="TableRow" type="table-row"/>
    <element-def tag="TableCell" type="table-cell" paragraph-format="CellBody"/>
  </element-catalog>
  <flow name="A" main="yes"><element tag="TranslationFile">
)";
    for (const LanguageTable &t : tables) {
        out += "<element tag=\"Para\"/><element tag=\"TranslationTable\"><element tag=\"TableTitle\"><text>" +
               xmlText(t.title) + "</text></element>";
        out += "<element tag=\"TableHeading\"><element tag=\"TableRow\">" + languageCell("English") +
               languageCell("Translation") + "</element></element><element tag=\"TableBody\">";
        for (const auto &row : t.rows)
            out += "<element tag=\"TableRow\">" + languageCell(row.first) + languageCell(row.second) + "</element>";
        if (t.rows.empty())
            out += "<element tag=\"TableRow\">" + languageCell("") + languageCell("") + "</element>";
        out += "</element></element>\n";
    }
    return out + "</element></flow>\n</fm-document>\n";
}

} // namespace hvtest
