// bench_docs.cpp -- the benchmark program's session and its books.
#include "bench/bench_docs.h"

#include <string>

#include "platform/sim/os/winfs.h"

namespace hvbench {

// One Driver, built on the first call and kept for the program's run; session() reaches the
// session through it, so every caller shares one simulated session.
fmsim::Driver &driver()
{
    static fmsim::Driver d;
    return d;
}

fmsim::Session &session()
{
    return driver().session();
}

BookDoc makeBook(int elements)
{
    BookDoc out;
    // The element count is part of the file name, so each size of book gets a document of its own.
    fmsim::Document &d = session().area<fmsim::DocState>().newDocument("C:\\book" + std::to_string(elements) + ".fm");
    out.doc = d.handle();
    F_ObjHandleT bookDef = d.addDef("Book").handle();
    F_ObjHandleT chapDef = d.addDef("Chapter").handle();
    F_ObjHandleT secDef = d.addDef("Section").handle();
    fmsim::ElementDef &para = d.addDef("Para");
    para.pgfFormat = "Body";
    para.attrDefs.push_back({"Id", false, 0, FV_AT_UNIQUE_ID, {}, {}, "", ""});
    out.paraDef = para.handle();
    fmsim::Flow &f = d.addFlow("A", true);
    out.root = d.newElement(bookDef).handle();
    f.root = out.root;
    int made = 1;
    F_ObjHandleT chapter = 0, section = 0;
    int sections = 0, paras = 0;
    // made counts every element made so far, the Book root and the text runs included; each branch
    // adds exactly one, and a text run is added only while room is left, so the loop ends with
    // made equal to elements.
    while (made < elements) {
        // A new Chapter starts when there is none yet or the current one holds 40 Sections;
        // clearing section forces a fresh Section under it.
        if (!chapter || sections == 40) {
            chapter = d.newElement(chapDef).handle();
            d.appendChild(out.root, chapter);
            ++made;
            sections = 0;
            section = 0;
            continue;
        }
        if (!section || paras == 24) {
            section = d.newElement(secDef).handle();
            d.appendChild(chapter, section);
            ++made;
            ++sections;
            paras = 0;
            continue;
        }
        fmsim::Element &e = d.newElement(out.paraDef);
        // made still counts the elements before this Para, so the Ids are unique: with 5 elements
        // the first Para gets P3.
        e.attrs.push_back({"Id", {"P" + std::to_string(made)}});
        F_ObjHandleT eh = e.handle();
        d.appendChild(section, eh);
        ++made;
        ++paras;
        if (made < elements) {
            d.appendChild(eh, d.newText("text").handle());
            ++made;
        }
        // The first Para reached once made is at least half of elements; with 5 elements (5 / 2 =
        // 2) that is the first Para.
        if (!out.middlePara && made >= elements / 2)
            out.middlePara = eh;
    }
    // Settling before clearing modified leaves the new book marked unmodified.
    d.settle();
    d.modified = false;
    return out;
}

namespace {

std::string chapterText(int number)
{
    // Each chapter's catalog, formats and pages, then three Sections of three Paras, each Status
    // Draft with the text "Chapter N text.".
    std::string x = "<fm-document version=\"1\"><element-catalog>"
                    "<element-def tag=\"Chapter\" type=\"container\"/>"
                    "<element-def tag=\"Section\" type=\"container\"/>"
                    "<element-def tag=\"Para\" type=\"container\" paragraph-format=\"Body\">"
                    "<attribute-def name=\"Status\" type=\"string\"/></element-def>"
                    "<element-def tag=\"Note\" type=\"container\">"
                    "<attribute-def name=\"Status\" type=\"string\"/></element-def>"
                    "</element-catalog><formats><format type=\"condition\" name=\"Draft\"/></formats>"
                    "<pages><body-page number=\"1\" master=\"Right\"/><master-page name=\"Right\"/>"
                    "<master-page name=\"Extra\"/></pages><flow name=\"A\" main=\"yes\"><element tag=\"Chapter\">";
    for (int s = 0; s < 3; ++s) {
        x += "<element tag=\"Section\">";
        for (int p = 0; p < 3; ++p)
            x += "<element tag=\"Para\"><attribute name=\"Status\"><value>Draft</value></attribute><text>Chapter " +
                 std::to_string(number) + " text.</text></element>";
        x += "</element>";
    }
    return x + "</element></flow></fm-document>";
}

} // namespace

BookFiles writeBookFiles(const std::string &folder, int components)
{
    BookFiles out;
    // folder is joined without a separator, so it must end with one.
    out.book = folder + "manual.book";
    std::string book = "<fm-book version=\"1\" root=\"Book\">";
    for (int i = 0; i < components; ++i) {
        std::string path = folder + "ch" + std::to_string(i) + ".fm";
        fmsim::writeFile(session(), path, chapterText(i));
        book += "<component path=\"" + path + "\" tag=\"Chapter\"/>";
        out.chapters.push_back(path);
    }
    fmsim::writeFile(session(), out.book, book + "</fm-book>");
    return out;
}

} // namespace hvbench
