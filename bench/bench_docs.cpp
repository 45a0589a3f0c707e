// bench_docs.cpp -- the benchmark program's session and its books.
#include "bench/bench_docs.h"

#include <string>

namespace hvbench {

fmsim::Session &session()
{
    static fmsim::Session s{fmsim::Session::Options()};
    return s;
}

BookDoc makeBook(int elements)
{
    BookDoc out;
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
    while (made < elements) {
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
        e.attrs.push_back({"Id", {"P" + std::to_string(made)}});
        F_ObjHandleT eh = e.handle();
        d.appendChild(section, eh);
        ++made;
        ++paras;
        if (made < elements) {
            d.appendChild(eh, d.newText("text").handle());
            ++made;
        }
        if (!out.middlePara && made >= elements / 2)
            out.middlePara = eh;
    }
    d.settle();
    d.modified = false;
    return out;
}

} // namespace hvbench
